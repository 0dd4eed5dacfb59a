/*
 * Parses the JSON bodies of the auth requests into typed structs. Each parser first requires one
 * JSON object, then reads fields in a fixed order and returns the first field error it meets.
 * Small predicates hold the narrow form of each value: e-mail via normaliseEmail, six-digit codes,
 * opaque tokens, compact JWTs and bearer tokens.
 */
#include "RequestBodies.h"

#include "Base64Url.h"
#include "EmailAddress.h"
#include "JsonText.h"
#include "Jwt.h"

#include <algorithm>

namespace quillmere::server::auth {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::size_t maxOpaqueTokenLength = 256;
constexpr std::size_t maxAccessTokenLength = 4096;

// Gives messages such as: Field "email" must be a string.
ApiError fieldError(std::string_view field, std::string_view problem)
{
    return errors::invalidRequest("Field \"" + std::string(field) + "\" " + std::string(problem));
}

Result<QJsonObject> bodyObject(std::string_view body)
{
    auto object = json::parseObject(body);
    if (!object)
        return errors::invalidRequest("The body must be a JSON object");
    return std::move(*object);
}

Result<std::string> requiredString(const QJsonObject &object, QLatin1StringView key)
{
    auto value = json::stringField(object, key);
    if (!value)
        return fieldError(std::string_view(key.data(), static_cast<std::size_t>(key.size())), "must be a string");
    return std::move(*value);
}

Result<std::string> emailField(const QJsonObject &object)
{
    const auto text = requiredString(object, "email"_L1);
    if (!text.ok())
        return text.error();
    // The normalised form, not the sent text, is what the request carries.
    auto email = normaliseEmail(text.value());
    if (!email)
        return fieldError("email", "is not an e-mail address we accept");
    return std::move(*email);
}

bool isSixDigits(std::string_view text)
{
    // Exactly six ASCII digits: "012345" passes, while "12345" and "1234567" do not.
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// RFC 6750's b64token: what an OAuth access token may look like.
bool isBearerToken(std::string_view text)
{
    // Counts trailing '=' padding. For "abc==" the last non-'=' is at 2, so padding is 2 and the
    // body is "abc". For "==", find_last_not_of gives npos, npos + 1 wraps to 0, padding becomes
    // 2, and the empty body is refused.
    const std::size_t padding = text.size() - std::min(text.size(), text.find_last_not_of('=') + 1);
    const std::string_view body = text.substr(0, text.size() - padding);
    return !body.empty() && text.size() <= maxAccessTokenLength && std::all_of(body.begin(), body.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~' || c == '+' || c == '/';
    });
}

bool isCompactJwt(std::string_view text)
{
    return !text.empty() && text.size() <= maxJwtLength && std::all_of(text.begin(), text.end(), [](char c) {
        // Only filters characters, each checked on its own against the base64url alphabet with '.'
        // allowed. The number and place of dots are not checked here.
        return c == '.' || base64url::isAlphabet({&c, 1});
    });
}

} // namespace

bool isOpaqueToken(std::string_view text)
{
    // Length 1 to 256 with base64url characters only.
    return !text.empty() && text.size() <= maxOpaqueTokenLength && base64url::isAlphabet(text);
}

Result<OtpRequest> parseOtpRequest(std::string_view body)
{
    const auto object = bodyObject(body);
    if (!object.ok())
        return object.error();
    auto email = emailField(object.value());
    if (!email.ok())
        return email.error();
    const QJsonValue createUser = object.value().value("create_user"_L1);
    // A missing create_user defaults to true through toBool(true). An explicit null is refused
    // because it is neither undefined nor a bool.
    if (!createUser.isUndefined() && !createUser.isBool())
        return fieldError("create_user", "must be true or false");
    return OtpRequest{std::move(email.value()), createUser.toBool(true)};
}

Result<VerifyRequest> parseVerifyRequest(std::string_view body)
{
    const auto object = bodyObject(body);
    if (!object.ok())
        return object.error();
    const auto type = requiredString(object.value(), "type"_L1);
    if (!type.ok())
        return type.error();
    // The comparison is exact and case-sensitive, so "Email" is refused.
    if (type.value() != "email")
        return fieldError("type", "must be \"email\"");
    auto email = emailField(object.value());
    if (!email.ok())
        return email.error();
    auto code = requiredString(object.value(), "token"_L1);
    if (!code.ok())
        return code.error();
    // The code is checked only after type and email, so errors come back in that field order.
    if (!isSixDigits(code.value()))
        return fieldError("token", "must be six digits");
    return VerifyRequest{std::move(email.value()), std::move(code.value())};
}

Result<RefreshRequest> parseRefreshRequest(std::string_view body)
{
    const auto object = bodyObject(body);
    if (!object.ok())
        return object.error();
    auto token = requiredString(object.value(), "refresh_token"_L1);
    if (!token.ok())
        return token.error();
    if (!isOpaqueToken(token.value()))
        return fieldError("refresh_token", "is not a refresh token");
    return RefreshRequest{std::move(token.value())};
}

Result<IdTokenRequest> parseIdTokenRequest(std::string_view body)
{
    const auto object = bodyObject(body);
    if (!object.ok())
        return object.error();
    const auto provider = requiredString(object.value(), "provider"_L1);
    if (!provider.ok())
        return provider.error();
    // Only the provider "google" is accepted.
    if (provider.value() != "google")
        return fieldError("provider", "names a provider this server does not support");
    auto idToken = requiredString(object.value(), "id_token"_L1);
    if (!idToken.ok())
        return idToken.error();
    if (!isCompactJwt(idToken.value()))
        return fieldError("id_token", "is not a JWT");
    // Sent by the client alongside, not needed to check the ID token; still only accepted in its own form.
    const QJsonValue accessToken = object.value().value("access_token"_L1);
    // access_token may be absent or null. Otherwise it must be a string of bearer-token form, and
    // it is not kept in the result.
    if (!accessToken.isUndefined() && !accessToken.isNull() &&
        !(accessToken.isString() && isBearerToken(json::toStdString(accessToken.toString()))))
        return fieldError("access_token", "is not an access token");
    return IdTokenRequest{std::move(idToken.value())};
}

} // namespace quillmere::server::auth
