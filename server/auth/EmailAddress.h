#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::server::auth {

// The address trimmed and in lower case, or nullopt when it is not one we accept. Deliberately narrower than
// RFC 5321: letters, digits and ". _ + -" before the at sign, dotted host labels after it, at most 254
// characters. Nothing that could break a mail header or mean something to a shell or SQL gets through.
[[nodiscard]] std::optional<std::string> normaliseEmail(std::string_view text);

} // namespace quillmere::server::auth
