#pragma once

#include <cstdint>
#include <string>

namespace quillmere::server::auth {

struct User {
    std::string id;    // UUID
    std::string email; // lower case
    std::string metadataJson = "{}";
    std::int64_t createdAtMs = 0;
};

struct Session {
    std::string accessToken;
    std::string refreshToken;
    std::int64_t expiresIn = 0; // seconds
    std::int64_t expiresAt = 0; // seconds since the epoch
    User user;
};

enum class LogoutScope { Global, Local, Others };

} // namespace quillmere::server::auth
