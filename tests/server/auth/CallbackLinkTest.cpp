/*
 * Follows the sign-in link from a code e-mail the way a browser would, with no apikey header, and
 * checks the redirect back to the app's callback URL. freshLinkPath requests a code, pulls the
 * link out of the mail and cuts it down to a path on the local server. fragmentOf parses the
 * Location fragment as a query string. The dead-link cases spend, expire, supersede or alter the
 * link before opening it, and expect an access_denied redirect with no new session. The
 * redirect-target cases check which redirect_to values are accepted, and that refusing a target
 * leaves the link still usable.
 */
#include "AuthFixture.h"

#include <QUrl>
#include <QUrlQuery>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;
namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

class CallbackLinkTest : public AuthFixture {
protected:
    void SetUp() override { start(); }

    // The link from a fresh code e-mail, as a path on this server.
    std::string freshLinkPath(const std::string &email)
    {
        (void)requestCode(email);
        // lastMail holds the message that requestCode just read from the outbox.
        const std::string link = linkIn(lastMail());
        EXPECT_FALSE(link.empty());
        // Keeps everything from "/auth/v1/" onward and drops the scheme and host, so the test
        // client's own host is used. If the marker were missing, find would give npos and substr
        // would throw std::out_of_range.
        return link.substr(link.find("/auth/v1/"));
    }

    // Opened the way a browser opens it: no apikey header.
    httplib::Result open(const std::string &path) { return server().client(false)->Get(path.c_str()); }

    // The fields of the fragment the answer redirects to.
    static QUrlQuery fragmentOf(const httplib::Result &answer)
    {
        return QUrlQuery(QUrl(QString::fromStdString(answer->get_header_value("Location"))).fragment());
    }
};

TEST_F(CallbackLinkTest, SignsInAndRedirectsToTheAppWithTheSession)
{
    const auto answer = open(freshLinkPath("ada@example.com"));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 302) << answer->body;
    const std::string location = answer->get_header_value("Location");
    ASSERT_TRUE(location.starts_with("quillmere://auth-callback#")) << location;

    const QUrlQuery fragment = fragmentOf(answer);
    EXPECT_EQ(fragment.queryItemValue(u"token_type"_s), u"bearer"_s);
    EXPECT_EQ(fragment.queryItemValue(u"expires_in"_s), u"3600"_s);
    // The clock has not moved, so expires_at is startMs / 1000 seconds plus the 3600-second
    // lifetime.
    EXPECT_EQ(fragment.queryItemValue(u"expires_at"_s).toLongLong(), ManualClock::startMs / 1000 + 3600);
    // The fragment's tokens are real only if the access token fetches the user and the refresh
    // token renews the session.
    const auto current = getUser(fragment.queryItemValue(u"access_token"_s).toStdString());
    ASSERT_TRUE(current);
    ASSERT_EQ(current->status, 200);
    EXPECT_EQ(str(jsonOf(current)["email"_L1]), "ada@example.com");
    const auto renewed = refresh(fragment.queryItemValue(u"refresh_token"_s).toStdString());
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->status, 200);
}

TEST_F(CallbackLinkTest, HeadRequestOfALinkCheckerDoesNotUseItUp)
{
    const std::string path = freshLinkPath("ada@example.com");
    // A HEAD request arrives first. The later GET must still sign in, so a HEAD request must not
    // count as a use of the link.
    const auto peek = server().client(false)->Head(path.c_str());
    ASSERT_TRUE(peek);
    const auto answer = open(path);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(fragmentOf(answer).hasQueryItem(u"access_token"_s)) << answer->get_header_value("Location");
}

// Ways a link dies; each still redirects to the app, with an error instead of a session.
enum class Death { UsedOnce, Expired, CodeUsedInstead, ReplacedByNewerCode, Tampered };

// Tampered breaks out of the switch, so every path ends in a return.
std::string deathName(Death death)
{
    switch (death) {
    case Death::UsedOnce:
        return "usedOnce";
    case Death::Expired:
        return "expired";
    case Death::CodeUsedInstead:
        return "codeUsedInstead";
    case Death::ReplacedByNewerCode:
        return "replacedByNewerCode";
    case Death::Tampered:
        break;
    }
    return "tampered";
}

void PrintTo(Death death, std::ostream *out)
{
    *out << deathName(death);
}

class DeadLinkTest : public CallbackLinkTest, public ::testing::WithParamInterface<Death> {};

TEST_P(DeadLinkTest, RedirectsWithAnErrorAndNoSession)
{
    std::string path = freshLinkPath("ada@example.com");
    const std::string code = codeIn(lastMail());
    // Each arm kills the same fresh link in a different way before it is opened below.
    switch (GetParam()) {
    case Death::UsedOnce:
        ASSERT_EQ(open(path)->status, 302);
        break;
    case Death::Expired:
        // Ten minutes is exactly the code lifetime; EmailCodeTest shows that 600 seconds is
        // already too late.
        clock().advance(10min);
        break;
    case Death::CodeUsedInstead:
        // The e-mail's code and link are one credential: using either ends both.
        ASSERT_EQ(
            post("/auth/v1/verify", R"({"type":"email","email":"ada@example.com","token":")" + code + "\"}")->status,
            200);
        break;
    case Death::ReplacedByNewerCode:
        (void)requestCode("ada@example.com");
        break;
    case Death::Tampered:
        // Swaps the last character between 'A' and 'B', so the path changes whatever that
        // character was.
        path.back() = path.back() == 'A' ? 'B' : 'A';
        break;
    }
    // Counted after the switch, because UsedOnce and CodeUsedInstead each create a session
    // themselves; opening the dead link must add none.
    const long long sessions = rowCount("sessions");

    const auto answer = open(path);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 302);
    const QUrlQuery fragment = fragmentOf(answer);
    EXPECT_FALSE(fragment.hasQueryItem(u"access_token"_s));
    EXPECT_EQ(fragment.queryItemValue(u"error"_s), u"access_denied"_s);
    EXPECT_EQ(rowCount("sessions"), sessions);
}

INSTANTIATE_TEST_SUITE_P(Links, DeadLinkTest,
                         ::testing::Values(Death::UsedOnce, Death::Expired, Death::CodeUsedInstead,
                                           Death::ReplacedByNewerCode, Death::Tampered),
                         [](const auto &p) { return deathName(p.param); });

// Redirect targets: only the allow-listed one, compared by scheme, host and path.
struct TargetCase {
    const char *name;
    const char *redirectTo; // percent-encoded as it would appear in the link
    // True when the link should redirect with a session; false when a 400 with no Location is
    // expected.
    bool allowed;
};

void PrintTo(const TargetCase &target, std::ostream *out)
{
    *out << target.redirectTo;
}

class RedirectTargetTest : public CallbackLinkTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(RedirectTargetTest, RedirectsOnlyToAnAllowedTarget)
{
    // The link already has a query (token=...), so the target is appended with '&'.
    const std::string path = freshLinkPath("ada@example.com") + "&redirect_to=" + GetParam().redirectTo;
    const auto answer = open(path);
    ASSERT_TRUE(answer);
    if (GetParam().allowed) {
        ASSERT_EQ(answer->status, 302);
        EXPECT_TRUE(fragmentOf(answer).hasQueryItem(u"access_token"_s));
        return;
    }
    EXPECT_TRUE(isErrorAnswer(answer, 400));
    EXPECT_FALSE(answer->has_header("Location"));
    // Refusing the target leaves the link usable with the right one.
    const auto retry = open(path.substr(0, path.find("&redirect_to=")));
    ASSERT_TRUE(retry);
    EXPECT_TRUE(fragmentOf(retry).hasQueryItem(u"access_token"_s));
}

// The scheme and host may differ in case. A different host, an extra path, user info, a fragment,
// a scheme-relative target, a javascript: target or a second redirect_to is refused.
INSTANTIATE_TEST_SUITE_P(
    Targets, RedirectTargetTest,
    ::testing::Values(TargetCase{"appCallback", "quillmere%3A%2F%2Fauth-callback", true},
                      TargetCase{"appCallbackOtherCase", "QUILLMERE%3A%2F%2FAuth-Callback", true},
                      TargetCase{"otherSite", "https%3A%2F%2Fevil.example%2F", false},
                      TargetCase{"longerHost", "quillmere%3A%2F%2Fauth-callback.evil.example", false},
                      TargetCase{"otherPath", "quillmere%3A%2F%2Fauth-callback%2Fsteal", false},
                      TargetCase{"userInfo", "quillmere%3A%2F%2Fevil%40auth-callback", false},
                      TargetCase{"ownFragment", "quillmere%3A%2F%2Fauth-callback%23x", false},
                      TargetCase{"backslash", "quillmere%3A%2F%2Fauth-callback%5C%40evil.example", false},
                      TargetCase{"schemeRelative", "%2F%2Fevil.example", false},
                      TargetCase{"script", "javascript%3Aalert(1)", false},
                      TargetCase{"given twice",
                                 "quillmere%3A%2F%2Fauth-callback&redirect_to=https%3A%2F%2Fevil.example", false}),
    [](const auto &p) {
        // gtest names may not contain spaces, so "given twice" becomes "giventwice".
        std::string name = p.param.name;
        std::erase(name, ' ');
        return name;
    });

} // namespace
} // namespace quillmere::testing
