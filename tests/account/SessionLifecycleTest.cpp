// What happens to a session after sign-in, against the real server (or a peer that fails on
// purpose): sign-out, renewal of a restored session that is about to expire, a refresh token the
// server no longer accepts, renewals that fail on the way, and the access token's time limit.

#include "support/AccountFixture.h"
#include "support/AccountPrinters.h"
#include "support/EventLoop.h"
#include "support/SilentServer.h"

#include "support/QtPrinters.h"

using namespace quillmere::account;
using namespace quillmere::testing;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class SessionLifecycle : public AccountFixture {
protected:
    // Stores the session as a previous run would have left it, 20 s before its token expires.
    AuthSession storeExpiringSoon(const AuthSession &session)
    {
        AuthSession nearlyOver = session;
        nearlyOver.expiresAt = clock.now().addSecs(20);
        storeSession(nearlyOver);
        return nearlyOver;
    }
};

bool hasEvent(const AccountRun &run, AuthChangeEvent event)
{
    return std::any_of(run.events.cbegin(), run.events.cend(), [event](const auto &e) { return e.first == event; });
}

TEST_F(SessionLifecycle, SignOutEndsTheSessionHereAndOnTheServer)
{
    launch();
    const std::optional<AuthSession> session = signIn(u"ada@example.com"_s);
    ASSERT_TRUE(session);
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return storedSession().has_value(); }));

    signOut();
    EXPECT_FALSE(run().service.currentSession());
    EXPECT_FALSE(run().service.isSignedIn());
    EXPECT_EQ(run().events.last().first, AuthChangeEvent::signedOut);
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return !storedSession(); }));
    EXPECT_EQ(accessToken(), QString());
    EXPECT_EQ(server.userStatus(session->accessToken), 401);
    EXPECT_EQ(server.refreshStatus(session->refreshToken), 400);
    EXPECT_FALSE(launch().service.currentSession());
}

TEST_F(SessionLifecycle, SignOutWithTheServerGoneStillSignsOut)
{
    launch();
    ASSERT_TRUE(signIn(u"ada@example.com"_s));
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return storedSession().has_value(); }));
    ASSERT_EQ(server.stop(), 0);

    signOut();
    EXPECT_FALSE(run().service.currentSession());
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return !storedSession(); }));
    EXPECT_FALSE(launch().service.currentSession());
}

TEST_F(SessionLifecycle, ARestoredSessionAboutToExpireCountsOnlyOnceRenewed)
{
    launch();
    const std::optional<AuthSession> session = signIn(u"ada@example.com"_s);
    ASSERT_TRUE(session);
    endRun();
    const AuthSession nearlyOver = storeExpiringSoon(*session);

    AccountRun &next = launch();
    EXPECT_EQ(next.events[0].second, nearlyOver);
    QCoreApplication::processEvents();
    EXPECT_FALSE(next.service.currentSession());

    clock.advance(0ms); // the renewal is due at once
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return next.service.currentSession().has_value(); }));
    const AuthSession renewed = *next.service.currentSession();
    EXPECT_EQ(next.events.last().first, AuthChangeEvent::tokenRefreshed);
    EXPECT_NE(renewed.refreshToken, session->refreshToken); // the server rotates it on every renewal
    EXPECT_GT(renewed.expiresAt, clock.now().addSecs(3000));
    EXPECT_EQ(renewed.user, session->user);
    EXPECT_EQ(server.userStatus(renewed.accessToken), 200);
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return storedSession() == renewed; }));
}

TEST_F(SessionLifecycle, ARefreshTokenTheServerRefusesEndsTheSession)
{
    launch();
    const std::optional<AuthSession> session = signIn(u"ada@example.com"_s);
    ASSERT_TRUE(session);
    signOut(); // the server forgets the session
    storeExpiringSoon(*session);

    AccountRun &next = launch();
    clock.advance(0ms);
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return hasEvent(next, AuthChangeEvent::signedOut); }));
    EXPECT_FALSE(next.service.currentSession());
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return !storedSession(); }));
    EXPECT_FALSE(hasEvent(next, AuthChangeEvent::tokenRefreshed));
}

TEST_F(SessionLifecycle, RenewalsThatFailOnTheWayAreRetriedLaterAndKeepTheSession)
{
    launch();
    const std::optional<AuthSession> session = signIn(u"ada@example.com"_s);
    ASSERT_TRUE(session);
    endRun();
    const AuthSession nearlyOver = storeExpiringSoon(*session);

    SilentServer dropping(SilentServer::Mode::dropConnection);
    AccountRun &next = launch(testConfig(QUrl(u"http://127.0.0.1:%1"_s.arg(dropping.port()))));
    // currentSession waits for the renewal it starts or joins, so its answer marks each attempt's end.
    const auto attempt = [&] {
        return await<AuthBackend::SessionOutcome>(
            [&](QObject *context, auto done) { next.client.currentSession(context, done); });
    };

    // (The network layer may itself try a dropped connection twice: count attempts as "more connections".)
    std::optional<AuthBackend::SessionOutcome> outcome = attempt();
    ASSERT_TRUE(outcome);
    int connections = dropping.connections();
    EXPECT_GE(connections, 1);
    // Not renewed, but still good for a few seconds: the client keeps using it.
    ASSERT_TRUE(std::holds_alternative<AuthSession>(*outcome));
    EXPECT_EQ(std::get<AuthSession>(*outcome), nearlyOver);

    // Tried again after the first delay, then after twice that.
    for (const auto delay : {AuthClient::firstRetryDelay, 2 * AuthClient::firstRetryDelay}) {
        clock.advance(delay);
        outcome = attempt();
        EXPECT_GT(dropping.connections(), connections);
        connections = dropping.connections();
        ASSERT_TRUE(outcome && std::holds_alternative<AuthSession>(*outcome));
    }

    // Once it has expired, a failed renewal leaves nothing to hand out.
    clock.advance(4 * AuthClient::firstRetryDelay);
    outcome = attempt();
    EXPECT_GT(dropping.connections(), connections);
    ASSERT_TRUE(outcome && std::holds_alternative<ServiceError>(*outcome));
    EXPECT_EQ(std::get<ServiceError>(*outcome).kind, ServiceError::Kind::network);

    EXPECT_FALSE(hasEvent(next, AuthChangeEvent::signedOut));
    EXPECT_EQ(storedSession(), nearlyOver);
}

TEST_F(SessionLifecycle, AccessTokenGivesNothingAfterFiveSecondsWhenTheServerDoesNotAnswer)
{
    launch();
    const std::optional<AuthSession> session = signIn(u"ada@example.com"_s);
    ASSERT_TRUE(session);
    endRun();
    AuthSession expired = *session;
    expired.expiresAt = clock.now().addSecs(-60);
    storeSession(expired);

    SilentServer silent(SilentServer::Mode::neverAnswer);
    AccountRun &next = launch(testConfig(QUrl(u"http://127.0.0.1:%1"_s.arg(silent.port()))));
    std::optional<QString> token;
    QObject context;
    next.service.accessToken(&context, [&](const QString &value) { token = value; });
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return silent.connections() > 0; }));

    clock.advance(4999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(token);
    clock.advance(1ms);
    ASSERT_TRUE(token);
    EXPECT_TRUE(token->isNull());
}

TEST_F(SessionLifecycle, NobodySignedInGivesNoAccessTokenAtOnce)
{
    launch();
    // No clock time passes.
    const std::optional<QString> token = accessToken();
    ASSERT_TRUE(token);
    EXPECT_TRUE(token->isNull());
}

} // namespace
