#include "AuthService.h"

#include "AccessTokenCodec.h"
#include "AuthLogging.h"
#include "AuthStore.h"
#include "Crypto.h"
#include "EmailCodeSignIn.h"
#include "GoogleIdTokenVerifier.h"
#include "JwksProvider.h"
#include "OutboxMailer.h"
#include "RedirectAllowList.h"
#include "SecretFile.h"
#include "SessionIssuer.h"
#include "SmtpMailer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

namespace quillmere::server::auth {

namespace fs = std::filesystem;

namespace {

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
    require(settings.jwtSecret.empty() || settings.jwtSecret.size() >= minSecretLength,
            "the JWT secret must be at least 32 bytes");
    require(settings.accessTokenLifetime.count() > 0 && settings.refreshTokenLifetime.count() > 0 &&
                settings.codeLifetime >= std::chrono::minutes(1),
            "token and code lifetimes must be positive (codes at least a minute)");
    require(settings.maxCodeAttempts > 0, "the number of tries per code must be positive");
    require(isPositive(settings.codeRequestsPerAddress) && isPositive(settings.codeRequestsPerClient),
            "rate limits must allow at least one request in a positive window");
    require(!settings.redirectAllowList.empty(), "the redirect allow-list is empty");
    require(settings.smtp.host.empty() || (settings.smtp.port > 0 && settings.smtp.port < 65536 &&
                                           settings.smtp.sender.find_first_of("<>\r\n") == std::string::npos),
            "the SMTP port or sender is not usable");
    while (settings.callbackBaseUrl.ends_with('/'))
        settings.callbackBaseUrl.pop_back();
    if (!settings.callbackBaseUrl.empty()) {
        const auto base = RedirectAllowList::split(settings.callbackBaseUrl);
        require(base && (base->scheme == "http" || base->scheme == "https") && base->query.empty(),
                "the callback base URL must be a plain http(s) URL");
    }
    if (settings.outboxDir.empty())
        settings.outboxDir = settings.dataDir / "outbox";
    return settings;
}

void makePrivateDirectory(const fs::path &directory)
{
    std::error_code error;
    if (fs::create_directories(directory, error))
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error || !fs::is_directory(directory))
        throw std::runtime_error("cannot create the data directory " + directory.string());
}

fs::path databaseFile(const fs::path &dataDir)
{
    makePrivateDirectory(dataDir);
    return dataDir / "auth.sqlite3";
}

std::unique_ptr<Mailer> makeMailer(const AuthSettings &settings, const Clock &clock)
{
    if (!settings.smtp.host.empty())
        return std::make_unique<SmtpMailer>(settings.smtp);
    return std::make_unique<OutboxMailer>(settings.outboxDir, clock);
}

} // namespace

struct AuthService::Parts {
    Parts(AuthSettings checkedSettings, std::shared_ptr<const Clock> sharedClock)
        : settings(std::move(checkedSettings)), clock(std::move(sharedClock)), store(databaseFile(settings.dataDir)),
          secret(settings.jwtSecret.empty() ? loadOrCreateSecret(settings.dataDir / "jwt-secret") : settings.jwtSecret),
          codec(secret), jwks(settings.jwksSource, *clock), google(jwks, settings.googleClientIds, *clock),
          mailer(makeMailer(settings, *clock)), allowList(settings.redirectAllowList),
          emailCodes(settings, store, *mailer, *clock, crypto::hmacSha256(secret, "one-time codes")),
          sessions(settings, store, codec, *clock)
    {
        std::error_code ignored;
        // Hashes only, but still nobody else's business.
        fs::permissions(settings.dataDir / "auth.sqlite3", fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, ignored);
    }

    AuthSettings settings;
    std::shared_ptr<const Clock> clock;
    AuthStore store;
    std::string secret;
    AccessTokenCodec codec;
    JwksProvider jwks;
    GoogleIdTokenVerifier google;
    std::unique_ptr<Mailer> mailer;
    RedirectAllowList allowList;
    EmailCodeSignIn emailCodes;
    SessionIssuer sessions;
};

AuthService::AuthService(AuthSettings settings, std::shared_ptr<const Clock> clock)
    : m_parts(std::make_unique<Parts>(checked(std::move(settings)), std::move(clock)))
{
    qCInfo(lcAuth, "auth service ready; codes go %s",
           m_parts->settings.smtp.host.empty() ? "to the outbox" : "out by SMTP");
}

AuthService::~AuthService() = default;

const AuthSettings &AuthService::settings() const
{
    return m_parts->settings;
}

Result<Done> AuthService::requestEmailCode(const OtpRequest &request, const std::string &clientAddress)
{
    return m_parts->emailCodes.requestCode(request, clientAddress);
}

Result<Session> AuthService::verifyEmailCode(const VerifyRequest &request)
{
    const auto user = m_parts->emailCodes.verifyCode(request);
    if (!user.ok())
        return user.error();
    return m_parts->sessions.start(user.value());
}

Result<Session> AuthService::verifySignInLink(const std::string &linkToken)
{
    const auto user = m_parts->emailCodes.verifyLink(linkToken);
    if (!user.ok())
        return user.error();
    return m_parts->sessions.start(user.value());
}

Result<Session> AuthService::signInWithGoogle(const IdTokenRequest &request)
{
    const auto email = m_parts->google.verifiedEmail(request.idToken);
    if (!email.ok())
        return email.error();
    const User user = m_parts->store.findOrCreateUser(email.value(), toMillis(m_parts->clock->now()));
    qCInfo(lcAuth, "user %s signed in with Google", user.id.c_str());
    return m_parts->sessions.start(user);
}

Result<Session> AuthService::refresh(const RefreshRequest &request)
{
    return m_parts->sessions.refresh(request.refreshToken);
}

Result<User> AuthService::currentUser(const std::string &accessToken)
{
    const auto identity = m_parts->sessions.authenticate(accessToken);
    if (!identity.ok())
        return identity.error();
    return identity.value().user;
}

Result<Done> AuthService::logout(const std::string &accessToken, LogoutScope scope)
{
    const auto identity = m_parts->sessions.authenticate(accessToken);
    if (!identity.ok())
        return identity.error();
    m_parts->sessions.logout(identity.value(), scope);
    return Done{};
}

std::optional<std::string> AuthService::redirectTarget(const std::string &requested) const
{
    return m_parts->allowList.resolve(requested);
}

std::optional<std::string> verifyAccessToken(AuthService &service, const std::string &bearer)
{
    constexpr std::string_view scheme = "bearer ";
    const bool hasScheme = bearer.size() > scheme.size() &&
                           std::equal(scheme.begin(), scheme.end(), bearer.begin(),
                                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    try {
        const auto user = service.currentUser(hasScheme ? bearer.substr(scheme.size()) : bearer);
        if (user.ok())
            return user.value().id;
    } catch (const std::exception &error) {
        // Refusing is the safe answer when the database fails; the caller answers 401.
        qCWarning(lcAuth, "could not check an access token: %s", error.what());
    }
    return std::nullopt;
}

} // namespace quillmere::server::auth
