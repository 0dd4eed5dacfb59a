/*
 * Tests sign-in with an ID token from Google. GoogleFixture writes a JWKS file holding one RSA
 * public key under `kid`, points the settings at that file and at two client ids, and posts tokens
 * to the id_token grant. The parameterised suite builds good and bad tokens from goodHeader and
 * goodClaims. Good tokens must get a session. Bad ones must get a 400 whose text names the fault,
 * and leave no user or session rows. Other tests cover linking to an account made by e-mail code,
 * refusal when no client ids are configured, and caching and refetching keys served over HTTP.
 */
#include "AuthFixture.h"
#include "BackgroundHttpServer.h"
#include "TestSigningKey.h"

#include "auth/Crypto.h"

#include <QFile>
#include <QJsonDocument>

#include <atomic>
#include <functional>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;
namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

// The second of the two ids the fixture configures, so the accepted cases show the server does not
// compare the audience with the first entry only.
constexpr const char *clientId = "1234-test.apps.googleusercontent.com";
// Both goodHeader and the fixture's JWKS file name this key id. A header naming any other id finds
// no key in that file.
const QString kid = u"google-key-1"_s;

// Making RSA keys is slow: one pair for the whole suite.
class GoogleKeys {
public:
    // The static is built on first use and shared by every test, so each pair is generated at most
    // once per run.
    static const TestSigningKey &google()
    {
        static const TestSigningKey key;
        return key;
    }
    // A second pair whose public half is not in the fixture's file, so its signatures must fail
    // there. The URL test later publishes it as the rotated-in key.
    static const TestSigningKey &stranger()
    {
        static const TestSigningKey key;
        return key;
    }
};

QJsonObject goodHeader()
{
    // The server must ask for RS256. The HMAC case below expects "RS256" in the refusal.
    return {{"alg"_L1, "RS256"_L1}, {"kid"_L1, kid}, {"typ"_L1, "JWT"_L1}};
}

QJsonObject goodClaims(std::int64_t now)
{
    // iat is ten seconds ago and exp is 3590 seconds ahead, an hour in total. The mixed-case
    // e-mail lets the tests check that the server stores it lowercased.
    return {{"iss"_L1, "https://accounts.google.com"_L1}, {"aud"_L1, QLatin1StringView(clientId)},
            {"azp"_L1, QLatin1StringView(clientId)},      {"sub"_L1, "110169484474386276334"_L1},
            {"email"_L1, "Alan.Turing@Example.com"_L1},   {"email_verified"_L1, true},
            {"iat"_L1, static_cast<double>(now - 10)},    {"exp"_L1, static_cast<double>(now + 3590)}};
}

// Request body for the id_token grant; the access_token beside the ID token is an opaque dummy.
std::string idTokenBody(const std::string &idToken)
{
    return QJsonDocument(QJsonObject{{"provider"_L1, "google"_L1},
                                     {"id_token"_L1, QString::fromStdString(idToken)},
                                     {"access_token"_L1, "ya29.a0AfH6SMBx-test_token"_L1}})
        .toJson()
        .toStdString();
}

class GoogleFixture : public AuthFixture {
protected:
    void SetUp() override
    {
        // The key file sits in the parent of the data directory, not inside it.
        const QString jwksFile = QString::fromStdString((dataDir().parent_path() / "jwks.json").string());
        QFile file(jwksFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the suite's main key is published, under `kid`.
        file.write(jwksDocument(QJsonArray{GoogleKeys::google().jwk(kid)}));
        file.close();
        AuthSettings settings = baseSettings();
        settings.jwksSource = jwksFile.toStdString();
        // Two allowed client ids, with the tokens' own id last.
        settings.googleClientIds = {"another-client.apps.googleusercontent.com", clientId};
        start(settings);
    }

    // Whole seconds on the fixture's manual clock, the same clock the server reads, so iat and exp
    // line up with the server's "now".
    [[nodiscard]] std::int64_t now() { return toSeconds(clock().now()); }

    httplib::Result signInWithGoogle(const std::string &idToken)
    {
        // Every token test goes through this one route and grant.
        return post("/auth/v1/token?grant_type=id_token", idTokenBody(idToken));
    }
};

// One way to make an ID token, good or bad, and what the server must answer.
struct IdTokenCase {
    // Shown as the test's suffix through the name generator of the instantiation.
    const char *name;
    // Builds the token from the clock's current second, so expiry cases are relative to the
    // server's time.
    std::function<std::string(std::int64_t now)> token;
    const char *refusal; // nullptr: accepted; otherwise a word of the error description
};

// gtest prints a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const IdTokenCase &token, std::ostream *out)
{
    *out << token.name;
}

class GoogleIdTokenTest : public GoogleFixture, public ::testing::WithParamInterface<IdTokenCase> {};

TEST_P(GoogleIdTokenTest, AnswersASessionOnlyForAGoodToken)
{
    // The token is built at the moment of the request, on the fixture's clock.
    const auto answer = signInWithGoogle(GetParam().token(now()));
    ASSERT_TRUE(answer);
    if (!GetParam().refusal) {
        ASSERT_EQ(answer->status, 200) << answer->body;
        // The e-mail comes back lowercased, although goodClaims spells it with capitals.
        const QJsonObject session = jsonOf(answer);
        EXPECT_EQ(str(session["user"_L1].toObject()["email"_L1]), "alan.turing@example.com");
        // The session's access token must also open /auth/v1/user, so a 200 alone is not enough.
        const auto current = getUser(str(session["access_token"_L1]));
        ASSERT_TRUE(current);
        EXPECT_EQ(current->status, 200);
        return;
    }
    // A refusal must also leave both tables empty: no user is created and no session is opened for
    // a rejected token.
    EXPECT_TRUE(isErrorAnswer(answer, 400));
    EXPECT_NE(answer->body.find(GetParam().refusal), std::string::npos) << answer->body;
    EXPECT_EQ(rowCount("users"), 0);
    EXPECT_EQ(rowCount("sessions"), 0);
}

std::string signedWith(const TestSigningKey &key, const QJsonObject &header, const QJsonObject &claims)
{
    return key.sign(header, claims);
}

// A claim set to QJsonValue::Undefined is removed instead of set. For example, "noEmail" drops
// "email" and expects a refusal that mentions "verified".
std::string withClaim(std::int64_t now, QLatin1StringView name, const QJsonValue &value)
{
    QJsonObject claims = goodClaims(now);
    if (value.isUndefined())
        claims.remove(name);
    else
        claims[name] = value;
    return signedWith(GoogleKeys::google(), goodHeader(), claims);
}

INSTANTIATE_TEST_SUITE_P(
    IdTokens, GoogleIdTokenTest,
    ::testing::Values(
        IdTokenCase{"good", [](std::int64_t now) { return withClaim(now, "iss"_L1, "https://accounts.google.com"_L1); },
                    nullptr},
        IdTokenCase{"issuerWithoutScheme",
                    [](std::int64_t now) { return withClaim(now, "iss"_L1, "accounts.google.com"_L1); }, nullptr},
        IdTokenCase{"audienceList",
                    [](std::int64_t now) {
                        // An audience array whose second element is the configured id.
                        return withClaim(now, "aud"_L1, QJsonArray{"someone-else"_L1, QLatin1StringView(clientId)});
                    },
                    nullptr},
        IdTokenCase{"expiredWithinLeeway",
                    [](std::int64_t now) { return withClaim(now, "exp"_L1, static_cast<double>(now - 10)); }, nullptr},
        IdTokenCase{"wrongAudience",
                    [](std::int64_t now) { return withClaim(now, "aud"_L1, "evil.apps.googleusercontent.com"_L1); },
                    "audience"},
        IdTokenCase{"expired",
                    [](std::int64_t now) { return withClaim(now, "exp"_L1, static_cast<double>(now - 120)); },
                    "expired"},
        IdTokenCase{"wrongIssuer",
                    [](std::int64_t now) { return withClaim(now, "iss"_L1, "https://accounts.example.com"_L1); },
                    "issuer"},
        IdTokenCase{"emailNotVerified", [](std::int64_t now) { return withClaim(now, "email_verified"_L1, false); },
                    "verified"},
        IdTokenCase{"noEmail", [](std::int64_t now) { return withClaim(now, "email"_L1, QJsonValue::Undefined); },
                    "verified"},
        IdTokenCase{"badSignature",
                    [](std::int64_t now) { return signedWith(GoogleKeys::stranger(), goodHeader(), goodClaims(now)); },
                    "signature"},
        IdTokenCase{"payloadChangedAfterSigning",
                    [](std::int64_t now) {
                        // A valid token and a token for another e-mail, both signed with the real
                        // key.
                        const std::string good = signedWith(GoogleKeys::google(), goodHeader(), goodClaims(now));
                        QJsonObject claims = goodClaims(now);
                        claims["email"_L1] = "mallory@example.com"_L1;
                        const std::string other = signedWith(GoogleKeys::google(), goodHeader(), claims);
                        // The result splices the good token's header, the other token's payload
                        // and the good token's signature. From "H.P.S" and "H.Q.T", the substrings
                        // cut at the first and last dot give "H.Q.S". The signature is genuine but
                        // covers a different payload.
                        return good.substr(0, good.find('.')) +
                               other.substr(other.find('.'), other.rfind('.') - other.find('.')) +
                               good.substr(good.rfind('.'));
                    },
                    "signature"},
        IdTokenCase{"unknownKeyId",
                    [](std::int64_t now) {
                        // Signed with the published key but naming a key id absent from the JWKS,
                        // so the refusal must say "unknown key".
                        QJsonObject header = goodHeader();
                        header["kid"_L1] = "rotated-away"_L1;
                        return signedWith(GoogleKeys::google(), header, goodClaims(now));
                    },
                    "unknown key"},
        IdTokenCase{"hmacWithThePublicKey",
                    [](std::int64_t now) {
                        // The classic confusion: HS256 keyed with the public key a verifier might hand to HMAC.
                        const QByteArray input =
                            base64Url(QJsonDocument(QJsonObject{{"alg"_L1, "HS256"_L1}, {"kid"_L1, kid}})
                                          .toJson(QJsonDocument::Compact)) +
                            '.' + base64Url(QJsonDocument(goodClaims(now)).toJson(QJsonDocument::Compact));
                        // The JWK of the published key, serialised as JSON, is used as the HMAC
                        // key.
                        const std::string publicKey =
                            QJsonDocument(GoogleKeys::google().jwk(kid)).toJson().toStdString();
                        // The HS256 signature is computed over "header.payload" with that string.
                        // The server must refuse the token and name RS256 as the only accepted
                        // algorithm.
                        return input.toStdString() + '.' +
                               base64Url(QByteArray::fromStdString(crypto::hmacSha256(publicKey, input.toStdString())))
                                   .toStdString();
                    },
                    "RS256"}),
    [](const auto &p) { return std::string(p.param.name); });

// A user first signs in by e-mail code with the lowercase address, then with a Google token
// carrying the capitalised one. Both must map to the same user id, with one row in the users
// table.
TEST_F(GoogleFixture, SignsInTheUserWhoUsedAnEmailCodeBefore)
{
    const QJsonObject byCode = signIn("alan.turing@example.com");
    const auto byGoogle = signInWithGoogle(signedWith(GoogleKeys::google(), goodHeader(), goodClaims(now())));
    ASSERT_TRUE(byGoogle);
    ASSERT_EQ(byGoogle->status, 200) << byGoogle->body;
    EXPECT_EQ(jsonOf(byGoogle)["user"_L1].toObject()["id"_L1], byCode["user"_L1].toObject()["id"_L1]);
    EXPECT_EQ(rowCount("users"), 1);
}

// A bare AuthFixture: no JWKS file and no Google client ids are set up.
class GoogleSettingsTest : public AuthFixture {};

TEST_F(GoogleSettingsTest, SignInIsRefusedWithoutConfiguredClientIds)
{
    // Default settings, with googleClientIds left unset.
    start();
    const auto answer =
        post("/auth/v1/token?grant_type=id_token",
             idTokenBody(GoogleKeys::google().sign(goodHeader(), goodClaims(toSeconds(clock().now())))));
    EXPECT_TRUE(isErrorAnswer(answer, 400));
    EXPECT_EQ(rowCount("users"), 0);
}

// Google's keys fetched over HTTP: cached for the answer's max-age, fetched again early for an unknown key id.
TEST_F(GoogleSettingsTest, KeysFromAUrlAreCachedAndRefetchedForANewKeyId)
{
    // Counts downloads of the key document. The counter is atomic because the handler runs on the
    // key server's own thread.
    std::atomic<int> fetches = 0;
    std::mutex documentMutex;
    // The published document. The handler reads it under documentMutex while the test swaps it in
    // mid-run.
    QByteArray document = jwksDocument(QJsonArray{GoogleKeys::google().jwk(kid)});
    httplib::Server keyServer;
    keyServer.Get("/oauth2/v3/certs", [&](const httplib::Request &, httplib::Response &res) {
        ++fetches;
        const std::lock_guard lock(documentMutex);
        // max-age=600 sets the cache lifetime that the last step of the test runs past.
        res.set_header("Cache-Control", "public, max-age=600, must-revalidate");
        res.set_content(document.toStdString(), "application/json");
    });
    BackgroundHttpServer serving(keyServer);
    serving.start();

    AuthSettings settings = baseSettings();
    // jwksSource takes a URL as well as a file path.
    settings.jwksSource = "http://127.0.0.1:" + std::to_string(serving.port()) + "/oauth2/v3/certs";
    settings.googleClientIds = {clientId};
    start(settings);
    // Returns the HTTP status, or -1 if no answer arrived.
    const auto signInWith = [&](const TestSigningKey &key, const QString &keyId) {
        QJsonObject header = goodHeader();
        header["kid"_L1] = keyId;
        const auto answer = post("/auth/v1/token?grant_type=id_token",
                                 idTokenBody(key.sign(header, goodClaims(toSeconds(clock().now())))));
        return answer ? answer->status : -1;
    };

    EXPECT_EQ(signInWith(GoogleKeys::google(), kid), 200);
    EXPECT_EQ(signInWith(GoogleKeys::google(), kid), 200);
    // Two sign-ins with a known key id share one download.
    EXPECT_EQ(fetches.load(), 1);

    {
        const std::lock_guard lock(documentMutex);
        // Rotation: the document now publishes only the second key, under a new id.
        document = jwksDocument(QJsonArray{GoogleKeys::stranger().jwk(u"google-key-2"_s)});
    }
    // Within a minute of the last download an unknown key id does not cause another one.
    EXPECT_EQ(signInWith(GoogleKeys::stranger(), u"google-key-2"_s), 400);
    // Still one download: the unknown id was refused from the cache.
    EXPECT_EQ(fetches.load(), 1);
    // 61 s after the first download, an unknown key id may trigger a new one.
    clock().advance(61s);
    EXPECT_EQ(signInWith(GoogleKeys::stranger(), u"google-key-2"_s), 200);
    EXPECT_EQ(fetches.load(), 2);
    // The rotated-away key is gone after the new download.
    EXPECT_EQ(signInWith(GoogleKeys::google(), kid), 400);

    // The second download was at 61 s; 601 s later it is past its max-age of 600, so even a known
    // key id causes a third download.
    clock().advance(601s);
    EXPECT_EQ(signInWith(GoogleKeys::stranger(), u"google-key-2"_s), 200);
    EXPECT_EQ(fetches.load(), 3);
}

} // namespace
} // namespace quillmere::testing
