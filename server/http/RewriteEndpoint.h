#pragma once

#include <QtGlobal>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace quillmere::server {

class ClientLimiter;
class RewriteEngine;
class ShutdownCoordinator;

// POST /functions/v1/rewrite: checks the body, answers the warm-up itself and streams the engine's answer
// as server-sent events.
class RewriteEndpoint {
public:
    RewriteEndpoint(RewriteEngine &engine, ShutdownCoordinator &shutdown, ClientLimiter &limiter,
                    qsizetype maxPromptChars);

    void handle(const httplib::Request &request, httplib::Response &response);

private:
    RewriteEngine &m_engine;
    ShutdownCoordinator &m_shutdown;
    ClientLimiter &m_limiter;
    qsizetype m_maxPromptChars;
};

} // namespace quillmere::server
