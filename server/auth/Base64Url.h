#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::server::auth::base64url {

// Unpadded base64url (RFC 4648 section 5), as JWTs and our tokens use it.
[[nodiscard]] std::string encode(std::string_view bytes);
// Strict: only the alphabet, no padding, no stray trailing bits.
[[nodiscard]] std::optional<std::string> decode(std::string_view text);
[[nodiscard]] bool isAlphabet(std::string_view text);

} // namespace quillmere::server::auth::base64url
