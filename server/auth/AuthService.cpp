/*
 * Wires the auth components together and runs each request's blocking work on the worker pool. The
 * constructor checks the settings, throwing std::invalid_argument on the first problem, then
 * builds Parts, which owns the store, signing secret, token codec, Google key lookup, mailer,
 * redirect allow-list, e-mail code sign-in and session issuer, all sharing one clock. The service
 * methods are coroutines that hand database work to the workers and return a Result for the routes
 * to turn into replies. A code e-mail is sent by a detached CodeDelivery, so the /otp answer can
 * be paced to codeAnswerTime whether or not a code was prepared.
 */
#include "AuthService.h"

#include "AccessTokenCodec.h"
#include "AuthLogging.h"
#include "AuthStore.h"
#include "Crypto.h"
#include "EmailCodeSignIn.h"
#include "GoogleIdTokenVerifier.h"
#include "JwksProvider.h"
#include "OutboxMailer.h"
#include "PrivateFile.h"
#include "RedirectAllowList.h"
#include "SecretFile.h"
#include "SessionIssuer.h"
#include "SmtpMailer.h"

#include "net/AsyncEvent.h"
#include "net/Delay.h"
#include "net/WorkerPool.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/this_coro.hpp>

#include <stdexcept>

namespace quillmere::server::auth {

namespace fs = std::filesystem;

namespace {

// Applies only to a configured secret; one loaded or created under the data directory is not
// measured here.
constexpr std::size_t minSecretLength = 32;

void require(bool condition, const char *problem)
{
    if (!condition)
        throw std::invalid_argument(problem);
}

bool isPositive(const RateLimit &limit)
{
    return limit.maxRequests > 0 && limit.window.count() > 0;
}

AuthSettings checked(AuthSettings settings)
{
    require(!settings.dataDir.empty(), "the auth data directory is not set");
    require(!settings.apiKey.empty(), "the public API key is not set");
    // An empty secret is allowed; Parts then loads or creates one at dataDir/jwt-secret.
    require(settings.jwtSecret.empty() || settings.jwtSecret.size() >= minSecretLength,
            "the JWT secret must be at least 32 bytes");
    require(settings.accessTokenLifetime.count() > 0 && settings.refreshTokenLifetime.count() > 0 &&
                settings.codeLifetime >= std::chrono::minutes(1),
            "token and code lifetimes must be positive (codes at least a minute)");
    require(settings.maxCodeAttempts > 0, "the number of tries per code must be positive");
    require(isPositive(settings.codeRequestsPerAddress) && isPositive(settings.codeRequestsPerClient) &&
                isPositive(settings.verifyRequestsPerClient),
            "rate limits must allow at least one request in a positive window");
    require(!settings.redirectAllowList.empty(), "the redirect allow-list is empty");
    // The SMTP settings are checked only when a host is set; the port must lie in 1..65535, and
    // the sender may hold no '<', '>', CR or LF.
    require(settings.smtp.host.empty() || (settings.smtp.port > 0 && settings.smtp.port < 65536 &&
                                           settings.smtp.sender.find_first_of("<>\r\n") == std::string::npos),
            "the SMTP port or sender is not usable");
    while (settings.callbackBaseUrl.ends_with('/'))
        settings.callbackBaseUrl.pop_back();
    if (!settings.callbackBaseUrl.empty()) {
        const auto base = RedirectAllowList::split(settings.callbackBaseUrl);
        // After trimming, the base must split as a URL with an http or https scheme and no query.
        require(base && (base->scheme == "http" || base->scheme == "https") && base->query.empty(),
                "the callback base URL must be a plain http(s) URL");
    }
    if (settings.outboxDir.empty())
        settings.outboxDir = settings.dataDir / "outbox";
    return settings;
}

// The data directory is its owner's alone, whatever its mode was: the database and its write-ahead log hold
// e-mail addresses.
fs::path databaseFile(const fs::path &dataDir)
{
    makePrivateDirectory(dataDir);
    return dataDir / "auth.sqlite3";
}

std::unique_ptr<Mailer> makeMailer(const AuthSettings &settings, const Clock &clock, net::CurlMulti &curl,
                                   net::WorkerPool &workers)
{
    // A configured SMTP host sends the mail out; without one, code e-mails go to an OutboxMailer
    // on outboxDir.
    if (!settings.smtp.host.empty())
        return std::make_unique<SmtpMailer>(settings.smtp, curl);
    return std::make_unique<OutboxMailer>(settings.outboxDir, clock, workers);
}

} // namespace

// Members are built in declaration order, which the constructor relies on: store needs settings,
// codec needs secret, and emailCodes and sessions take store, codec and *clock, so reordering the
// fields would hand them objects not yet built.
struct AuthService::Parts {
    // The key for one-time codes is an HMAC of a fixed label under the secret, so it differs from
    // the key that signs tokens.
    Parts(AuthSettings checkedSettings, net::CurlMulti &curl, net::WorkerPool &workerPool,
          std::shared_ptr<const Clock> sharedClock)
        : settings(std::move(checkedSettings)), workers(workerPool), clock(std::move(sharedClock)),
          store(databaseFile(settings.dataDir)),
          secret(settings.jwtSecret.empty() ? loadOrCreateSecret(settings.dataDir / "jwt-secret") : settings.jwtSecret),
          codec(secret), jwks(settings.jwksSource, *clock, curl), google(settings.googleClientIds, *clock),
          mailer(makeMailer(settings, *clock, curl, workers)), allowList(settings.redirectAllowList),
          emailCodes(settings, store, *clock, crypto::hmacSha256(secret, "one-time codes")),
          sessions(settings, store, codec, *clock)
    {
    }

    AuthSettings settings;
    net::WorkerPool &workers;
    // Held here so that the *clock references given to the other parts stay valid as long as Parts
    // lives.
    std::shared_ptr<const Clock> clock;
    AuthStore store;
    // Either the configured secret or the one from dataDir/jwt-secret; token signing and the code
    // key both derive from it.
    std::string secret;
    AccessTokenCodec codec;
    JwksProvider jwks;
    GoogleIdTokenVerifier google;
    std::unique_ptr<Mailer> mailer;
    RedirectAllowList allowList;
    EmailCodeSignIn emailCodes;
    SessionIssuer sessions;
};

// One code e-mail on its way. It goes on when /otp has answered before it was handed on.
class AuthService::CodeDelivery {
public:
    // finished is bound to the executor of the request that spawned the delivery.
    CodeDelivery(Parts &parts, PendingCode code, const asio::any_io_executor &executor)
        : m_parts(parts), m_code(std::move(code)), finished(executor)
    {
    }

    // The shared_ptr is taken by value so the delivery stays alive after requestEmailCode stops
    // waiting and returns. A failed send discards the prepared code on a worker, and finished is
    // set either way, waking any waiter.
    static asio::awaitable<void> run(std::shared_ptr<CodeDelivery> delivery)
    {
        Parts &parts = delivery->m_parts;
        const PendingCode &code = delivery->m_code;
        delivery->delivered = co_await parts.mailer->send(code.mail);
        if (delivery->delivered) {
            qCInfo(lcAuth, "sent a sign-in code to user %s", code.userId.c_str());
        } else {
            // The awaited call finishes before run goes on, and delivery keeps code alive
            // throughout, so the by-reference captures stay valid.
            co_await parts.workers.run([&parts, &code] { parts.emailCodes.discardCode(code); });
            qCWarning(lcAuth, "could not send the sign-in code to user %s", code.userId.c_str());
        }
        delivery->finished.set();
    }

private:
    Parts &m_parts;
    PendingCode m_code;

public:
    // requestEmailCode reads this only once finished is set.
    bool delivered = false;
    net::AsyncEvent finished;
};

// checked runs before Parts is built, so bad settings throw before the data directory or database
// is touched.
AuthService::AuthService(AuthSettings settings, net::CurlMulti &curl, net::WorkerPool &workers,
                         std::shared_ptr<const Clock> clock)
    : m_parts(std::make_unique<Parts>(checked(std::move(settings)), curl, workers, std::move(clock)))
{
    qCInfo(lcAuth, "auth service ready; codes go %s",
           m_parts->settings.smtp.host.empty() ? "to the outbox" : "out by SMTP");
}

AuthService::~AuthService() = default;

const AuthSettings &AuthService::settings() const
{
    return m_parts->settings;
}

asio::awaitable<Result<Done>> AuthService::requestEmailCode(OtpRequest request, std::string clientAddress)
{
    Parts &parts = *m_parts;
    const auto answerTime = parts.settings.codeAnswerTime;
    // answerAt is fixed before any work, so the pacing covers the database step too. With
    // codeAnswerTime at 2 s, a send done in 0.5 s still answers at 2 s, and one still running at 2
    // s answers Done while it carries on.
    const auto answerAt = std::chrono::steady_clock::now() + answerTime;
    Result<std::optional<PendingCode>> prepared =
        co_await parts.workers.run([&] { return parts.emailCodes.prepareCode(request, clientAddress); });
    // Refused by a limit: that tells nothing about the address.
    if (!prepared.ok())
        co_return prepared.error();
    std::shared_ptr<CodeDelivery> delivery;
    if (prepared.value()) {
        const asio::any_io_executor executor = co_await asio::this_coro::executor;
        delivery = std::make_shared<CodeDelivery>(parts, std::move(*prepared.value()), executor);
        asio::co_spawn(executor, CodeDelivery::run(delivery), asio::detached);
        const std::optional<std::chrono::steady_clock::time_point> waitUntil =
            answerTime.count() > 0 ? std::optional(answerAt) : std::nullopt;
        co_await delivery->finished.wait(waitUntil);
    }
    // This also pads the case where no code was prepared, so that answer takes as long as one with
    // a code.
    if (answerTime.count() > 0 && std::chrono::steady_clock::now() < answerAt)
        co_await net::delay(answerAt - std::chrono::steady_clock::now());
    // An error is reported only if the send had already failed when the answer went out; a later
    // failure never reaches the client.
    if (delivery && delivery->finished.isSet() && !delivery->delivered)
        co_return errors::serverError("The e-mail with the code could not be sent");
    co_return Done{};
}

asio::awaitable<Result<Session>> AuthService::verifyEmailCode(VerifyRequest request, std::string clientAddress)
{
    // request lives in this coroutine frame, which stays suspended until the worker finishes, so
    // the by-reference capture stays valid.
    co_return co_await m_parts->workers.run(
        [&] { return sessionFor(m_parts->emailCodes.verifyCode(request, clientAddress)); });
}

asio::awaitable<Result<Session>> AuthService::verifySignInLink(std::string linkToken)
{
    co_return co_await m_parts->workers.run([&] { return sessionFor(m_parts->emailCodes.verifyLink(linkToken)); });
}

asio::awaitable<Result<Session>> AuthService::signInWithGoogle(IdTokenRequest request)
{
    Parts &parts = *m_parts;
    // The key id is read first, so a malformed token is refused without asking jwks for keys.
    const Result<std::string> kid = parts.google.keyIdOf(request.idToken);
    if (!kid.ok())
        co_return kid.error();
    const std::shared_ptr<const JwksKeySet> keys = co_await parts.jwks.keysFor(kid.value());
    // The token check and the user lookup or creation both run on the worker pool, since the store
    // is touched.
    co_return co_await parts.workers.run([&]() -> Result<Session> {
        const auto email = parts.google.verifiedEmail(request.idToken, keys.get());
        if (!email.ok())
            return email.error();
        const User user = parts.store.findOrCreateUser(email.value(), toMillis(parts.clock->now()));
        qCInfo(lcAuth, "user %s signed in with Google", user.id.c_str());
        return parts.sessions.start(user);
    });
}

asio::awaitable<Result<Session>> AuthService::refresh(RefreshRequest request)
{
    co_return co_await m_parts->workers.run([&] { return m_parts->sessions.refresh(request.refreshToken); });
}

asio::awaitable<Result<User>> AuthService::currentUser(std::string accessToken)
{
    co_return co_await m_parts->workers.run([&] { return userOf(accessToken); });
}

asio::awaitable<Result<Done>> AuthService::logout(std::string accessToken, LogoutScope scope)
{
    co_return co_await m_parts->workers.run([&]() -> Result<Done> {
        const auto identity = m_parts->sessions.authenticate(accessToken);
        if (!identity.ok())
            return identity.error();
        m_parts->sessions.logout(identity.value(), scope);
        return Done{};
    });
}

// Unlike the other methods this runs on the calling thread, and any exception from the check
// becomes nullopt.
std::optional<std::string> AuthService::accountOf(const std::string &accessToken)
{
    try {
        const auto user = userOf(accessToken);
        if (user.ok())
            return user.value().id;
    } catch (const std::exception &error) {
        // Refusing is the safe answer when the database fails; the caller answers 401.
        qCWarning(lcAuth, "could not check an access token: %s", error.what());
    }
    return std::nullopt;
}

Result<User> AuthService::userOf(const std::string &accessToken)
{
    const auto identity = m_parts->sessions.authenticate(accessToken);
    if (!identity.ok())
        return identity.error();
    return identity.value().user;
}

// Shared by the code and link sign-ins: a refused user passes its refusal on, and a found user
// gets a new session.
Result<Session> AuthService::sessionFor(const Result<User> &user)
{
    if (!user.ok())
        return user.error();
    return m_parts->sessions.start(user.value());
}

// nullopt when the requested URL is not on the allow-list.
std::optional<std::string> AuthService::redirectTarget(const std::string &requested) const
{
    return m_parts->allowList.resolve(requested);
}

} // namespace quillmere::server::auth
