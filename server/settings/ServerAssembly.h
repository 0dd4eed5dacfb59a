#pragma once

#include "ServerSettings.h"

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

} // namespace quillmere::server
