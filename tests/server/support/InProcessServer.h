#pragma once

#include "http/FunctionRoutes.h"
#include "http/RequestAuthorizer.h"
#include "net/HttpServer.h"
#include "net/ServerRuntime.h"

#include <thread>

namespace quillmere::testing {

// The server's function routes on a free loopback port, its event loop on a thread of the test; for the parts
// that a test must inject (a transcriber). Accepts bearer kTestKey.
class InProcessServer {
public:
    InProcessServer(const server::FunctionsConfig &config, server::RewriteEngine &engine,
                    server::TranscriptionService *transcription);
    ~InProcessServer();

    [[nodiscard]] int port() const { return m_server.port(); }

private:
    server::net::ServerRuntime m_runtime{2};
    server::PublicKeyAuthorizer m_authorizer;
    server::net::HttpServer m_server;
    std::thread m_thread;
};

} // namespace quillmere::testing
