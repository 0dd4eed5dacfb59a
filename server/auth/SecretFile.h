#pragma once

#include <filesystem>
#include <string>

namespace quillmere::server::auth {

// The secret kept in `file`, made (32 random bytes, base64url) and written with mode 0600 when the file does
// not exist yet. Throws std::runtime_error when the file can be neither read nor made, or is not private.
[[nodiscard]] std::string loadOrCreateSecret(const std::filesystem::path &file);

} // namespace quillmere::server::auth
