/*
 * Converts a session between the auth service's JSON and AuthSession, rejecting any answer whose
 * tokens, token type, expiry or user cannot be used.
 */
#include "AuthSession.h"

#include <algorithm>
#include <cmath>

namespace quillmere::account {

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxTokenLength = 8192;
// Seconds either way of 1970 (some 3,000 years): beyond it a time is nonsense, and would not fit
// the integer milliseconds it becomes.
constexpr double kMaxSeconds = 1e11;

// A number of seconds, or none when it is missing or out of any sensible range.
std::optional<double> secondsField(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // The negated comparison also rejects NaN, and isDouble rejects strings and missing keys.
    if (!value.isDouble() || !(std::abs(value.toDouble()) <= kMaxSeconds))
        return std::nullopt;
    return value.toDouble();
}

} // namespace

bool AuthSession::isUsableToken(const QString &token)
{
    // A usable token has 1 to 8192 characters, each printable ASCII other than space.
    return !token.isEmpty() && token.size() <= kMaxTokenLength &&
           std::all_of(token.cbegin(), token.cend(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
}

std::optional<AuthSession> AuthSession::fromJson(const QJsonObject &object, const QDateTime &now)
{
    AuthSession session;
    session.accessToken = object.value("access_token"_L1).toString();
    session.refreshToken = object.value("refresh_token"_L1).toString();
    if (!isUsableToken(session.accessToken) || !isUsableToken(session.refreshToken))
        return std::nullopt;
    // An absent or empty token_type keeps the member's default, which must still equal bearer in
    // some letter case.
    if (const QString type = object.value("token_type"_L1).toString(); !type.isEmpty())
        session.tokenType = type;
    if (session.tokenType.compare("bearer"_L1, Qt::CaseInsensitive) != 0)
        return std::nullopt;

    const std::optional<double> expiresIn = secondsField(object, "expires_in"_L1);
    const std::optional<double> expiresAt = secondsField(object, "expires_at"_L1);
    // expires_at wins when both fields are given. For example, expires_in 3600 alone gives now
    // plus one hour, and expiresIn is 0 when only expires_at is present.
    if (!expiresAt && !expiresIn)
        return std::nullopt;
    session.expiresIn = expiresIn ? static_cast<qint64>(*expiresIn) : 0;
    // Seconds are rounded to whole milliseconds, so 12.3456 s becomes 12346 ms.
    session.expiresAt = expiresAt ? QDateTime::fromMSecsSinceEpoch(std::llround(*expiresAt * 1000.0), Qt::UTC)
                                  : now.toUTC().addSecs(session.expiresIn);

    const std::optional<AuthUser> user = AuthUser::fromJson(object.value("user"_L1).toObject());
    if (!user)
        return std::nullopt;
    session.user = *user;
    return session;
}

QJsonObject AuthSession::toJson() const
{
    // expires_at is written as fractional seconds, the form fromJson reads back.
    return QJsonObject{
        {"access_token"_L1, accessToken},
        {"token_type"_L1, tokenType},
        {"expires_in"_L1, static_cast<double>(expiresIn)},
        {"expires_at"_L1, static_cast<double>(expiresAt.toMSecsSinceEpoch()) / 1000.0},
        {"refresh_token"_L1, refreshToken},
        {"user"_L1, user.toJson()},
    };
}

} // namespace quillmere::account
