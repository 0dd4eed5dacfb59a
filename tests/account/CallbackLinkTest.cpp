// Sign-in links that reach the application as quillmere://auth-callback URLs: one carrying a
// real session signs in; anything malformed, and a well-formed link with a token the server does
// not recognise, is refused as invalid without touching the current state.

#include "support/AccountFixture.h"
#include "support/AccountPrinters.h"
#include "support/EventLoop.h"

#include "support/QtPrinters.h"

#include <QJsonObject>
#include <QUrlQuery>

using namespace quillmere::account;
using namespace quillmere::testing;
using namespace Qt::StringLiterals;

namespace {

// Each test starts from a running application that is signed out, plus a real server session in
// m_session that the links are built from.
class CallbackLink : public AccountFixture {
protected:
    void SetUp() override
    {
        launch();
        // The session comes from the server directly, without going through the application, so
        // the application only learns of it through the link under test.
        m_session = server.signInDirectly(u"grace@example.com"_s);
        // Every link below reuses this access token, so setup stops here when the server gave
        // none.
        ASSERT_FALSE(m_session.value(u"access_token"_s).toString().isEmpty());
    }

    // The fields a sign-in link carries for the server's session, in the server's order.
    [[nodiscard]] QList<std::pair<QString, QString>> fields() const
    {
        // expires_in and expires_at are written as decimal integers; if either is absent from the
        // server's JSON, toInteger yields 0 and the field reads "0".
        return {{u"access_token"_s, m_session.value(u"access_token"_s).toString()},
                {u"refresh_token"_s, m_session.value(u"refresh_token"_s).toString()},
                {u"expires_in"_s, QString::number(m_session.value(u"expires_in"_s).toInteger())},
                {u"expires_at"_s, QString::number(m_session.value(u"expires_at"_s).toInteger())},
                {u"token_type"_s, u"bearer"_s}};
    }

    // Builds base + "#" + key=value pairs joined by "&". Only values are percent-encoded, so "a b"
    // becomes "a%20b" and CR LF becomes "%0D%0A". Field order and duplicate keys are kept exactly
    // as given.
    static QUrl link(const QList<std::pair<QString, QString>> &fields,
                     const QString &base = u"quillmere://auth-callback"_s)
    {
        QStringList parts;
        for (const auto &[key, value] : fields)
            parts << key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
        return QUrl(base + u'#' + parts.join(u'&'), QUrl::StrictMode);
    }

    // Runs handleAuthCallback through the event loop until it answers. The tests' ASSERT_TRUE on
    // the optional fails when no answer comes.
    std::optional<AuthResult> handle(const QUrl &url)
    {
        return await<AuthResult>(
            [&](QObject *context, auto done) { run().service.handleAuthCallback(url, context, done); });
    }

    QJsonObject m_session;
};

TEST_F(CallbackLink, ALinkWithARealSessionSignsIn)
{
    // The link carries the session in its fragment, in the server's field order.
    const std::optional<AuthResult> result = handle(link(fields()));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->kind(), AuthResult::Kind::signedIn)
        << (result->failure() ? result->failure()->description().toStdString() : "");
    const AuthSession session = *result->session();
    EXPECT_EQ(session.accessToken, m_session.value(u"access_token"_s).toString());
    EXPECT_EQ(session.refreshToken, m_session.value(u"refresh_token"_s).toString());
    // Only the absolute expiry is compared, in whole seconds since the epoch.
    EXPECT_EQ(session.expiresAt.toSecsSinceEpoch(), m_session.value(u"expires_at"_s).toInteger());
    // The user comes from the server, not from the link.
    EXPECT_EQ(session.user.email, u"grace@example.com"_s);
    EXPECT_EQ(session.user.id, m_session.value(u"user"_s).toObject().value(u"id"_s).toString());
    // The service's state, its last change event and the stored copy must all agree with the
    // returned session.
    EXPECT_EQ(run().service.currentSession(), session);
    EXPECT_EQ(run().events.last().first, AuthChangeEvent::signedIn);
    // Storing is polled rather than checked once, so a store that lands after the answer still
    // passes.
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return storedSession() == session; }));
}

TEST_F(CallbackLink, AnythingElseIsAnInvalidLink)
{
    using Fields = QList<std::pair<QString, QString>>;
    // Sets the value of every field whose key matches. An unknown key leaves the list unchanged.
    const auto replaced = [this](const QString &key, const QString &value) {
        Fields changed = fields();
        for (auto &field : changed) {
            if (field.first == key)
                field.second = value;
        }
        return changed;
    };
    // Drops every field whose key is listed, however often it appears.
    const auto without = [this](const QStringList &keys) {
        Fields kept = fields();
        kept.removeIf([&](const auto &field) { return keys.contains(field.first); });
        return kept;
    };
    // Well-formed, signed by nobody: one character of the signature changed (not the last, whose low
    // bits are padding).
    QString forged = fields()[0].second;
    // Swapping 'A' and 'B', or turning any other character into 'A', always changes exactly one
    // character. The URL stays well-formed, so only the server can tell the token apart.
    QChar &changed = forged[forged.size() - 5];
    changed = changed == u'A' ? u'B' : u'A';

    struct Case {
        const char *name;
        QUrl url;
    };
    // Every case after the first two differs from the valid link in one respect only, so each
    // refusal can be traced to that respect.
    const QList<Case> cases{
        {"no fragment", QUrl(u"quillmere://auth-callback"_s)},
        {"the server's answer for an expired link",
         QUrl(u"quillmere://auth-callback#error=access_denied&error_code=otp_expired&error_description="
              "Sign-in%20link%20is%20invalid%20or%20has%20expired"_s)},
        {"an error beside a session", link(fields() + Fields{{u"error"_s, u"server_error"_s}})},
        {"another host", link(fields(), u"quillmere://elsewhere"_s)},
        {"another scheme", link(fields(), u"https://auth-callback"_s)},
        {"no access token", link(without({u"access_token"_s}))},
        {"no refresh token", link(without({u"refresh_token"_s}))},
        {"no expiry at all", link(without({u"expires_in"_s, u"expires_at"_s}))},
        {"an expiry that is no number", link(replaced(u"expires_in"_s, u"soon"_s))},
        {"another token type", link(replaced(u"token_type"_s, u"mac"_s))},
        {"the access token twice", link(fields() + Fields{{u"access_token"_s, u"other"_s}})},
        {"a header smuggled into the token",
         link(replaced(u"access_token"_s, fields()[0].second + u"\r\nX-Evil: 1"_s))},
        {"a token the server never issued", link(replaced(u"access_token"_s, forged))},
    };
    // All cases run against the same service. None may sign in, so no case can leave state behind
    // that affects the next one.
    for (const Case &c : cases) {
        const std::optional<AuthResult> result = handle(c.url);
        ASSERT_TRUE(result) << c.name;
        ASSERT_TRUE(result->failure()) << c.name;
        EXPECT_EQ(result->failure()->authError(), AuthError::invalidCallbackURL) << c.name;
        EXPECT_FALSE(run().service.currentSession()) << c.name;
    }
    // One event, the initial session from launch, shows that no refused link emitted a change
    // event.
    EXPECT_EQ(run().events.size(), 1); // the initial session only
    EXPECT_FALSE(storedSession());
}

} // namespace
