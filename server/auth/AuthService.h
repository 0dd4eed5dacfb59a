#pragma once

#include "ApiError.h"
#include "AuthSettings.h"
#include "Clock.h"
#include "RequestBodies.h"
#include "Session.h"

#include <memory>
#include <optional>
#include <string>

namespace quillmere::server::auth {

// The account side of the server: sign-in by e-mail code, e-mail link or Google ID token, sessions with
// rotating refresh tokens, the current user, and sign-out. Safe to use from many threads at once.
class AuthService {
public:
    // Opens or creates the data directory and its database. Throws std::invalid_argument for unusable settings
    // and std::runtime_error when the data directory, the database or the mail outbox cannot be used.
    explicit AuthService(AuthSettings settings, std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());
    ~AuthService();
    AuthService(const AuthService &) = delete;
    AuthService &operator=(const AuthService &) = delete;

    [[nodiscard]] const AuthSettings &settings() const;

    [[nodiscard]] Result<Done> requestEmailCode(const OtpRequest &request, const std::string &clientAddress);
    [[nodiscard]] Result<Session> verifyEmailCode(const VerifyRequest &request);
    [[nodiscard]] Result<Session> verifySignInLink(const std::string &linkToken);
    [[nodiscard]] Result<Session> signInWithGoogle(const IdTokenRequest &request);
    [[nodiscard]] Result<Session> refresh(const RefreshRequest &request);
    [[nodiscard]] Result<User> currentUser(const std::string &accessToken);
    [[nodiscard]] Result<Done> logout(const std::string &accessToken, LogoutScope scope);

    // Where a finished link sign-in sends the browser for the requested target (empty: the default), or
    // nullopt when that target is not on the allow-list.
    [[nodiscard]] std::optional<std::string> redirectTarget(const std::string &requested) const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// For the AI functions: the user id for a valid, unexpired, unrevoked access token, given alone or as the
// Authorization header's value ("Bearer <token>"); nullopt for anything else, the public key included.
[[nodiscard]] std::optional<std::string> verifyAccessToken(AuthService &service, const std::string &bearer);

} // namespace quillmere::server::auth
