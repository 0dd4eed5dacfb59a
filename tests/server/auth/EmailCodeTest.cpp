/*
 * Tests the e-mail one-time-code flow end to end: requesting a code, reading it from the outbox or
 * a fake SMTP server, exchanging it for a session, and the limits on wrong tries, lifetime and
 * request rate. Each test starts its own server, mostly with baseSettings, and some with changed
 * rate limits or SMTP settings. The manual clock stands still until a test advances it, so times
 * and expiry are exact. Results are checked through HTTP answers, mail contents, table row counts
 * and a raw scan of the database files.
 */
#include "AuthFixture.h"
#include "FakeSmtpServer.h"

#include <QDateTime>
#include <QRegularExpression>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;
namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

class EmailCodeTest : public AuthFixture {};

TEST_F(EmailCodeTest, CodeFromTheOutboxSignsInOnceWithAFullSession)
{
    start();
    // Leading spaces, a trailing newline and uppercase letters are sent; the To line checked below
    // expects the address trimmed and lowercased.
    const auto sent = post("/auth/v1/otp", R"({"email":"  Ada.Lovelace@Example.COM\n","create_user":true})");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    EXPECT_EQ(sent->body, "{}");

    ASSERT_EQ(outboxMessages().size(), 1U);
    const std::string message = outboxMessages().front();
    EXPECT_NE(message.find("To: <ada.lovelace@example.com>\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("From: Quillmere <no-reply@localhost>\r\n"), std::string::npos);
    EXPECT_NE(message.find("Subject: "), std::string::npos);
    // The expected Date header is built from the manual clock's start, in RFC 2822 format and UTC,
    // so the mail's date must come from the injected clock.
    const QString date = QDateTime::fromMSecsSinceEpoch(ManualClock::startMs, Qt::UTC).toString(Qt::RFC2822Date);
    EXPECT_NE(message.find("Date: " + date.toStdString() + "\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("valid for 10 minutes"), std::string::npos);
    EXPECT_FALSE(linkIn(message).empty()) << message;
    const std::string code = codeIn(message);
    ASSERT_EQ(code.size(), 6U) << message;

    const auto verified = post("/auth/v1/verify", verifyBody("ada.lovelace@example.com", code));
    ASSERT_TRUE(verified);
    ASSERT_EQ(verified->status, 200) << verified->body;
    const QJsonObject session = jsonOf(verified);
    EXPECT_FALSE(str(session["access_token"_L1]).empty());
    EXPECT_EQ(str(session["token_type"_L1]), "bearer");
    EXPECT_EQ(session["expires_in"_L1].toInteger(), 3600);
    EXPECT_EQ(session["expires_at"_L1].toInteger(), ManualClock::startMs / 1000 + 3600);
    // The refresh token must be exactly 43 characters long.
    EXPECT_EQ(str(session["refresh_token"_L1]).size(), 43U);
    const QJsonObject user = session["user"_L1].toObject();
    // UUID version 4 form: '4' as the first hex digit of the third group and 8, 9, a or b as the
    // first of the fourth.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
            .match(user["id"_L1].toString())
            .hasMatch())
        << str(user["id"_L1]);
    EXPECT_EQ(str(user["email"_L1]), "ada.lovelace@example.com");
    EXPECT_TRUE(user["user_metadata"_L1].isObject());

    const auto current = getUser(str(session["access_token"_L1]));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->status, 200);
    EXPECT_EQ(jsonOf(current)["id"_L1], user["id"_L1]);
    EXPECT_EQ(jsonOf(current)["email"_L1], user["email"_L1]);

    // A used code is dead.
    EXPECT_TRUE(isErrorAnswer(post("/auth/v1/verify", verifyBody("ada.lovelace@example.com", code)), 403));
    // Stored as hashes only.
    EXPECT_FALSE(databaseContains(code));
    // The six characters of "token=" are skipped, leaving the link's token value to search for.
    EXPECT_FALSE(databaseContains(linkIn(message).substr(linkIn(message).find("token=") + 6)));
    EXPECT_FALSE(databaseContains(str(session["refresh_token"_L1])));
}

TEST_F(EmailCodeTest, CodeOfOneAddressDoesNotSignInAnother)
{
    start();
    // requestCode creates each address's user, which is why two users exist at the end.
    const std::string code = requestCode("first@example.com");
    (void)requestCode("second@example.com");
    // The first address's code fails both for another existing address and for an address with no
    // user.
    EXPECT_TRUE(isErrorAnswer(post("/auth/v1/verify", verifyBody("second@example.com", code)), 403));
    EXPECT_TRUE(isErrorAnswer(post("/auth/v1/verify", verifyBody("nobody@example.com", code)), 403));
    EXPECT_EQ(rowCount("users"), 2);
}

// How a code fares after some wrong tries and some time.
struct CodeLife {
    const char *name;
    int wrongTries;
    std::chrono::seconds elapsed;
    bool accepted;
};

void PrintTo(const CodeLife &life, std::ostream *out)
{
    *out << life.name;
}

class CodeLifeTest : public AuthFixture, public ::testing::WithParamInterface<CodeLife> {};

TEST_P(CodeLifeTest, RightCodeAfterWrongTriesAndTime)
{
    start();
    const std::string code = requestCode("grace@example.com");
    // wrongCode keeps six digits, so each try reaches the code check and is refused with 403.
    for (int i = 0; i < GetParam().wrongTries; ++i)
        EXPECT_TRUE(isErrorAnswer(post("/auth/v1/verify", verifyBody("grace@example.com", wrongCode(code))), 403));
    clock().advance(GetParam().elapsed);

    const auto answer = post("/auth/v1/verify", verifyBody("grace@example.com", code));
    if (GetParam().accepted) {
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << answer->body;
    } else {
        EXPECT_TRUE(isErrorAnswer(answer, 403));
        EXPECT_EQ(rowCount("sessions"), 0);
    }
}

// Four wrong tries leave the code usable and a fifth kills it. 599 seconds is accepted and 600 is
// not, so the lifetime ends at exactly ten minutes.
INSTANTIATE_TEST_SUITE_P(Codes, CodeLifeTest,
                         ::testing::Values(CodeLife{"fourWrongTries", 4, 0s, true},
                                           CodeLife{"fiveWrongTries", 5, 0s, false},
                                           CodeLife{"justBeforeTenMinutes", 0, 599s, true},
                                           CodeLife{"afterTenMinutes", 0, 600s, false},
                                           CodeLife{"wrongTriesThenExpired", 2, 601s, false}),
                         [](const auto &p) { return std::string(p.param.name); });

// Which code requests get through when addresses and limits vary.
struct RateCase {
    const char *name;
    RateLimit perAddress;
    RateLimit perClient;
    std::vector<std::string> emails;
    std::vector<int> statuses;
};

void PrintTo(const RateCase &rates, std::ostream *out)
{
    *out << rates.name;
}

class CodeRateLimitTest : public AuthFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(CodeRateLimitTest, RefusesRequestsOverTheLimitWith429)
{
    AuthSettings settings = baseSettings();
    settings.codeRequestsPerAddress = GetParam().perAddress;
    settings.codeRequestsPerClient = GetParam().perClient;
    start(settings);

    // Counts the requests expected to succeed; the outbox must hold exactly that many mails, so a
    // 429 sends none.
    std::size_t sent = 0;
    for (std::size_t i = 0; i < GetParam().emails.size(); ++i) {
        const auto answer = post("/auth/v1/otp", R"({"email":")" + GetParam().emails[i] + "\"}");
        const int expected = GetParam().statuses[i];
        if (expected == 429)
            EXPECT_TRUE(isErrorAnswer(answer, 429)) << "request " << i;
        else
            EXPECT_TRUE(answer && answer->status == expected) << "request " << i;
        sent += expected == 200 ? 1 : 0;
    }
    EXPECT_EQ(outboxMessages().size(), sent);

    // The window slides on: an hour later the same requests are welcome again.
    clock().advance(1h);
    // The last address was refused in both cases, and one hour later the same request must be
    // accepted.
    const auto later = post("/auth/v1/otp", R"({"email":")" + GetParam().emails.back() + "\"}");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->status, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CodeRateLimitTest,
    ::testing::Values(RateCase{"perAddress",
                               {2, std::chrono::hours(1)},
                               {100, std::chrono::hours(1)},
                               {"a@example.com", "a@example.com", "A@Example.com", "b@example.com"},
                               {200, 200, 429, 200}},
                      RateCase{"perClient",
                               {100, std::chrono::hours(1)},
                               {3, std::chrono::hours(1)},
                               {"a@example.com", "b@example.com", "c@example.com", "d@example.com"},
                               {200, 200, 200, 429}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(EmailCodeTest, UnknownAddressWithoutCreateUserGetsTheSameAnswerAndNothingIsStored)
{
    start();
    // An unknown address with create_user false gets the same 200 as a success, while no user is
    // stored and no mail is sent.
    const auto answer = post("/auth/v1/otp", R"({"email":"new@example.com","create_user":false})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(rowCount("users"), 0);
    EXPECT_TRUE(outboxMessages().empty());
}

TEST_F(EmailCodeTest, CodeTravelsOverSmtpWhenAMailServerIsSet)
{
    FakeSmtpServer mailServer;
    AuthSettings settings = baseSettings();
    settings.smtp.host = "127.0.0.1";
    settings.smtp.port = mailServer.port();
    settings.smtp.sender = "sign-in@quillmere.test";
    // The fake server speaks plain SMTP only, so TLS must not be required.
    settings.smtp.requireTls = false;
    start(settings);

    const auto sent = post("/auth/v1/otp", R"({"email":"hopper@example.com"})");
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 200) << sent->body;
    // from and to hold the text after "MAIL FROM:" and "RCPT TO:", angle brackets included.
    const auto received = mailServer.received();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].from, "<sign-in@quillmere.test>");
    EXPECT_EQ(received[0].to, "<hopper@example.com>");
    EXPECT_NE(received[0].message.find("To: <hopper@example.com>\r\n"), std::string::npos);
    // With an SMTP host set, nothing is written to the outbox.
    EXPECT_TRUE(outboxMessages().empty());

    const auto verified = post("/auth/v1/verify", verifyBody("hopper@example.com", codeIn(received[0].message)));
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->status, 200) << verified->body;
}

TEST_F(EmailCodeTest, RefusedMailIsReportedAndItsCodeDoesNotWork)
{
    // Answers every RCPT TO with 550.
    FakeSmtpServer mailServer(/*refuseRecipients=*/true);
    AuthSettings settings = baseSettings();
    settings.smtp.host = "127.0.0.1";
    settings.smtp.port = mailServer.port();
    settings.smtp.requireTls = false;
    start(settings);

    // The delivery failure becomes a 500, and the code is not kept.
    EXPECT_TRUE(isErrorAnswer(post("/auth/v1/otp", R"({"email":"hopper@example.com"})"), 500));
    EXPECT_EQ(rowCount("one_time_codes"), 0);
}

} // namespace
} // namespace quillmere::testing
