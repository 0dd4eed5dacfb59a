#pragma once

#include "ApiError.h"
#include "Clock.h"

#include <QJsonValue>

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::server::auth {

class JwksProvider;

// Checks a Google ID token: RS256 signature by a key of the JWKS, issuer, audience, expiry, verified e-mail.
class GoogleIdTokenVerifier {
public:
    GoogleIdTokenVerifier(JwksProvider &keys, std::vector<std::string> clientIds, const Clock &clock);

    // The token's e-mail address, normalised.
    [[nodiscard]] Result<std::string> verifiedEmail(std::string_view idToken) const;

private:
    [[nodiscard]] bool acceptsAudience(const QJsonValue &audience) const;

    JwksProvider &m_keys;
    std::vector<std::string> m_clientIds;
    const Clock &m_clock;
};

} // namespace quillmere::server::auth
