// Google sign-in as an installed app, against a fake identity provider on loopback, a browser
// that follows its redirects, and the real server verifying the ID token it signs.

#include "support/AccountPrinters.h"
#include "support/AccountRun.h"
#include "support/AccountServer.h"
#include "support/EventLoop.h"
#include "support/FakeBrowser.h"
#include "support/FakeIdentityProvider.h"

#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryKeychain.h"
#include "platform/fake/RecordingUrlOpener.h"

#include "support/QtPrinters.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::account;
using namespace quillmere::testing;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// One client id is given to the identity provider, the server and the application, so the ID
// token's audience matches what the server accepts.
const QString kClientId = u"1234-quillmere-test.apps.googleusercontent.com"_s;

class GoogleSignIn : public ::testing::Test {
protected:
    // The provider's key set is written to a file in the temporary directory, and the server is
    // given that path, so the real server can verify ID tokens the fake provider signs. m_dir and
    // identityProvider are declared first and so already exist at this point.
    GoogleSignIn() : identityProvider(kClientId, u"grace@example.com"_s)
    {
        QFile keys(m_dir.filePath(u"jwks.json"_s));
        // A failed write is recorded without stopping construction, so the tests still run and
        // fail visibly.
        if (!keys.open(QIODevice::WriteOnly) || keys.write(identityProvider.keys()) < 0)
            ADD_FAILURE() << "cannot write the key set";
        keys.close();
        // The server must exist before run, since run's configuration needs the server's URL.
        server = std::make_unique<AccountServer>(AccountServer::Google{kClientId, keys.fileName()});
        run = std::make_unique<AccountRun>(
            testConfig(server->url(), kClientId, identityProvider.authorizationUrl(), identityProvider.tokenUrl()),
            keychain, clock, opener);
        // Startup is checked inside the constructor, so each test begins with a started
        // application.
        EXPECT_TRUE(run->waitForStart());
    }

    // Lets the browser follow every page the application opens.
    void browseWhatIsOpened()
    {
        // Without this, opened URLs are only recorded, and a test must visit them itself.
        opener.onOpen([this](const QUrl &url) { browser.visit(url); });
    }

    // Starts a sign-in; `result` is set when it answers.
    void start()
    {
        // m_context serves as the context object of the asynchronous call. result stays empty
        // until the service answers.
        run->service.signInWithGoogle(&m_context, [this](const AuthResult &answer) { result = answer; });
    }
    [[nodiscard]] bool waitForResult()
    {
        return quillmere::testing::runUntil([this] { return result.has_value(); });
    }

    [[nodiscard]] QUrl redirectUri() const
    {
        // The redirect_uri of the first URL the application opened, fully decoded. If nothing was
        // opened, value(0) gives an empty URL.
        return QUrl(QUrlQuery(opener.opened().value(0)).queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded));
    }

    // Whether something still listens where the browser was sent back to.
    [[nodiscard]] bool redirectListenerAccepts() const
    {
        QTcpSocket socket;
        // Connects to the loopback port the browser was sent back to.
        socket.connectToHost(u"127.0.0.1"_s, static_cast<quint16>(redirectUri().port()));
        const bool settled = quillmere::testing::runUntil(
            [&] { return socket.state() == QAbstractSocket::ConnectedState || socket.error() != -1; });
        // A timeout without either outcome counts as not accepting.
        return settled && socket.state() == QAbstractSocket::ConnectedState;
    }

    QTemporaryDir m_dir;
    FakeIdentityProvider identityProvider;
    std::unique_ptr<AccountServer> server;
    // The clock only moves when a test advances it, which is how the time limit is reached without
    // waiting.
    platform::ManualClock clock{QDateTime::currentDateTimeUtc()};
    platform::MemoryKeychain keychain;
    platform::RecordingUrlOpener opener;
    FakeBrowser browser;
    std::unique_ptr<AccountRun> run;
    QObject m_context;
    std::optional<AuthResult> result;
};

TEST_F(GoogleSignIn, SignsInWithTheIdTokenTheServerAccepts)
{
    browseWhatIsOpened();
    start();
    ASSERT_TRUE(waitForResult());
    ASSERT_EQ(result->kind(), AuthResult::Kind::signedIn)
        << (result->failure() ? result->failure()->description().toStdString() : "");
    EXPECT_EQ(result->session()->user.email, u"grace@example.com"_s);
    EXPECT_EQ(run->service.currentSession(), result->session());
    EXPECT_EQ(server->userStatus(result->session()->accessToken), 200);

    // What the application asked of Google.
    ASSERT_EQ(opener.opened().size(), 1);
    const QList<QUrlQuery> authorizations = identityProvider.authorizationRequests();
    ASSERT_EQ(authorizations.size(), 1);
    const QUrlQuery &asked = authorizations[0];
    // The request is checked for the OpenID scopes, the S256 challenge method, a state of at least
    // 22 characters and a loopback redirect on a real port.
    EXPECT_EQ(asked.queryItemValue(u"scope"_s), u"openid email profile"_s);
    EXPECT_EQ(asked.queryItemValue(u"code_challenge_method"_s), u"S256"_s);
    EXPECT_GE(asked.queryItemValue(u"state"_s).size(), 22);
    EXPECT_EQ(redirectUri().host(), u"127.0.0.1"_s);
    EXPECT_GT(redirectUri().port(), 0);
    // The verifier the code was traded with is the one behind the challenge.
    ASSERT_EQ(identityProvider.tokenRequests().size(), 1);
    const QUrlQuery traded = identityProvider.tokenRequests()[0];
    const QString verifier = traded.queryItemValue(u"code_verifier"_s);
    // 43 characters is the minimum verifier length in the PKCE standard.
    EXPECT_GE(verifier.size(), 43);
    // The challenge check recomputes S256: the SHA-256 of the verifier, base64url-encoded without
    // '=' padding, must equal the code_challenge sent first.
    EXPECT_EQ(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals),
              asked.queryItemValue(u"code_challenge"_s).toLatin1());
    EXPECT_EQ(identityProvider.tokensIssued(), 1);

    // The browser was told it may close, and nothing listens for redirects any more.
    ASSERT_TRUE(browser.waitUntilIdle());
    // A single recorded visit that ends on the loopback port shows the browser followed the
    // provider's redirect within one visit.
    ASSERT_EQ(browser.visits().size(), 1);
    EXPECT_EQ(browser.visits()[0].status, 200);
    EXPECT_EQ(browser.visits()[0].url.port(), redirectUri().port());
    EXPECT_TRUE(browser.visits()[0].page.contains(u"You can close this window"_s));
    // After success the listener is closed, so a connection attempt is refused.
    EXPECT_FALSE(redirectListenerAccepts());
}

TEST_F(GoogleSignIn, ARedirectWithoutTheRightStateIsRefusedAndTheSignInWaitsOn)
{
    start();
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return !opener.opened().isEmpty(); }));

    // One redirect has a wrong state and one has none. Each must get 400, and neither may reach
    // the token endpoint.
    for (const QString &query : {u"code=4/stolen&state=forged"_s, u"code=4/stolen"_s}) {
        QUrl forged = redirectUri();
        forged.setQuery(query);
        browser.visit(forged);
        ASSERT_TRUE(browser.waitUntilIdle());
        EXPECT_EQ(browser.visits().last().status, 400) << query.toStdString();
    }
    // Queued work runs before checking that the refused redirects did not end the sign-in.
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    EXPECT_TRUE(run->google.isSigningIn());
    EXPECT_TRUE(identityProvider.tokenRequests().isEmpty());

    // The genuine authorization URL still completes the same sign-in. The code traded is the
    // provider's own, not the injected one.
    browser.visit(opener.opened()[0]);
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(result->kind(), AuthResult::Kind::signedIn);
    ASSERT_EQ(identityProvider.tokenRequests().size(), 1);
    EXPECT_NE(identityProvider.tokenRequests()[0].queryItemValue(u"code"_s), u"4/stolen"_s);
}

TEST_F(GoogleSignIn, TheUserDecliningIsACancellation)
{
    // With deny, the provider redirects back with a refusal instead of a code, and no token
    // request may follow.
    identityProvider.setDecision(FakeIdentityProvider::Decision::deny);
    browseWhatIsOpened();
    start();
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(result->kind(), AuthResult::Kind::cancelled);
    EXPECT_FALSE(run->service.currentSession());
    EXPECT_TRUE(identityProvider.tokenRequests().isEmpty());
    ASSERT_TRUE(browser.waitUntilIdle());
    EXPECT_TRUE(browser.visits().last().page.contains(u"You can close this window"_s));
    EXPECT_FALSE(redirectListenerAccepts());
}

TEST_F(GoogleSignIn, NoAnswerWithinTheTimeLimitIsACancellation)
{
    start();
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return !opener.opened().isEmpty(); }));
    // One millisecond before the limit, nothing has ended and the listener still accepts.
    clock.advance(GoogleSignInClient::redirectTimeLimit - 1ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    EXPECT_TRUE(redirectListenerAccepts());

    // Reaching the limit exactly is enough to cancel and close the listener.
    clock.advance(1ms);
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(result->kind(), AuthResult::Kind::cancelled);
    EXPECT_FALSE(redirectListenerAccepts());
}

TEST_F(GoogleSignIn, CancellingEndsTheSignInAsCancelled)
{
    start();
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return !opener.opened().isEmpty(); }));
    // Cancelling must answer the pending callback with cancelled, not leave it waiting.
    run->google.cancel();
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(result->kind(), AuthResult::Kind::cancelled);
    EXPECT_FALSE(redirectListenerAccepts());

    // A late browser finds nobody to hand the code to.
    browser.visit(opener.opened()[0]);
    ASSERT_TRUE(browser.waitUntilIdle());
    // The provider still answers with its redirect, but the closed listener cannot take it, so 302
    // is the last status the browser sees.
    EXPECT_EQ(browser.visits().last().status, 302); // the provider's redirect, going nowhere
    EXPECT_TRUE(identityProvider.tokenRequests().isEmpty());
    EXPECT_FALSE(result->kind() == AuthResult::Kind::signedIn || run->service.currentSession());
}

TEST_F(GoogleSignIn, TokensWithoutAnIdTokenAreNoSignIn)
{
    // The provider grants tokens without an ID token. The result is the specific googleNoIDToken
    // error with the user-facing text, not a cancellation.
    identityProvider.setDecision(FakeIdentityProvider::Decision::grantWithoutIdToken);
    browseWhatIsOpened();
    start();
    ASSERT_TRUE(waitForResult());
    ASSERT_TRUE(result->failure());
    EXPECT_EQ(result->failure()->authError(), AuthError::googleNoIDToken);
    EXPECT_EQ(result->failure()->description(), u"Google sign-in didn't return the expected credentials. Try again."_s);
    EXPECT_FALSE(run->service.currentSession());
}

TEST_F(GoogleSignIn, AnIdTokenTheServerRefusesIsAFailureNotACancellation)
{
    // The ID token is signed for another client, so the server rejects it with 400. The rejection
    // is reported as a service failure.
    identityProvider.setAudience(u"someone-else.apps.googleusercontent.com"_s);
    browseWhatIsOpened();
    start();
    ASSERT_TRUE(waitForResult());
    ASSERT_TRUE(result->failure());
    const std::optional<ServiceError> refused = result->failure()->serviceError();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_FALSE(result->failure()->description().isEmpty());
    EXPECT_FALSE(run->service.currentSession());
}

} // namespace
