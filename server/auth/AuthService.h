#pragma once

#include "ApiError.h"
#include "AuthSettings.h"
#include "Clock.h"
#include "RequestBodies.h"
#include "Session.h"

#include "net/Asio.h"

#include <memory>
#include <optional>
#include <string>

namespace quillmere::server::net {
class CurlMulti;
class WorkerPool;
} // namespace quillmere::server::net

namespace quillmere::server::auth {

// The account side of the server: sign-in by e-mail code, e-mail link or Google ID token, sessions with
// rotating refresh tokens, the current user, and sign-out. The operations run on the network thread and leave
// the database and hashing to the workers and mail and key downloads to `curl`.
class AuthService {
public:
    // Opens or creates the data directory and its database. Throws std::invalid_argument for unusable settings
    // and std::runtime_error when the data directory, the database or the mail outbox cannot be used.
    AuthService(AuthSettings settings, net::CurlMulti &curl, net::WorkerPool &workers,
                std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());
    ~AuthService();
    AuthService(const AuthService &) = delete;
    AuthService &operator=(const AuthService &) = delete;

    [[nodiscard]] const AuthSettings &settings() const;

    // `clientAddress` is the requester's, for the limits per client.
    asio::awaitable<Result<Done>> requestEmailCode(OtpRequest request, std::string clientAddress);
    asio::awaitable<Result<Session>> verifyEmailCode(VerifyRequest request, std::string clientAddress);
    asio::awaitable<Result<Session>> verifySignInLink(std::string linkToken);
    asio::awaitable<Result<Session>> signInWithGoogle(IdTokenRequest request);
    asio::awaitable<Result<Session>> refresh(RefreshRequest request);
    asio::awaitable<Result<User>> currentUser(std::string accessToken);
    asio::awaitable<Result<Done>> logout(std::string accessToken, LogoutScope scope);

    // For the AI functions, on any thread (it blocks on the database): the user id of a valid, unexpired,
    // unrevoked access token (the token alone, without a scheme); nullopt for anything else.
    [[nodiscard]] std::optional<std::string> accountOf(const std::string &accessToken);

    // Where a finished link sign-in sends the browser for the requested target (empty: the default), or
    // nullopt when that target is not on the allow-list.
    [[nodiscard]] std::optional<std::string> redirectTarget(const std::string &requested) const;

private:
    struct Parts;
    class CodeDelivery;

    [[nodiscard]] Result<User> userOf(const std::string &accessToken);
    [[nodiscard]] Result<Session> sessionFor(const Result<User> &user);

    std::unique_ptr<Parts> m_parts;
};

} // namespace quillmere::server::auth
