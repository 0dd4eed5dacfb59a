// The session as the server writes it and as the keychain keeps it: read back unchanged, dated
// from expires_in when that is all there is, and refused when a field is missing or a token could
// not be sent safely in a header.

#include "account/AuthSession.h"

#include "support/AccountPrinters.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace quillmere::account;
using namespace Qt::StringLiterals;

namespace {

const QDateTime kNow(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);

// What the server answers to a sign-in.
QJsonObject serverSession()
{
    return QJsonDocument::fromJson(R"({"access_token":"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln",
        "token_type":"bearer","expires_in":3600,"expires_at":1772361000,"refresh_token":"r3fr3sh-t0k3n_",
        "user":{"id":"8d0f6c3e-1111-4a4a-9b9b-2c2c2c2c2c2c","email":"ada@example.com",
                "user_metadata":{"name":"Ada"},"created_at":"2026-03-01T09:30:00.000Z"}})")
        .object();
}

TEST(AuthSessionJson, ReadsTheServersSessionAndKeepsItThroughTheKeychainForm)
{
    const std::optional<AuthSession> session = AuthSession::fromJson(serverSession(), kNow);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->accessToken, u"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"_s);
    EXPECT_EQ(session->refreshToken, u"r3fr3sh-t0k3n_"_s);
    EXPECT_EQ(session->expiresAt, QDateTime::fromSecsSinceEpoch(1772361000, Qt::UTC));
    EXPECT_EQ(session->user.id, u"8d0f6c3e-1111-4a4a-9b9b-2c2c2c2c2c2c"_s);
    EXPECT_EQ(session->user.email, u"ada@example.com"_s);
    EXPECT_EQ(session->user.metadata.value(u"name"_s).toString(), u"Ada"_s);

    const QByteArray stored = QJsonDocument(session->toJson()).toJson();
    // Read much later, it is still the same session (expires_at wins over expires_in).
    EXPECT_EQ(AuthSession::fromJson(QJsonDocument::fromJson(stored).object(), kNow.addDays(20)), session);
}

TEST(AuthSessionJson, DatesASessionThatGivesOnlyItsLifetime)
{
    QJsonObject object = serverSession();
    object.remove(u"expires_at"_s);
    const std::optional<AuthSession> session = AuthSession::fromJson(object, kNow);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->expiresAt, kNow.addSecs(3600));
}

TEST(AuthSessionJson, RefusesIncompleteOrUnsafeSessions)
{
    const auto with = [](const QString &key, const QJsonValue &value) {
        QJsonObject object = serverSession();
        if (value.isUndefined())
            object.remove(key);
        else
            object.insert(key, value);
        return object;
    };
    QJsonObject noExpiry = with(u"expires_at"_s, QJsonValue::Undefined);
    noExpiry.remove(u"expires_in"_s);
    // Found by fuzzing: such numbers do not fit the milliseconds they become.
    QJsonObject endlessExpiry = with(u"expires_at"_s, 1e88);
    endlessExpiry.insert(u"expires_in"_s, -1e300);
    struct Case {
        const char *name;
        QJsonObject object;
    };
    const QList<Case> cases{
        {"no access token", with(u"access_token"_s, QJsonValue::Undefined)},
        {"no refresh token", with(u"refresh_token"_s, QJsonValue::Undefined)},
        {"a token that is no string", with(u"access_token"_s, 42)},
        {"a header smuggled into the token", with(u"access_token"_s, u"abc\r\nX-Evil: 1"_s)},
        {"a space in the refresh token", with(u"refresh_token"_s, u"abc def"_s)},
        {"a non-ASCII token", with(u"access_token"_s, u"t\u00F6ken"_s)},
        {"another token type", with(u"token_type"_s, u"mac"_s)},
        {"no expiry", noExpiry},
        {"an expiry beyond any calendar", endlessExpiry},
        {"no user", with(u"user"_s, QJsonValue::Undefined)},
        {"a user without id", with(u"user"_s, QJsonObject{{u"email"_s, u"ada@example.com"_s}})},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(AuthSession::fromJson(c.object, kNow)) << c.name;
}

} // namespace
