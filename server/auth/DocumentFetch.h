#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::server::auth {

struct FetchedDocument {
    std::string body;
    std::optional<std::chrono::seconds> maxAge; // from Cache-Control
};

// GET over http(s) with libcurl: the body of a 200 answer of at most maxBytes, or nullopt.
[[nodiscard]] std::optional<FetchedDocument> fetchDocument(const std::string &url, std::size_t maxBytes);

// The max-age directive of a Cache-Control value, if any.
[[nodiscard]] std::optional<std::chrono::seconds> cacheMaxAge(std::string_view cacheControl);

} // namespace quillmere::server::auth
