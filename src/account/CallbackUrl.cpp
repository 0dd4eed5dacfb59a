/*
 * Turns a sign-in link into a CallbackUrl. The scheme and host are checked, and an error field
 * rejects the link. Each needed field must appear exactly once, and both tokens must pass
 * AuthSession::isUsableToken. The expiry comes from expires_at when given, else from now plus
 * expires_in.
 */
#include "CallbackUrl.h"

#include "AuthSession.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace quillmere::account {

using namespace Qt::StringLiterals;

namespace {

// The value of a field given exactly once; null when absent or repeated.
std::optional<QString> single(const QUrlQuery &fields, const QString &key)
{
    // A field given twice, even with equal values, reads as absent, just like a missing one.
    const QStringList values = fields.allQueryItemValues(key, QUrl::FullyDecoded);
    if (values.size() != 1)
        return std::nullopt;
    return values.first();
}

// Seconds as the link writes them: digits, optionally with a fraction.
std::optional<double> seconds(const std::optional<QString> &text)
{
    static const QRegularExpression form(u"^[0-9]{1,11}(\\.[0-9]{1,9})?$"_s);
    if (!text || !form.match(*text).hasMatch())
        return std::nullopt;
    return text->toDouble();
}

} // namespace

std::optional<CallbackUrl> CallbackUrl::parse(const QUrl &url, const QDateTime &now)
{
    if (!url.isValid() || url.scheme() != "quillmere"_L1 || url.host() != "auth-callback"_L1 || !url.hasFragment())
        return std::nullopt;
    // The session travels in the fragment rather than the query. It is read fully encoded so that
    // QUrlQuery splits on & and = before it decodes each value.
    const QUrlQuery fields(url.fragment(QUrl::FullyEncoded));
    if (fields.hasQueryItem(u"error"_s) || fields.hasQueryItem(u"error_code"_s))
        return std::nullopt;

    const std::optional<QString> accessToken = single(fields, u"access_token"_s);
    const std::optional<QString> refreshToken = single(fields, u"refresh_token"_s);
    const std::optional<QString> tokenType = single(fields, u"token_type"_s);
    if (!accessToken || !refreshToken || !AuthSession::isUsableToken(*accessToken) ||
        !AuthSession::isUsableToken(*refreshToken))
        return std::nullopt;
    if (tokenType && tokenType->compare("bearer"_L1, Qt::CaseInsensitive) != 0)
        return std::nullopt;

    const auto expiresInText = single(fields, u"expires_in"_s);
    const auto expiresAtText = single(fields, u"expires_at"_s);
    const std::optional<double> expiresIn = seconds(expiresInText);
    const std::optional<double> expiresAt = seconds(expiresAtText);
    // A field that is there must be good; at least one of the two must be there.
    if ((expiresInText && !expiresIn) || (expiresAtText && !expiresAt) || (!expiresIn && !expiresAt))
        return std::nullopt;

    // expires_in is 0 when the link gives only expires_at, and any fraction of it is dropped by
    // the cast.
    CallbackUrl callback{*accessToken, *refreshToken, expiresIn ? static_cast<qint64>(*expiresIn) : 0, {}};
    // expires_at takes precedence. For example, expires_at=1700000000.5 becomes that instant plus
    // 500 ms in UTC. With only expires_in=3600, the expiry is one hour after now.
    callback.expiresAt = expiresAt ? QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(*expiresAt * 1000.0), Qt::UTC)
                                   : now.toUTC().addSecs(callback.expiresIn);
    return callback;
}

} // namespace quillmere::account
