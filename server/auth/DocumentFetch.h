#pragma once

#include "net/Asio.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::server::net {
class CurlMulti;
}

namespace quillmere::server::auth {

struct FetchedDocument {
    std::string body;
    std::optional<std::chrono::seconds> maxAge; // from Cache-Control
};

// GET over http(s) with libcurl: the body of a 200 answer of at most maxBytes, or nullopt.
asio::awaitable<std::optional<FetchedDocument>> fetchDocument(net::CurlMulti &curl, std::string url,
                                                              std::size_t maxBytes);

// The max-age directive of a Cache-Control value, if any.
[[nodiscard]] std::optional<std::chrono::seconds> cacheMaxAge(std::string_view cacheControl);

} // namespace quillmere::server::auth
