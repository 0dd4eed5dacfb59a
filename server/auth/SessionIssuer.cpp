/*
 * Starts, refreshes, checks and ends sessions on top of AuthStore and AccessTokenCodec. start and
 * refresh both call issue, which signs a short-lived access token. The store only ever sees
 * SHA-256 hashes of refresh tokens. authenticate verifies the token's signature and expiry, then
 * asks the store whether the session is still live. Each call reads the clock once and uses that
 * time throughout.
 */
#include "SessionIssuer.h"

#include "AuthLogging.h"
#include "AuthStore.h"
#include "Crypto.h"

namespace quillmere::server::auth {

namespace {

constexpr std::size_t refreshTokenBytes = 32;

} // namespace

SessionIssuer::SessionIssuer(const AuthSettings &settings, AuthStore &store, const AccessTokenCodec &codec,
                             const Clock &clock)
    : m_settings(settings), m_store(store), m_codec(codec), m_clock(clock)
{
}

Session SessionIssuer::start(const User &user)
{
    const TimePoint now = m_clock.now();
    const std::string sessionId = crypto::newUuid();
    std::string refreshToken = crypto::randomToken(refreshTokenBytes);
    // Only the hash is stored; the raw refresh token exists only in the returned Session.
    m_store.createSession(sessionId, user.id, crypto::sha256(refreshToken), toMillis(now));
    return issue(user, sessionId, std::move(refreshToken), now);
}

Result<Session> SessionIssuer::refresh(const std::string &refreshToken)
{
    const TimePoint now = m_clock.now();
    // The replacement is made before the store call, so the store can swap the old hash for the
    // new one in that one call.
    std::string replacement = crypto::randomToken(refreshTokenBytes);
    const auto lifetimeMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_settings.refreshTokenLifetime).count();
    const AuthStore::Rotation rotation = m_store.rotateRefreshToken(
        crypto::sha256(refreshToken), crypto::sha256(replacement), toMillis(now), lifetimeMs);
    switch (rotation.outcome) {
    case AuthStore::Rotation::Outcome::Rotated:
        return issue(*rotation.user, rotation.sessionId, std::move(replacement), now);
    // A token that was already replaced yields a distinct error and a warning naming the session,
    // reported as ended.
    case AuthStore::Rotation::Outcome::Reused:
        qCWarning(lcAuth, "a replaced refresh token was presented again: session %s revoked",
                  rotation.sessionId.c_str());
        return errors::invalidGrant("The refresh token was already used; the session has been ended");
    case AuthStore::Rotation::Outcome::Invalid:
        break;
    }
    // Invalid, and any outcome the switch does not return for, gives the generic invalid-grant
    // error.
    return errors::invalidGrant("The refresh token is invalid, expired or revoked");
}

Result<AccessIdentity> SessionIssuer::authenticate(const std::string &accessToken)
{
    const auto claims = m_codec.verify(accessToken, toSeconds(m_clock.now()));
    if (!claims)
        return errors::invalidToken();
    // A correctly signed, unexpired token is still refused when the store returns no user for its
    // user, session and issue time.
    auto user = m_store.liveSessionUser(claims->userId, claims->sessionId, claims->issuedAt);
    if (!user)
        return errors::invalidToken();
    return AccessIdentity{std::move(*user), claims->sessionId};
}

void SessionIssuer::logout(const AccessIdentity &identity, LogoutScope scope)
{
    const std::int64_t nowMs = toMillis(m_clock.now());
    switch (scope) {
    case LogoutScope::Global:
        m_store.revokeAllSessions(identity.user.id, nowMs);
        break;
    case LogoutScope::Local:
        m_store.revokeSession(identity.sessionId, nowMs);
        break;
    case LogoutScope::Others:
        m_store.revokeOtherSessions(identity.user.id, identity.sessionId, nowMs);
        break;
    }
    // Logged the same way for all three scopes.
    qCInfo(lcAuth, "user %s signed out", identity.user.id.c_str());
}

Session SessionIssuer::issue(const User &user, const std::string &sessionId, std::string refreshToken,
                             TimePoint now) const
{
    const std::int64_t issuedAt = toSeconds(now);
    // The lifetime count is added to issuedAt in seconds: issuedAt 1000 and lifetime 3600 give
    // expiresAt 4600 and expiresIn 3600.
    const std::int64_t lifetime = m_settings.accessTokenLifetime.count();
    const AccessClaims claims{user.id, user.email, sessionId, issuedAt, issuedAt + lifetime};
    return Session{m_codec.sign(claims), std::move(refreshToken), lifetime, claims.expiresAt, user};
}

} // namespace quillmere::server::auth
