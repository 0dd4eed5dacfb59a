#pragma once

#include <string>
#include <string_view>

namespace quillmere::server::auth::crypto {

// Bytes from OpenSSL's CSPRNG; throws std::runtime_error when it cannot deliver.
[[nodiscard]] std::string randomBytes(std::size_t count);
// A random decimal number of `digits` digits (leading zeros kept), without modulo bias.
[[nodiscard]] std::string randomDigits(int digits);
// `bytes` random bytes in base64url.
[[nodiscard]] std::string randomToken(std::size_t bytes);
// A random (version 4) UUID in lower case.
[[nodiscard]] std::string newUuid();

[[nodiscard]] std::string sha256(std::string_view data);
[[nodiscard]] std::string hmacSha256(std::string_view key, std::string_view data);
// Compares in time that depends on the length only.
[[nodiscard]] bool constantTimeEquals(std::string_view a, std::string_view b);

} // namespace quillmere::server::auth::crypto
