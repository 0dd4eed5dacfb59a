/*
 * Runs e-mail code sign-in against the store. prepareCode checks two rate limits and finds or
 * creates the user. It then stores a keyed hash of a fresh six-digit code with a hash of a random
 * link token, and returns the composed mail. The caller sends that mail and passes the same
 * PendingCode to discardCode if sending fails. verifyCode and verifyLink later match a typed code
 * or a followed link against the stored row, using the injected clock for every time.
 */
#include "EmailCodeSignIn.h"

#include "AuthLogging.h"
#include "AuthStore.h"
#include "CodeEmail.h"
#include "Crypto.h"

namespace quillmere::server::auth {

namespace {

constexpr int codeDigits = 6;
// Random bytes in a link token. Only its SHA-256 reaches the store.
constexpr std::size_t linkTokenBytes = 32;

std::int64_t millis(std::chrono::seconds duration)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

} // namespace

// The three limiters keep separate counts from their own settings but share one clock.
EmailCodeSignIn::EmailCodeSignIn(const AuthSettings &settings, AuthStore &store, const Clock &clock,
                                 std::string codeKey)
    : m_settings(settings), m_store(store), m_clock(clock), m_codeKey(std::move(codeKey)),
      m_perAddress(settings.codeRequestsPerAddress, clock), m_perClient(settings.codeRequestsPerClient, clock),
      m_verifiesPerClient(settings.verifyRequestsPerClient, clock)
{
}

Result<std::optional<PendingCode>> EmailCodeSignIn::prepareCode(const OtpRequest &request,
                                                                const std::string &clientAddress)
{
    // The client limit is tried first and short-circuits, so a request refused for its client does
    // not use up the e-mail address's allowance.
    if (!m_perClient.tryAcquire(clientAddress) || !m_perAddress.tryAcquire(request.email)) {
        qCInfo(lcAuth, "code request refused: rate limit");
        return errors::rateLimited();
    }
    const TimePoint now = m_clock.now();
    const std::int64_t nowMs = toMillis(now);
    const auto user = request.createUser ? std::optional(m_store.findOrCreateUser(request.email, nowMs))
                                         : m_store.findUserByEmail(request.email);
    if (!user) {
        // Same answer as for a known address, so that the endpoint does not tell who has an account.
        qCInfo(lcAuth, "code requested for an unknown address without creating it");
        return std::optional<PendingCode>();
    }
    // Housekeeping runs on every issued code, with times in milliseconds like everything else
    // handed to the store.
    m_store.purgeExpired(nowMs, millis(m_settings.refreshTokenLifetime));

    const std::string code = crypto::randomDigits(codeDigits);
    const std::string linkToken = crypto::randomToken(linkTokenBytes);
    const std::string linkHash = crypto::sha256(linkToken);
    // The row holds only hashes: the plain code and link token exist only in the mail. The code
    // expires codeLifetime after now.
    m_store.replaceCode({user->id, codeHash(user->id, code), linkHash, nowMs, nowMs + millis(m_settings.codeLifetime)});

    OutgoingMail mail =
        composeCodeEmail({m_settings.smtp.sender, request.email, code, signInLink(linkToken),
                          std::chrono::duration_cast<std::chrono::minutes>(m_settings.codeLifetime), now});
    return std::optional(PendingCode{std::move(mail), linkHash, user->id});
}

void EmailCodeSignIn::discardCode(const PendingCode &code)
{
    m_store.discardCode(code.linkHash);
}

Result<User> EmailCodeSignIn::verifyCode(const VerifyRequest &request, const std::string &clientAddress)
{
    if (!m_verifiesPerClient.tryAcquire(clientAddress)) {
        qCInfo(lcAuth, "code check refused: rate limit");
        return errors::rateLimited();
    }
    const auto user = m_store.findUserByEmail(request.email);
    // An unknown address gets the same error as a wrong code.
    if (!user)
        return errors::codeInvalid();
    // Every outcome but Accepted falls through to the same codeInvalid, so a caller cannot tell a
    // wrong code from a missing or expired one.
    switch (m_store.checkCode(user->id, codeHash(user->id, request.code), toMillis(m_clock.now()),
                              m_settings.maxCodeAttempts)) {
    case AuthStore::CodeCheck::Accepted:
        qCInfo(lcAuth, "user %s signed in with an e-mail code", user->id.c_str());
        return *user;
    case AuthStore::CodeCheck::Wrong:
        qCInfo(lcAuth, "wrong code for user %s", user->id.c_str());
        break;
    case AuthStore::CodeCheck::NoLiveCode:
        qCInfo(lcAuth, "code for user %s tried without a live code", user->id.c_str());
        break;
    }
    return errors::codeInvalid();
}

Result<User> EmailCodeSignIn::verifyLink(const std::string &linkToken)
{
    // The token is looked up by its SHA-256, the same linkHash prepareCode stored.
    auto user = m_store.consumeLink(crypto::sha256(linkToken), toMillis(m_clock.now()), m_settings.maxCodeAttempts);
    if (!user)
        return errors::invalidGrant("The sign-in link is invalid or has expired");
    qCInfo(lcAuth, "user %s signed in with an e-mail link", user->id.c_str());
    return std::move(*user);
}

std::string EmailCodeSignIn::codeHash(const std::string &userId, const std::string &code) const
{
    // Keyed, and bound to the user: a stolen database alone gives no code away, and a code of one user is
    // worth nothing for another.
    return crypto::hmacSha256(m_codeKey, userId + ':' + code);
}

std::string EmailCodeSignIn::signInLink(const std::string &linkToken) const
{
    // Without a callback base URL, composeCodeEmail is handed an empty link.
    if (m_settings.callbackBaseUrl.empty())
        return {};
    return m_settings.callbackBaseUrl + "/auth/v1/verify-link?token=" + linkToken;
}

} // namespace quillmere::server::auth
