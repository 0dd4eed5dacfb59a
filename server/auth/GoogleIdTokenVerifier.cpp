/*
 * Checks Google ID tokens in two steps so the caller can fetch keys in between. keyIdOf refuses an
 * unconfigured server and malformed or non-RS256 tokens, and returns the key id. verifiedEmail
 * repeats that check and verifies the signature with the key set the caller found for that id. It
 * then checks issuer, audience, expiry, issue time and the e-mail claims. The only state is the
 * accepted client ids and the clock.
 */
#include "GoogleIdTokenVerifier.h"

#include "EmailAddress.h"
#include "JsonText.h"
#include "JwksKeySet.h"
#include "Jwt.h"

#include <QJsonArray>

#include <algorithm>

namespace quillmere::server::auth {

using namespace Qt::Literals::StringLiterals;

namespace {

// Clock skew we tolerate between Google and us.
constexpr std::int64_t leewaySeconds = 30;

bool isGoogleIssuer(const QJsonValue &issuer)
{
    // Both the bare host and its https form are accepted as issuer.
    return issuer == "accounts.google.com"_L1 || issuer == "https://accounts.google.com"_L1;
}

bool isTrue(const QJsonValue &value)
{
    // Some older tokens carry the flag as a string.
    return value.toBool(false) || value == "true"_L1;
}

} // namespace

GoogleIdTokenVerifier::GoogleIdTokenVerifier(std::vector<std::string> clientIds, const Clock &clock)
    : m_clientIds(std::move(clientIds)), m_clock(clock)
{
}

Result<std::string> GoogleIdTokenVerifier::keyIdOf(std::string_view idToken) const
{
    // An empty client id list means Google sign-in is off. This is reported as 400 before the
    // token is even parsed.
    if (m_clientIds.empty())
        return ApiError{400, "provider_disabled", "Google sign-in is not configured on this server"};
    const auto jwt = parseJwt(idToken);
    if (!jwt)
        return errors::invalidGrant("The ID token is malformed");
    const auto kid = json::stringField(jwt->header, "kid"_L1);
    if (jwt->header.value("alg"_L1) != "RS256"_L1 || !kid)
        return errors::invalidGrant("The ID token is not signed with RS256 and a key id");
    return *kid;
}

Result<std::string> GoogleIdTokenVerifier::verifiedEmail(std::string_view idToken, const JwksKeySet *keys) const
{
    const Result<std::string> kid = keyIdOf(idToken);
    if (!kid.ok())
        return kid.error();
    const auto jwt = parseJwt(idToken);
    // The signature is checked before any claim is read, so claims from an unverified token never
    // shape the answer.
    if (keys == nullptr)
        return errors::unavailable("Google's signing keys are not available");
    if (!keys->contains(kid.value()))
        return errors::invalidGrant("The ID token is signed with an unknown key");
    if (!keys->verifyRs256(kid.value(), jwt->signingInput, jwt->signature))
        return errors::invalidGrant("The ID token signature is invalid");

    const QJsonObject &claims = jwt->payload;
    const std::int64_t now = toSeconds(m_clock.now());
    const auto expiresAt = json::secondsField(claims, "exp"_L1);
    const auto issuedAt = json::secondsField(claims, "iat"_L1);
    if (!isGoogleIssuer(claims.value("iss"_L1)))
        return errors::invalidGrant("The ID token issuer is not accepted");
    if (!acceptsAudience(claims.value("aud"_L1)))
        return errors::invalidGrant("The ID token audience is not accepted");
    // exp is required and gets 30 s of grace: with exp 1000 the token is accepted at now 1029 and
    // refused from 1030 on.
    if (!expiresAt || *expiresAt + leewaySeconds <= now)
        return errors::invalidGrant("The ID token has expired");
    // iat may be missing. It is refused only when it is more than 30 s ahead of now.
    if (issuedAt && *issuedAt > now + leewaySeconds)
        return errors::invalidGrant("The ID token is issued in the future");
    // A missing or non-string email claim becomes an empty string, which normaliseEmail rejects.
    const auto email = normaliseEmail(json::stringField(claims, "email"_L1).value_or(std::string()));
    if (!email || !isTrue(claims.value("email_verified"_L1)))
        return errors::invalidGrant("The ID token carries no verified e-mail address");
    return *email;
}

bool GoogleIdTokenVerifier::acceptsAudience(const QJsonValue &audience) const
{
    // Only string values count, and each must equal a configured client id exactly.
    const auto accepted = [this](const QJsonValue &value) {
        return value.isString() && std::find(m_clientIds.begin(), m_clientIds.end(),
                                             json::toStdString(value.toString())) != m_clientIds.end();
    };
    // aud may be a single string or an array. An array is accepted when any one entry matches.
    if (audience.isArray()) {
        const QJsonArray values = audience.toArray();
        return std::any_of(values.begin(), values.end(), accepted);
    }
    return accepted(audience);
}

} // namespace quillmere::server::auth
