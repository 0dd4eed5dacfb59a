#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace quillmere::account {

// The session a sign-in link hands to the application:
// quillmere://auth-callback#access_token=…&refresh_token=…&expires_in=…&expires_at=…&token_type=bearer
// It carries no user: the access token has to be shown to the auth service before it is believed.
struct CallbackUrl {
    QString accessToken;
    QString refreshToken;
    qint64 expiresIn = 0;
    QDateTime expiresAt;

    // Null for any other URL, an error answer, a missing or repeated field, a token type other
    // than bearer, or a token that could not travel safely. `now` dates a link with expires_in only.
    [[nodiscard]] static std::optional<CallbackUrl> parse(const QUrl &url, const QDateTime &now);
};

} // namespace quillmere::account
