#pragma once

#include "http/HttpService.h"
#include "http/RequestAuthorizer.h"
#include "http/ShutdownCoordinator.h"

#include <thread>

namespace quillmere::testing {

// The core library's HTTP service on a free loopback port, served from a thread of the test; for the
// parts that a test must inject (a transcriber). Accepts bearer kTestKey.
class InProcessServer {
public:
    InProcessServer(server::HttpServiceConfig config, server::RewriteEngine &engine,
                    server::TranscriptionRunner *transcription);
    ~InProcessServer();

    [[nodiscard]] int port() const { return m_service.port(); }

private:
    server::PublicKeyAuthorizer m_authorizer;
    server::ShutdownCoordinator m_shutdown;
    server::HttpService m_service;
    std::thread m_thread;
};

} // namespace quillmere::testing
