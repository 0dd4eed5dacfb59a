#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::server::auth {

struct AccessClaims {
    std::string userId;
    std::string email;
    std::string sessionId;      // the refresh-token family the token was issued for
    std::int64_t issuedAt = 0;  // seconds since the epoch
    std::int64_t expiresAt = 0; // seconds since the epoch
};

// Access tokens: JWTs signed with HMAC-SHA256 under the server secret.
class AccessTokenCodec {
public:
    explicit AccessTokenCodec(std::string secret);

    [[nodiscard]] std::string sign(const AccessClaims &claims) const;
    // The claims of a token with a good signature that has not expired at nowSeconds; nullopt otherwise.
    [[nodiscard]] std::optional<AccessClaims> verify(std::string_view token, std::int64_t nowSeconds) const;

private:
    std::string m_secret;
};

} // namespace quillmere::server::auth
