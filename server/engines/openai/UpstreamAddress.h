#pragma once

#include <QString>

#include <optional>
#include <string>

namespace quillmere::server {

// An OpenAI-compatible base URL ("https://host/v1", "http://127.0.0.1:11434/v1") split the way the HTTP
// client wants it.
struct UpstreamAddress {
    std::string schemeHostPort; // "https://host:443"
    std::string pathPrefix;     // "/v1", no trailing slash
    QString display;            // for messages: scheme, host and port only

    // nullopt with `error` set for a URL that is not absolute http(s).
    [[nodiscard]] static std::optional<UpstreamAddress> parse(const QString &url, QString *error);
};

} // namespace quillmere::server
