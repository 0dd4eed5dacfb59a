/*
 * Tests access and refresh tokens end to end. It covers refresh rotation, how reuse of a replaced
 * refresh token ends a session, concurrent renewals, token lifetimes, sign-out scopes and forged
 * access tokens. accessWorks checks each access token both over HTTP and through
 * AuthService::accountOf, and fails the test if the two disagree.
 */
#include "AuthFixture.h"
#include "TestSigningKey.h"

#include "auth/AccessTokenCodec.h"

#include <QJsonDocument>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;
namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

class SessionTest : public AuthFixture {
protected:
    // Every session test starts the server with the fixture's base settings.
    void SetUp() override { start(); }

    bool accessWorks(const QJsonObject &session)
    {
        const std::string token = str(session["access_token"_L1]);
        const auto answer = getUser(token);
        const bool byHttp = answer && answer->status == 200;
        // The verifier is asked in-process; its user id must match the session's user.
        const auto userId = server().service().accountOf(token);
        const bool byVerifier = userId.has_value();
        if (userId) {
            EXPECT_EQ(*userId, str(session["user"_L1].toObject()["id"_L1]));
        }
        EXPECT_EQ(byHttp, byVerifier) << "/auth/v1/user and accountOf disagree";
        return byHttp;
    }
};

TEST_F(SessionTest, RefreshHandsOutANewPairAndTheOldRefreshTokenNoLongerWorks)
{
    const QJsonObject first = signIn("lin@example.com");
    // Five seconds on the manual clock, so the renewed pair has a later issue time.
    clock().advance(5s);
    const auto renewed = refresh(str(first["refresh_token"_L1]));
    ASSERT_TRUE(renewed);
    ASSERT_EQ(renewed->status, 200) << renewed->body;
    const QJsonObject second = jsonOf(renewed);
    EXPECT_NE(second["refresh_token"_L1], first["refresh_token"_L1]);
    EXPECT_NE(second["access_token"_L1], first["access_token"_L1]);
    // expires_at moves by exactly the 5 s that passed, so it is counted from the time of renewal.
    EXPECT_EQ(second["expires_at"_L1].toInteger(), first["expires_at"_L1].toInteger() + 5);
    EXPECT_EQ(second["user"_L1].toObject()["id"_L1], first["user"_L1].toObject()["id"_L1]);
    EXPECT_TRUE(accessWorks(second));

    // The newest refresh token is itself renewable.
    const auto third = refresh(str(second["refresh_token"_L1]));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->status, 200);
}

TEST_F(SessionTest, ReusingAReplacedRefreshTokenEndsThatSessionOnly)
{
    // Two sessions for one user. The first is refreshed, which replaces its refresh token.
    const QJsonObject stolen = signIn("lin@example.com");
    const QJsonObject otherDevice = signIn("lin@example.com");
    const auto renewed = refresh(str(stolen["refresh_token"_L1]));
    ASSERT_TRUE(renewed && renewed->status == 200);
    const QJsonObject current = jsonOf(renewed);

    // Presenting the replaced token again is refused.
    EXPECT_TRUE(isErrorAnswer(refresh(str(stolen["refresh_token"_L1])), 400));

    // The whole family is gone: the newest refresh token and its access token too.
    EXPECT_TRUE(isErrorAnswer(refresh(str(current["refresh_token"_L1])), 400));
    // The refusal ended the whole session, including the pair issued by the renewal.
    EXPECT_FALSE(accessWorks(current));
    // The user's other session is untouched.
    EXPECT_TRUE(accessWorks(otherDevice));
    const auto other = refresh(str(otherDevice["refresh_token"_L1]));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
}

TEST_F(SessionTest, ConcurrentRenewalsWithOneTokenLetExactlyOneThrough)
{
    // Eight threads present one refresh token at once.
    const std::string token = str(signIn("lin@example.com")["refresh_token"_L1]);
    std::atomic<int> renewed = 0;
    std::atomic<int> refused = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i) {
        clients.emplace_back([&] {
            const auto answer = refresh(token);
            if (answer && answer->status == 200)
                ++renewed;
            else if (answer && answer->status == 400)
                ++refused;
        });
    }
    for (std::thread &client : clients)
        client.join();
    // Exactly one renewal succeeds and the other seven get 400. No other outcome counts.
    EXPECT_EQ(renewed.load(), 1);
    EXPECT_EQ(refused.load(), 7);
    // The copies that came late count as reuse: the session is over for the winner too.
    EXPECT_EQ(rowCount("sessions WHERE revoked_at IS NOT NULL"), 1);
}

// The access token still works at 3599 s and fails at 3600 s. The refresh token still renews after
// that, and is refused 30 days after its own renewal.
TEST_F(SessionTest, AccessTokenLastsAnHourAndRefreshTokenThirtyDays)
{
    const QJsonObject session = signIn("lin@example.com");
    clock().advance(3599s);
    EXPECT_TRUE(accessWorks(session));
    clock().advance(1s);
    EXPECT_FALSE(accessWorks(session));

    const auto renewed = refresh(str(session["refresh_token"_L1]));
    ASSERT_TRUE(renewed && renewed->status == 200);
    EXPECT_TRUE(accessWorks(jsonOf(renewed)));

    clock().advance(std::chrono::days(30));
    EXPECT_TRUE(isErrorAnswer(refresh(str(jsonOf(renewed)["refresh_token"_L1])), 400));
}

TEST_F(SessionTest, GlobalSignOutEndsEverySessionButNotALaterSignIn)
{
    const QJsonObject laptop = signIn("lin@example.com");
    const QJsonObject desktop = signIn("lin@example.com");
    // A global sign-out made with the laptop's token must also end the desktop session.
    const auto out = server().client()->Post("/auth/v1/logout?scope=global",
                                             {{"Authorization", "Bearer " + str(laptop["access_token"_L1])}}, "",
                                             "application/json");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 204);

    for (const QJsonObject &session : {laptop, desktop}) {
        EXPECT_FALSE(accessWorks(session));
        // After sign-out, /auth/v1/user answers 401, while refresh answers 400.
        EXPECT_TRUE(isErrorAnswer(getUser(str(session["access_token"_L1])), 401));
        EXPECT_TRUE(isErrorAnswer(refresh(str(session["refresh_token"_L1])), 400));
    }
    // Same instant as the sign-out: a new sign-in must still count.
    EXPECT_TRUE(accessWorks(signIn("lin@example.com")));
}

// Which of two sessions survive a sign-out from the first.
struct ScopeCase {
    const char *scope;
    // Whether the session that signed out still works afterwards.
    bool firstSurvives;
    // Whether the user's other session still works afterwards.
    bool secondSurvives;
};

void PrintTo(const ScopeCase &scope, std::ostream *out)
{
    *out << scope.scope;
}

class SignOutScopeTest : public SessionTest, public ::testing::WithParamInterface<ScopeCase> {};

// The first session signs out with the given scope; each session's survival is then checked.
TEST_P(SignOutScopeTest, EndsTheSessionsTheScopeNames)
{
    const QJsonObject first = signIn("lin@example.com");
    const QJsonObject second = signIn("lin@example.com");
    const auto out =
        server().client()->Post((std::string("/auth/v1/logout?scope=") + GetParam().scope).c_str(),
                                {{"Authorization", "Bearer " + str(first["access_token"_L1])}}, "", "application/json");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 204);
    EXPECT_EQ(accessWorks(first), GetParam().firstSurvives);
    EXPECT_EQ(accessWorks(second), GetParam().secondSurvives);
}

// "global" ends both sessions, "local" ends only the first, and "others" ends only the second.
INSTANTIATE_TEST_SUITE_P(Scopes, SignOutScopeTest,
                         ::testing::Values(ScopeCase{"global", false, false}, ScopeCase{"local", false, true},
                                           ScopeCase{"others", true, false}),
                         [](const auto &p) { return std::string(p.param.scope); });

// Tokens that must not pass for a signed-in user's, built from a real one.
struct ForgeryCase {
    const char *name;
    // Builds the forged token from the real token, from its decoded claims, or from neither.
    std::function<std::string(const std::string &realToken, const AccessClaims &claims)> forge;
};

void PrintTo(const ForgeryCase &forgery, std::ostream *out)
{
    *out << forgery.name;
}

// Returns the dot-separated part at index. For "a.b.c" with index 1, start becomes 2 and the
// substring up to the next dot is "b". The last part runs to the end of the string.
std::string segment(const std::string &token, int index)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = token.find('.', start) + 1;
    return token.substr(start, token.find('.', start) - start);
}

std::string encodedJson(const QJsonObject &object)
{
    return base64Url(QJsonDocument(object).toJson(QJsonDocument::Compact)).toStdString();
}

// Base64url-decodes a part. A part that is not JSON gives an empty object.
QJsonObject decodedJson(const std::string &part)
{
    return QJsonDocument::fromJson(
               QByteArray::fromBase64(QByteArray::fromStdString(part), QByteArray::Base64UrlEncoding))
        .object();
}

class ForgedAccessTokenTest : public SessionTest, public ::testing::WithParamInterface<ForgeryCase> {};

TEST_P(ForgedAccessTokenTest, IsRefusedByUserAndByTheVerifier)
{
    const QJsonObject session = signIn("lin@example.com");
    const std::string real = str(session["access_token"_L1]);
    // The claims are read back from the real token's payload, for the cases that re-sign them or
    // move their expiry.
    const QJsonObject payload = decodedJson(segment(real, 1));
    const AccessClaims claims{str(payload["sub"_L1]), str(payload["email"_L1]), str(payload["sid"_L1]),
                              payload["iat"_L1].toInteger(), payload["exp"_L1].toInteger()};
    const std::string forged = GetParam().forge(real, claims);

    // Every forgery must be refused in both places: 401 over HTTP and no account from the
    // verifier.
    EXPECT_TRUE(isErrorAnswer(getUser(forged), 401));
    EXPECT_FALSE(server().service().accountOf(forged).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Forgeries, ForgedAccessTokenTest,
    ::testing::Values(
        ForgeryCase{"otherSecret",
                    [](const std::string &, const AccessClaims &claims) {
                        // The same claims, signed with a different 32-byte secret.
                        return AccessTokenCodec(std::string(32, 'x')).sign(claims);
                    }},
        ForgeryCase{
            "algorithmNone",
            [](const std::string &real, const AccessClaims &) {
                // Header says alg "none"; the real payload is kept and the signature is left
                // empty.
                return encodedJson({{"alg"_L1, "none"_L1}, {"typ"_L1, "JWT"_L1}}) + '.' + segment(real, 1) + '.';
            }},
        ForgeryCase{"otherUserInPayload",
                    [](const std::string &real, const AccessClaims &) {
                        QJsonObject payload = decodedJson(segment(real, 1));
                        // The subject is swapped while the original header and signature are kept.
                        payload["sub"_L1] = "00000000-0000-4000-8000-000000000000"_L1;
                        return segment(real, 0) + '.' + encodedJson(payload) + '.' + segment(real, 2);
                    }},
        ForgeryCase{"laterExpiryInPayload",
                    [](const std::string &real, const AccessClaims &claims) {
                        QJsonObject payload = decodedJson(segment(real, 1));
                        // exp is pushed a day later; the old signature no longer matches the
                        // payload.
                        payload["exp"_L1] = static_cast<double>(claims.expiresAt + 86400);
                        return segment(real, 0) + '.' + encodedJson(payload) + '.' + segment(real, 2);
                    }},
        ForgeryCase{"truncatedSignature",
                    [](const std::string &real, const AccessClaims &) { return real.substr(0, real.size() - 4); }},
        ForgeryCase{"publicKey", [](const std::string &, const AccessClaims &) { return std::string(testApiKey); }},
        ForgeryCase{"empty", [](const std::string &, const AccessClaims &) { return std::string(); }}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
} // namespace quillmere::testing
