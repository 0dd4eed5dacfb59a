/*
 * Serves the function routes from an HTTP server on the test's own runtime and runs the runtime's
 * I/O loop on a thread until destruction.
 */
#include "InProcessServer.h"

#include "support/server/ServerProcess.h"

#include <gtest/gtest.h>

#include <csignal>

namespace quillmere::testing {

InProcessServer::InProcessServer(const server::FunctionsConfig &config, server::RewriteEngine &engine,
                                 server::TranscriptionService *transcription)
    : m_authorizer(kTestKey), m_server(m_runtime.executor(), {})
{
    // A client that hangs up must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    server::addFunctionRoutes(m_server, config, engine, transcription, m_authorizer, m_runtime.workers());
    std::string error;
    // If binding fails the loop thread is never started, so the destructor's joinable check skips
    // stopping.
    if (!m_server.bind(&error)) {
        ADD_FAILURE() << error;
        return;
    }
    m_server.start();
    m_thread = std::thread([this] { m_runtime.io().run(); });
}

InProcessServer::~InProcessServer()
{
    if (m_thread.joinable()) {
        m_server.stop([this] { m_runtime.io().stop(); });
        m_thread.join();
    }
}

} // namespace quillmere::testing
