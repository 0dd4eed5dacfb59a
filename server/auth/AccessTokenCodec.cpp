/*
 * Issues and checks access tokens as HS256 JWTs under the secret given at construction. sign puts
 * the user, e-mail, session id and the two times into the payload and appends an HMAC of the
 * signing input. verify accepts a token only if its header names HS256, the recomputed HMAC
 * matches in constant time, and every claim is present and unexpired.
 */
#include "AccessTokenCodec.h"

#include "Base64Url.h"
#include "Crypto.h"
#include "JsonText.h"
#include "Jwt.h"

namespace quillmere::server::auth {

using namespace Qt::Literals::StringLiterals;

AccessTokenCodec::AccessTokenCodec(std::string secret) : m_secret(std::move(secret))
{
}

std::string AccessTokenCodec::sign(const AccessClaims &claims) const
{
    const QJsonObject header{{"alg"_L1, "HS256"_L1}, {"typ"_L1, "JWT"_L1}};
    const QJsonObject payload{{"sub"_L1, json::toQString(claims.userId)},
                              {"email"_L1, json::toQString(claims.email)},
                              {"sid"_L1, json::toQString(claims.sessionId)},
                              {"iat"_L1, static_cast<double>(claims.issuedAt)},
                              {"exp"_L1, static_cast<double>(claims.expiresAt)}};
    const std::string input = jwtSigningInput(header, payload);
    // The signature is the HMAC-SHA256 of the exact header.payload text, base64url-encoded and
    // appended after one more dot.
    return input + '.' + base64url::encode(crypto::hmacSha256(m_secret, input));
}

std::optional<AccessClaims> AccessTokenCodec::verify(std::string_view token, std::int64_t nowSeconds) const
{
    const auto jwt = parseJwt(token);
    // The algorithm is fixed: a token naming any other (or "none") is refused before its signature is looked at.
    if (!jwt || jwt->header.value("alg"_L1).toString() != "HS256"_L1)
        return std::nullopt;
    if (!crypto::constantTimeEquals(crypto::hmacSha256(m_secret, jwt->signingInput), jwt->signature))
        return std::nullopt;

    AccessClaims claims;
    const auto sub = json::stringField(jwt->payload, "sub"_L1);
    const auto email = json::stringField(jwt->payload, "email"_L1);
    const auto sid = json::stringField(jwt->payload, "sid"_L1);
    const auto iat = json::secondsField(jwt->payload, "iat"_L1);
    const auto exp = json::secondsField(jwt->payload, "exp"_L1);
    // A token whose exp equals nowSeconds already counts as expired; sub and sid must be
    // non-empty, while email only has to be present.
    if (!sub || sub->empty() || !email || !sid || sid->empty() || !iat || !exp || *exp <= nowSeconds)
        return std::nullopt;
    return AccessClaims{*sub, *email, *sid, *iat, *exp};
}

} // namespace quillmere::server::auth
