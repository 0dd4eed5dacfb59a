#pragma once

#include "AuthUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace quillmere::account {

// A signed-in session of the hosted backend: what the auth service answers and what we keep
// in the keychain between runs, in the same JSON form.
struct AuthSession {
    QString accessToken;
    QString tokenType = QStringLiteral("bearer");
    qint64 expiresIn = 0; // seconds the access token was issued for
    QDateTime expiresAt;  // UTC
    QString refreshToken;
    AuthUser user;

    // Null when a required field is missing or a token could not travel safely in a header.
    // `now` dates a session that gives only expires_in.
    [[nodiscard]] static std::optional<AuthSession> fromJson(const QJsonObject &object, const QDateTime &now);
    [[nodiscard]] QJsonObject toJson() const;

    // Tokens go into HTTP headers and form bodies: visible ASCII only, of a sane length.
    [[nodiscard]] static bool isUsableToken(const QString &token);

    friend bool operator==(const AuthSession &, const AuthSession &) = default;
};

} // namespace quillmere::account
