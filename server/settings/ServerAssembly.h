#pragma once

#include "ServerSettings.h"

#include "auth/AuthSettings.h"
#include "http/HttpService.h"
#include "rewrite/RewriteEngine.h"

#include <memory>

namespace quillmere::server {

struct EngineChoice {
    std::unique_ptr<RewriteEngine> engine; // null when `error` is set
    QString error;
    QString description; // for the start-up log: the engine and, for openai, the provider's address
};

// The rewrite engine the settings ask for.
[[nodiscard]] EngineChoice makeRewriteEngine(const ServerSettings &settings);

[[nodiscard]] HttpServiceConfig httpServiceConfig(const ServerSettings &settings);

// The account service's settings; `boundPort` completes the default public URL.
[[nodiscard]] auth::AuthSettings authSettings(const ServerSettings &settings, int boundPort);

} // namespace quillmere::server
