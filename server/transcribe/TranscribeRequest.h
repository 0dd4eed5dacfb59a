#pragma once

#include "net/RequestError.h"

#include <string>
#include <string_view>
#include <variant>

namespace quillmere::server {

using net::RequestError;

struct AudioLimits {
    size_t minBytes = 1024;
    size_t maxBytes = 25 * 1024 * 1024;
};

// The recording of a body {"audio": Base64}, decoded and within the limits.
[[nodiscard]] std::variant<std::string, RequestError> parseTranscribeRequest(std::string_view body,
                                                                             const AudioLimits &limits);

// The error the client knows for a recording of unacceptable size.
[[nodiscard]] RequestError audioSizeOutOfBounds(const AudioLimits &limits);

} // namespace quillmere::server
