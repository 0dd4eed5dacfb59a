#include "InProcessServer.h"

#include "support/server/ServerProcess.h"

#include <gtest/gtest.h>

#include <csignal>

namespace quillmere::testing {

InProcessServer::InProcessServer(server::HttpServiceConfig config, server::RewriteEngine &engine,
                                 server::TranscriptionRunner *transcription)
    : m_authorizer(kTestKey), m_service(std::move(config), engine, transcription, m_authorizer, m_shutdown)
{
    // A client that hangs up must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    QString error;
    if (!m_service.bind(&error)) {
        ADD_FAILURE() << error.toStdString();
        return;
    }
    m_thread = std::thread([this] { m_service.serve(); });
}

InProcessServer::~InProcessServer()
{
    if (m_thread.joinable()) {
        m_service.stop();
        m_thread.join();
    }
}

} // namespace quillmere::testing
