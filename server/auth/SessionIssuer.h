#pragma once

#include "AccessTokenCodec.h"
#include "ApiError.h"
#include "AuthSettings.h"
#include "Clock.h"
#include "Session.h"

#include <string>

namespace quillmere::server::auth {

class AuthStore;

struct AccessIdentity {
    User user;
    std::string sessionId;
};

// Sessions: an access token (JWT) and a refresh token that is replaced on every use.
class SessionIssuer {
public:
    SessionIssuer(const AuthSettings &settings, AuthStore &store, const AccessTokenCodec &codec, const Clock &clock);

    // A new session for a user who just signed in.
    [[nodiscard]] Session start(const User &user);
    [[nodiscard]] Result<Session> refresh(const std::string &refreshToken);
    // The user and session of a valid, unexpired, unrevoked access token.
    [[nodiscard]] Result<AccessIdentity> authenticate(const std::string &accessToken);
    void logout(const AccessIdentity &identity, LogoutScope scope);

private:
    [[nodiscard]] Session issue(const User &user, const std::string &sessionId, std::string refreshToken,
                                TimePoint now) const;

    const AuthSettings &m_settings;
    AuthStore &m_store;
    const AccessTokenCodec &m_codec;
    const Clock &m_clock;
};

} // namespace quillmere::server::auth
