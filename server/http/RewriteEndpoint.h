#pragma once

#include "net/HttpMessages.h"

#include <QtGlobal>

namespace quillmere::server {

namespace net {
class WorkerPool;
}
class RewriteEngine;

// POST /functions/v1/rewrite: checks the body, answers the warm-up itself and streams the engine's answer
// as server-sent events.
class RewriteEndpoint {
public:
    RewriteEndpoint(RewriteEngine &engine, net::WorkerPool &workers, qsizetype maxPromptChars);

    // The largest body that can hold fields within their limits.
    [[nodiscard]] std::size_t maxBodyBytes() const;
    asio::awaitable<net::HttpReply> handle(const net::HttpRequest &request);

private:
    RewriteEngine &m_engine;
    net::WorkerPool &m_workers;
    qsizetype m_maxPromptChars;
};

} // namespace quillmere::server
