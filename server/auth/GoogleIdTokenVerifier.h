#pragma once

#include "ApiError.h"
#include "Clock.h"

#include <QJsonValue>

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::server::auth {

class JwksKeySet;

// Checks a Google ID token: RS256 signature by a key of the JWKS, issuer, audience, expiry, verified e-mail.
// Thread-safe.
class GoogleIdTokenVerifier {
public:
    GoogleIdTokenVerifier(std::vector<std::string> clientIds, const Clock &clock);

    // The id of the key the token says it is signed with, or why the token is refused before any key is needed.
    [[nodiscard]] Result<std::string> keyIdOf(std::string_view idToken) const;
    // The token's e-mail address, normalised; `keys` is the key set for its key id (null when none could be had).
    [[nodiscard]] Result<std::string> verifiedEmail(std::string_view idToken, const JwksKeySet *keys) const;

private:
    [[nodiscard]] bool acceptsAudience(const QJsonValue &audience) const;

    std::vector<std::string> m_clientIds;
    const Clock &m_clock;
};

} // namespace quillmere::server::auth
