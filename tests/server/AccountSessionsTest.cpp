// The functions accept a signed-in user's access token as well as the public key, and stop
// accepting it at sign-out; accounts and sessions survive a restart of the server.

#include "load/RawConnection.h"
#include "support/QtPrinters.h"
#include "support/server/ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

using namespace quillmere::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// The two tokens read from a successful sign-in response; both are empty when the request failed.
struct Session {
    std::string accessToken;
    std::string refreshToken;
};

class Account {
public:
    explicit Account(int port) : m_client("127.0.0.1", port) {}

    httplib::Result post(const std::string &path, const QJsonObject &body, const std::string &bearer = {})
    {
        // Every request carries the public key in an "apikey" header; a bearer token is added only
        // when one is given.
        httplib::Headers headers{{"apikey", kTestKey}};
        if (!bearer.empty())
            headers.emplace("Authorization", "Bearer " + bearer);
        return m_client.Post(path, headers, QJsonDocument(body).toJson().toStdString(), "application/json");
    }

    // The warm-up request of the writing function: answered at once when the credentials are accepted.
    int useFunctions(const std::string &authorization)
    {
        // Sends only the Authorization header under test, with no apikey, so the status shows
        // whether that header alone is accepted.
        const httplib::Result result = m_client.Post("/functions/v1/rewrite", {{"Authorization", authorization}},
                                                     R"({"prompt":"ping"})", "application/json");
        // -1 stands for no response at all, which matches none of the statuses the tests expect.
        return result ? result->status : -1;
    }

    static Session sessionOf(const httplib::Result &result)
    {
        // Any failure gives an empty Session, which the callers' checks on accessToken turn into a
        // test failure.
        if (!result || result->status != 200)
            return {};
        const QJsonObject session = QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
        return {session.value(u"access_token"_s).toString().toStdString(),
                session.value(u"refresh_token"_s).toString().toStdString()};
    }

private:
    httplib::Client m_client;
};

QString codeFromOutbox(const QString &outbox)
{
    // Exactly one mail must be in the outbox; none or several give an empty code.
    const QStringList mails = QDir(outbox).entryList(QDir::Files);
    if (mails.size() != 1)
        return {};
    QFile mail(outbox + u'/' + mails.first());
    if (!mail.open(QIODevice::ReadOnly))
        return {};
    // The code is the six digits following the sign-in sentence of the mail; no match gives an
    // empty string.
    const QRegularExpressionMatch match =
        QRegularExpression(u"sign in to Quillmere is:\\s+(\\d{6})"_s).match(QString::fromUtf8(mail.readAll()));
    return match.captured(1);
}

TEST(AccountSessions, AUserTokenOpensTheFunctionsUntilSignOutAndSurvivesARestart)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The data directory outlives the first server, so the restart below reads the same stored
    // accounts and signing secret.
    const QStringList arguments{u"--engine"_s, u"offline"_s, u"--data-dir"_s, data.path()};

    Session first;
    {
        ServerProcess server(arguments);
        Account account(server.port());
        // create_user lets the server make the account when it does not exist yet.
        const auto requested =
            account.post("/auth/v1/otp", {{u"email"_s, u"ada@example.com"_s}, {u"create_user"_s, true}});
        ASSERT_TRUE(requested);
        ASSERT_EQ(requested->status, 200) << requested->body;
        const QString code = codeFromOutbox(data.path() + u"/outbox"_s);
        ASSERT_EQ(code.size(), 6);
        first = Account::sessionOf(account.post(
            "/auth/v1/verify", {{u"type"_s, u"email"_s}, {u"email"_s, u"ada@example.com"_s}, {u"token"_s, code}}));
        ASSERT_FALSE(first.accessToken.empty());
        EXPECT_EQ(account.useFunctions("Bearer " + first.accessToken), 200);
        // A token with one extra character must be refused, as must one that was never issued.
        EXPECT_EQ(account.useFunctions("Bearer " + first.accessToken + "x"), 401);
        EXPECT_EQ(account.useFunctions("Bearer not-a-token"), 401);
        // Only in the Bearer scheme.
        EXPECT_EQ(account.useFunctions(first.accessToken), 401);
        EXPECT_EQ(account.useFunctions("Basic " + first.accessToken), 401);
        // Stops the first server and expects exit code 0 before the same data directory is reused.
        EXPECT_EQ(server.stop(), 0);
    }

    ServerProcess restarted(arguments);
    Account account(restarted.port());
    // The signing secret and the session were kept.
    EXPECT_EQ(account.useFunctions("Bearer " + first.accessToken), 200);
    // The refresh token from before the restart still yields a new session.
    const Session renewed = Account::sessionOf(account.post(
        "/auth/v1/token?grant_type=refresh_token", {{u"refresh_token"_s, QString::fromStdString(first.refreshToken)}}));
    ASSERT_FALSE(renewed.accessToken.empty());
    EXPECT_EQ(account.useFunctions("Bearer " + renewed.accessToken), 200);

    // As `curl -X POST` sends it: no body and no Content-Length, which is an empty body at once.
    RawConnection signOut(restarted.port());
    // scope=global, so this sign-out must end every session of the account, the one issued before
    // the restart included.
    ASSERT_TRUE(signOut.send("POST /auth/v1/logout?scope=global HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
                             std::string(kTestKey) + "\r\nAuthorization: Bearer " + renewed.accessToken + "\r\n\r\n"));
    // One second bounds the wait, so a server that waits for a body it will never get fails here
    // instead of hanging the test.
    const std::optional<RawResponse> signedOut = signOut.readResponse(std::chrono::seconds(1));
    ASSERT_TRUE(signedOut) << "no answer within a second";
    EXPECT_EQ(signedOut->status, 204) << signedOut->head << signedOut->body;
    EXPECT_EQ(account.useFunctions("Bearer " + renewed.accessToken), 401);
    EXPECT_EQ(account.useFunctions("Bearer " + first.accessToken), 401);
    // The public key still works for everyone.
    EXPECT_EQ(account.useFunctions("Bearer " + std::string(kTestKey)), 200);
}

// Behind a proxy or from many networks one account is still one client: its open requests are counted wherever
// they come from.
TEST(AccountSessions, ASignedInAccountIsLimitedAcrossAddresses)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // At most one open request per client. The engine script sends one piece and then hang, and
    // the checks below rely on the first request still counting when the second arrives.
    ServerProcess server(ServerProcess::Script{u"delta first\nhang\n"_s},
                         {u"--data-dir"_s, data.path(), u"--max-requests-per-client"_s, u"1"_s});
    Account account(server.port());
    // Only checks that a response came; the session check below shows whether sign-in worked.
    ASSERT_TRUE(account.post("/auth/v1/otp", {{u"email"_s, u"ada@example.com"_s}}));
    const Session session =
        Account::sessionOf(account.post("/auth/v1/verify", {{u"type"_s, u"email"_s},
                                                            {u"email"_s, u"ada@example.com"_s},
                                                            {u"token"_s, codeFromOutbox(data.path() + u"/outbox"_s)}}));
    ASSERT_FALSE(session.accessToken.empty());

    const auto request = [](const std::string &token) {
        return rawRewriteRequest(R"({"prompt":"x","action":"friendly"})", "Bearer " + token);
    };
    // The second argument picks the local source address, so the connections below come from
    // different addresses.
    RawConnection first(server.port(), "127.0.0.2");
    ASSERT_TRUE(first.send(request(session.accessToken)));
    EXPECT_EQ(first.readStatus(), 200);
    RawConnection elsewhere(server.port(), "127.0.0.3");
    ASSERT_TRUE(elsewhere.send(request(session.accessToken)));
    // The same account from another address is refused with 429, because the account's one open
    // request is already counted.
    EXPECT_EQ(elsewhere.readStatus(), 429);
    RawConnection publicKey(server.port(), "127.0.0.3");
    ASSERT_TRUE(publicKey.send(request(kTestKey)));
    // The public key from that same address is counted apart from the account and is still served.
    EXPECT_EQ(publicKey.readStatus(), 200);
}

} // namespace
