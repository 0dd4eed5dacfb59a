// The account service's own rules, with a scripted backend client: what reaches the backend,
// what is refused before it, how the published session follows the backend's events, and the
// time limit on the access token.

#include "support/AccountRun.h"
#include "support/EventLoop.h"
#include "support/ScriptedAuthBackend.h"

#include "account/AuthService.h"
#include "account/GoogleSignInClient.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/RecordingUrlOpener.h"

#include "support/AccountPrinters.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quillmere::account;
using namespace quillmere::testing;
using namespace std::chrono_literals;
using quillmere::platform::ManualClock;
using quillmere::platform::RecordingUrlOpener;

namespace {

// Builds a real AuthService over a scripted backend, a manual clock and a recording URL opener.
// Members are initialised in declaration order, so google and service must stay declared after the
// objects they take; moving them up would hand them unconstructed members.
class AuthServiceRules : public ::testing::Test {
protected:
    // The default client id leaves Google sign-in configured. AuthServiceWithoutGoogle passes an
    // empty string instead.
    explicit AuthServiceRules(const QString &googleClientId = QStringLiteral("1234-test.apps.googleusercontent.com"))
        : config(testConfig(QUrl(QStringLiteral("http://127.0.0.1:9")), googleClientId)),
          google(opener, network, clock), service(backend, google, config, clock)
    {
    }

    [[nodiscard]] AuthSession session(const QString &email, std::chrono::seconds lifetime = 3600s) const
    {
        AuthSession made;
        made.accessToken = QStringLiteral("access-") + email;
        made.refreshToken = QStringLiteral("refresh-") + email;
        made.expiresIn = lifetime.count();
        made.expiresAt = clock.now().addSecs(lifetime.count());
        made.user = {QStringLiteral("id-") + email, email, {}};
        return made;
    }

    // Wraps the callback form in await<AuthResult>, so a test reads the answer as an optional
    // value.
    std::optional<AuthResult> sendEmailCode(const QString &email)
    {
        return await<AuthResult>([&](QObject *context, auto done) { service.sendEmailCode(email, context, done); });
    }
    std::optional<AuthResult> verifyEmailCode(const QString &email, const QString &code)
    {
        return await<AuthResult>(
            [&](QObject *context, auto done) { service.verifyEmailCode(email, code, context, done); });
    }

    ManualClock clock{QDateTime::currentDateTimeUtc()};
    quillmere::backend::APIConfig config;
    ScriptedAuthBackend backend;
    RecordingUrlOpener opener;
    QNetworkAccessManager network;
    GoogleSignInClient google;
    AuthService service;
};

// Empty both when no result came and when the result is not a failure.
std::optional<AuthError> authErrorOf(const std::optional<AuthResult> &result)
{
    if (!result || !result->failure())
        return std::nullopt;
    return result->failure()->authError();
}

// Constructing the service starts the backend client, which is the only call recorded. No session
// exists before the backend reports one.
TEST_F(AuthServiceRules, StartsTheBackendClientOnce)
{
    EXPECT_EQ(backend.calls, QStringList{QStringLiteral("start")});
    EXPECT_FALSE(service.currentSession());
}

TEST_F(AuthServiceRules, SendEmailCodeTrimsTheAddressAndRefusesImplausibleOnesWithoutAsking)
{
    struct Case {
        QString typed;
        QString sent; // empty: refused before the backend
    };
    const QList<Case> cases{
        {QStringLiteral(" ada@example.com\n"), QStringLiteral("ada@example.com")},
        {QStringLiteral("\t\u00A0ada@example.com\r\n "), QStringLiteral("ada@example.com")},
        {QStringLiteral("a@b.c"), QStringLiteral("a@b.c")},
        {QStringLiteral(" a@b.\n"), {}}, // four characters once trimmed
        {QStringLiteral("ada.example.com"), {}},
        {QStringLiteral("ada@home@example.com"), {}},
        {QString(243, u'x') + QStringLiteral("@example.com"), {}},
        {QStringLiteral("  \n"), {}},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so each check sees only the calls that case made, and not the
        // constructor's "start".
        backend.calls.clear();
        const std::optional<AuthResult> result = sendEmailCode(c.typed);
        ASSERT_TRUE(result) << c.typed.toStdString();
        if (c.sent.isEmpty()) {
            EXPECT_EQ(authErrorOf(result), AuthError::invalidEmail) << c.typed.toStdString();
            // Every refused form gets the same message.
            EXPECT_EQ(result->failure()->description(), QStringLiteral("That email address doesn't look right."));
            EXPECT_TRUE(backend.calls.isEmpty()) << c.typed.toStdString();
        } else {
            EXPECT_EQ(result->kind(), AuthResult::Kind::codeSent) << c.typed.toStdString();
            EXPECT_EQ(result->email(), c.sent);
            // The backend receives the trimmed address, not the typed one.
            EXPECT_EQ(backend.calls, QStringList{QStringLiteral("sendEmailCode ") + c.sent});
        }
    }
}

// The backend's own message reaches the user as the description, and the failure keeps the service
// error.
TEST_F(AuthServiceRules, SendEmailCodeReportsTheBackendsError)
{
    backend.sendError = ServiceError{ServiceError::Kind::refused, 429, QStringLiteral("over_request_rate_limit"),
                                     QStringLiteral("Too many code requests; try again later")};
    const std::optional<AuthResult> result = sendEmailCode(QStringLiteral("ada@example.com"));
    ASSERT_TRUE(result && result->failure());
    ASSERT_TRUE(result->failure()->serviceError());
    EXPECT_EQ(result->failure()->description(), QStringLiteral("Too many code requests; try again later"));
}

// Spaces, hyphens and any whitespace are stripped. Any character with a numeric value counts as
// one digit, even one made of two UTF-16 units or one like ½ that is not a decimal digit. Exactly
// six must remain, so five or seven are refused, as are letters, underscores, and input that is
// only hyphens or empty.
TEST_F(AuthServiceRules, VerifyEmailCodeSendsTheCleanCodeOrRefusesItWithoutAsking)
{
    struct Case {
        QString typed;
        QString sent; // empty: refused before the backend
    };
    const QList<Case> cases{
        {QStringLiteral("123456"), QStringLiteral("123456")},
        {QStringLiteral("123 456"), QStringLiteral("123456")},
        {QStringLiteral("123-456"), QStringLiteral("123456")},
        {QStringLiteral(" 1 2-3\t4\u00A05 6\n"), QStringLiteral("123456")},
        {QStringLiteral("--123456--"), QStringLiteral("123456")},
        // Numeric beyond ASCII: Arabic-Indic digits, digits outside the BMP (two units each),
        // and characters with a numeric value that are not decimal digits.
        {QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666"),
         QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666")},
        {QStringLiteral("\U0001D7CF\U0001D7D0\U0001D7D1 \U0001D7D2\U0001D7D3\U0001D7D4"),
         QStringLiteral("\U0001D7CF\U0001D7D0\U0001D7D1\U0001D7D2\U0001D7D3\U0001D7D4")},
        {QStringLiteral("12345\u00BD"), QStringLiteral("12345\u00BD")},
        {QStringLiteral("12345"), {}},
        {QStringLiteral("1234567"), {}},
        {QStringLiteral("12a456"), {}},
        {QStringLiteral("123_456"), {}},
        {QStringLiteral("------"), {}},
        {QString(), {}},
    };
    for (const Case &c : cases) {
        backend.calls.clear();
        // The address is typed with whitespace; the expected call shows it reaches the backend
        // trimmed.
        const std::optional<AuthResult> result = verifyEmailCode(QStringLiteral(" ada@example.com\n"), c.typed);
        ASSERT_TRUE(result) << c.typed.toStdString();
        if (c.sent.isEmpty()) {
            EXPECT_EQ(authErrorOf(result), AuthError::invalidOTPCode) << c.typed.toStdString();
            EXPECT_EQ(result->failure()->description(),
                      QStringLiteral("Enter the 6-digit code from the email we sent you."));
            EXPECT_TRUE(backend.calls.isEmpty()) << c.typed.toStdString();
        } else {
            EXPECT_EQ(backend.calls, QStringList{QStringLiteral("verifyEmailCode ada@example.com ") + c.sent})
                << c.typed.toStdString();
        }
    }
}

// Of the three answers the backend can give, only a session signs in. A user without a session
// fails with the code message, and a refusal passes its own message through.
TEST_F(AuthServiceRules, VerificationAnswersDecideTheResult)
{
    const AuthSession ada = session(QStringLiteral("ada@example.com"));
    const ServiceError refused{ServiceError::Kind::refused, 403, QStringLiteral("otp_invalid"),
                               QStringLiteral("The code is invalid or has expired")};
    struct Case {
        const char *name;
        AuthBackend::VerifyOutcome answer;
        AuthResult::Kind kind;
        QString description;
    };
    const QList<Case> cases{
        {"a session signs in", ada, AuthResult::Kind::signedIn, {}},
        {"a user without a session is no sign-in", ada.user, AuthResult::Kind::failed,
         QStringLiteral("Enter the 6-digit code from the email we sent you.")},
        {"the backend's refusal comes through", refused, AuthResult::Kind::failed, refused.message},
    };
    for (const Case &c : cases) {
        // Signing out first keeps a sign-in from an earlier case out of this one.
        backend.report(AuthChangeEvent::signedOut, std::nullopt);
        backend.verifyAnswer = c.answer;
        const std::optional<AuthResult> result =
            verifyEmailCode(QStringLiteral("ada@example.com"), QStringLiteral("123456"));
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->kind(), c.kind) << c.name;
        if (c.kind == AuthResult::Kind::signedIn) {
            EXPECT_EQ(result->session(), ada);
            EXPECT_EQ(service.currentSession(), ada);
            EXPECT_TRUE(service.isSignedIn());
            EXPECT_EQ(service.signedInEmail(), QStringLiteral("ada@example.com"));
        } else {
            EXPECT_EQ(result->failure()->description(), c.description) << c.name;
            EXPECT_FALSE(service.currentSession()) << c.name;
        }
    }
}

// The limit is inclusive: with exactly 30 s left the session is kept, and with 29 s left it is
// dropped. An expired session is dropped as well.
TEST_F(AuthServiceRules, InitialSessionIsKeptOnlyWhenItLastsThirtySecondsMore)
{
    struct Case {
        const char *name;
        std::optional<std::chrono::seconds> lifetime; // null: no session restored
        bool kept;
    };
    const QList<Case> cases{
        {"none stored", std::nullopt, false}, {"expired", -10s, false}, {"29 s left", 29s, false},
        {"exactly 30 s left", 30s, true},     {"31 s left", 31s, true}, {"an hour left", 3600s, true},
    };
    for (const Case &c : cases) {
        backend.report(AuthChangeEvent::signedOut, std::nullopt);
        const std::optional<AuthSession> restored =
            c.lifetime ? std::optional(session(QStringLiteral("ada@example.com"), *c.lifetime)) : std::nullopt;
        backend.report(AuthChangeEvent::initialSession, restored);
        EXPECT_EQ(service.currentSession(), c.kept ? restored : std::nullopt) << c.name;
    }
}

// signedIn, tokenRefreshed and userUpdated replace the session with the one they carry;
// tokenRefreshed without one clears it. signedOut always clears. The other events leave the
// session as it was.
TEST_F(AuthServiceRules, LaterEventsReplaceClearOrLeaveTheSession)
{
    const AuthSession ada = session(QStringLiteral("ada@example.com"));
    const AuthSession renewed = session(QStringLiteral("ada@example.com"), 7200s);
    struct Case {
        AuthChangeEvent event;
        std::optional<AuthSession> carried;
        std::optional<AuthSession> expected;
    };
    const QList<Case> cases{
        {AuthChangeEvent::signedIn, renewed, renewed},
        {AuthChangeEvent::tokenRefreshed, renewed, renewed},
        {AuthChangeEvent::userUpdated, renewed, renewed},
        {AuthChangeEvent::tokenRefreshed, std::nullopt, std::nullopt},
        {AuthChangeEvent::signedOut, renewed, std::nullopt},
        {AuthChangeEvent::passwordRecovery, renewed, ada},
        {AuthChangeEvent::userDeleted, std::nullopt, ada},
        {AuthChangeEvent::mfaChallengeVerified, renewed, ada},
    };
    for (const Case &c : cases) {
        backend.report(AuthChangeEvent::initialSession, ada);
        ASSERT_EQ(service.currentSession(), ada);
        // Created after the initial session, so it counts only the event under test.
        QSignalSpy changed(&service, &AuthService::currentSessionChanged);
        backend.report(c.event, c.carried);
        EXPECT_EQ(service.currentSession(), c.expected) << static_cast<int>(c.event);
        // The signal fires once exactly when the session changes. A renewed session compares
        // unequal to ada because its expiry differs, though its tokens match.
        EXPECT_EQ(changed.count(), c.expected == ada ? 0 : 1) << static_cast<int>(c.event);
    }
}

// Shows that the service ignores backend events arriving re-entrantly while it publishes a new
// session.
TEST_F(AuthServiceRules, EventsDuringTheFinalisationOfASignInAreIgnored)
{
    const AuthSession ada = session(QStringLiteral("ada@example.com"));
    const AuthSession stale = session(QStringLiteral("stale@example.com"));
    backend.verifyAnswer = ada;
    // An observer whose reaction makes the backend report a sign-in while the new session is
    // being published.
    bool reported = false;
    QObject::connect(&service, &AuthService::currentSessionChanged, &backend, [&] {
        // The flag makes the observer report only once. The report after the sign-in triggers it
        // again, but it stays quiet then.
        if (!std::exchange(reported, true))
            backend.report(AuthChangeEvent::signedIn, stale);
    });
    const std::optional<AuthResult> result =
        verifyEmailCode(QStringLiteral("ada@example.com"), QStringLiteral("123456"));
    ASSERT_TRUE(result && result->session());
    EXPECT_TRUE(reported);
    // The stale sign-in reported mid-publication did not replace the verified session.
    EXPECT_EQ(service.currentSession(), ada);

    // Once it is over, events count again.
    backend.report(AuthChangeEvent::signedIn, stale);
    EXPECT_EQ(service.currentSession(), stale);
}

// Any failure of a callback link maps to invalidCallbackURL with one fixed message, whatever the
// backend said. The same link then succeeds once the backend answers with a session, so the failed
// attempt leaves nothing behind.
TEST_F(AuthServiceRules, ACallbackLinkThatFailsIsInvalidWhateverTheBackendSaid)
{
    backend.urlAnswer = ServiceError{ServiceError::Kind::refused, 401, QStringLiteral("invalid_token"),
                                     QStringLiteral("The access token is missing, expired or revoked")};
    const QUrl link(QStringLiteral("quillmere://auth-callback#access_token=a&refresh_token=b&expires_in=3600"));
    auto result =
        await<AuthResult>([&](QObject *context, auto done) { service.handleAuthCallback(link, context, done); });
    EXPECT_EQ(authErrorOf(result), AuthError::invalidCallbackURL);
    EXPECT_EQ(result->failure()->description(), QStringLiteral("Sign-in link is invalid or has expired."));
    EXPECT_FALSE(service.currentSession());

    const AuthSession ada = session(QStringLiteral("ada@example.com"));
    backend.urlAnswer = ada;
    result = await<AuthResult>([&](QObject *context, auto done) { service.handleAuthCallback(link, context, done); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->session(), ada);
    EXPECT_EQ(service.currentSession(), ada);
}

// Signing out clears the local session even when the backend's call fails on the network.
TEST_F(AuthServiceRules, SignOutEmptiesTheSessionEvenWhenTheBackendFails)
{
    backend.report(AuthChangeEvent::initialSession, session(QStringLiteral("ada@example.com")));
    ASSERT_TRUE(service.isSignedIn());
    backend.signOutError = ServiceError{ServiceError::Kind::network, 0, {}, QStringLiteral("Connection refused")};
    bool done = false;
    QObject context;
    service.signOut(&context, [&] { done = true; });
    // Turns events until the callback runs; it fails if that does not happen.
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return done; }));
    EXPECT_FALSE(service.currentSession());
    EXPECT_TRUE(backend.calls.contains(QStringLiteral("signOut")));
}

// With no answer from the backend, the five-second limit on the manual clock decides. Nothing
// arrives at 4999 ms. At 5000 ms a null token arrives directly from clock.advance(), without
// turning the event loop.
TEST_F(AuthServiceRules, AccessTokenGivesUpAfterFiveSecondsWithoutAnAnswer)
{
    backend.currentAnswer.reset();
    std::optional<QString> token;
    QObject context;
    service.accessToken(&context, [&](const QString &value) { token = value; });
    QCoreApplication::processEvents();
    clock.advance(4999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(token);
    clock.advance(1ms);
    ASSERT_TRUE(token);
    // A null QString signals no token, not merely an empty one.
    EXPECT_TRUE(token->isNull());
}

// An answer that does come is delivered without any clock time passing. Moving the clock 10 s
// afterwards proves the time limit sends no second answer. With nobody signed in, the token is
// empty.
TEST_F(AuthServiceRules, AccessTokenAnswersAtOnceAndOnlyOnce)
{
    struct Case {
        const char *name;
        AuthBackend::SessionOutcome answer;
        QString token;
    };
    const QList<Case> cases{
        {"signed in", session(QStringLiteral("ada@example.com")), QStringLiteral("access-ada@example.com")},
        {"nobody signed in", ServiceError{ServiceError::Kind::noSession, 0, {}, QStringLiteral("Nobody is signed in.")},
         QString()},
    };
    for (const Case &c : cases) {
        backend.currentAnswer = c.answer;
        int answers = 0;
        QString token = QStringLiteral("unset");
        QObject context;
        service.accessToken(&context, [&](const QString &value) {
            ++answers;
            token = value;
        });
        // No clock time passes: the answer does not wait for the time limit.
        ASSERT_TRUE(quillmere::testing::runUntil([&] { return answers > 0; })) << c.name;
        EXPECT_EQ(token, c.token) << c.name;
        clock.advance(10s);
        QCoreApplication::processEvents();
        EXPECT_EQ(answers, 1) << c.name;
    }
}

// Same fixture, built with an empty Google client id.
class AuthServiceWithoutGoogle : public AuthServiceRules {
protected:
    AuthServiceWithoutGoogle() : AuthServiceRules(QString()) {}
};

TEST_F(AuthServiceWithoutGoogle, GoogleSignInIsRefusedWithoutShowingAnything)
{
    // The test applies only when the config has no client id even though none was passed.
    if (!config.googleClientId().isEmpty())
        GTEST_SKIP() << "this build has a built-in Google client id";
    const auto result =
        await<AuthResult>([&](QObject *context, auto done) { service.signInWithGoogle(context, done); });
    EXPECT_EQ(authErrorOf(result), AuthError::googleNotConfigured);
    EXPECT_EQ(result->failure()->description(),
              QStringLiteral("Google sign-in isn't available right now. Use Apple or email."));
    EXPECT_TRUE(opener.opened().isEmpty());
    EXPECT_FALSE(google.isSigningIn());
    // The refusal came before any backend call, browser window or sign-in state.
    EXPECT_EQ(backend.calls, QStringList{QStringLiteral("start")});
}

} // namespace
