#pragma once

#include "ServerSettings.h"

#include "auth/AuthSettings.h"
#include "http/FunctionRoutes.h"
#include "net/HttpServer.h"
#include "rewrite/RewriteEngine.h"

#include <memory>

namespace quillmere::server {

namespace net {
class CurlMulti;
class WorkerPool;
} // namespace net

struct EngineChoice {
    std::unique_ptr<RewriteEngine> engine; // null when `error` is set
    QString error;
    QString description; // for the start-up log: the engine and, for openai, the provider's address
};

// The rewrite engine the settings ask for.
[[nodiscard]] EngineChoice makeRewriteEngine(const ServerSettings &settings, net::WorkerPool &workers,
                                             net::CurlMulti &curl);

// The HTTP server's address, limits, trusted proxies and host names. `openFiles` is the process's limit of
// open files, which caps the connections.
[[nodiscard]] net::HttpServerConfig httpServerConfig(const ServerSettings &settings, std::size_t openFiles);

[[nodiscard]] FunctionsConfig functionsConfig(const ServerSettings &settings);

// The account service's settings; `boundPort` completes the default public URL.
[[nodiscard]] auth::AuthSettings authSettings(const ServerSettings &settings, int boundPort);

} // namespace quillmere::server
