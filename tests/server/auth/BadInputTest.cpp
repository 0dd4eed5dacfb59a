/*
 * Sends the auth server malformed, mistyped, oversized and metacharacter-laden requests, and
 * checks that each one is refused in the error form and leaves no rows, no mail and no broken
 * server behind. Each BadRequest row becomes its own test instance. SetUp starts a fresh server
 * for every instance, so the zero row counts and the empty outbox reflect only that one request.
 * After the refusal, a full e-mail sign-in must still succeed. A second suite checks that each
 * listed API route answers 401 when the apikey header is missing or wrong.
 */
#include "AuthFixture.h"

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;
namespace {

using namespace Qt::Literals::StringLiterals;

// A request that must be refused with a 4xx in the error form, storing nothing.
struct BadRequest {
    // Becomes the instance name through the generator in INSTANTIATE_TEST_SUITE_P, so it must be
    // unique and a valid gtest name.
    const char *name;
    // "GET" selects client->Get; any other value is sent as a POST with the body.
    const char *method;
    std::string target;
    std::string body;
    // When this holds an "apikey" entry, the client is built without the default key, so this
    // header is the only key sent.
    httplib::Headers headers;
    // The exact status that isErrorAnswer must see, usually 400, 413 for oversize bodies and 401
    // for bad bearers or keys.
    int status;
};

// Builds a well-formed otp body in which only the padding field grows: the result is `bytes` x
// characters plus the fixed envelope. The oversize rows use 17 KiB and 64 KiB and expect 413.
std::string padded(std::size_t bytes)
{
    return R"({"email":"a@example.com","padding":")" + std::string(bytes, 'x') + "\"}";
}

// nested(3) gives "[[[]]]". At depth 5000 the JSON is syntactically fine, so only the nesting
// depth can make it fail.
std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

httplib::Headers bearer(const std::string &token)
{
    return {{"Authorization", "Bearer " + token}};
}

// Spliced into every field below. These must fail only the field's own format check and never
// reach storage, which the empty tables then confirm.
const std::string injection = "' OR '1'='1";
const std::string dropTable = "\"; DROP TABLE users; --";

// Called once at instantiation; ValuesIn copies each row into a test parameter.
std::vector<BadRequest> badRequests()
{
    const char *post = "POST";
    const char *get = "GET";
    return {
        // Not JSON, or not an object.
        {"emptyBody", post, "/auth/v1/otp", "", {}, 400},
        {"unclosedObject", post, "/auth/v1/otp", R"({"email":"a@example.com")", {}, 400},
        {"trailingGarbage", post, "/auth/v1/otp", R"({"email":"a@example.com"} x)", {}, 400},
        {"array", post, "/auth/v1/otp", R"(["a@example.com"])", {}, 400},
        {"string", post, "/auth/v1/verify", R"("a@example.com")", {}, 400},
        {"null", post, "/auth/v1/token?grant_type=refresh_token", "null", {}, 400},
        {"invalidUtf8", post, "/auth/v1/otp", "{\"email\":\"a\xff\xfe@example.com\"}", {}, 400},
        {"deepNesting", post, "/auth/v1/otp", nested(5000), {}, 400},
        // Wrong types.
        {"emailNumber", post, "/auth/v1/otp", R"({"email":5})", {}, 400},
        {"emailNull", post, "/auth/v1/otp", R"({"email":null})", {}, 400},
        {"emailList", post, "/auth/v1/otp", R"({"email":["a@example.com"]})", {}, 400},
        {"createUserText", post, "/auth/v1/otp", R"({"email":"a@example.com","create_user":"yes"})", {}, 400},
        {"codeNumber", post, "/auth/v1/verify", R"({"type":"email","email":"a@example.com","token":123456})", {}, 400},
        {"typeMissing", post, "/auth/v1/verify", R"({"email":"a@example.com","token":"123456"})", {}, 400},
        {"typeMagicLink",
         post,
         "/auth/v1/verify",
         R"({"type":"magiclink","email":"a@example.com","token":"123456"})",
         {},
         400},
        {"refreshObject", post, "/auth/v1/token?grant_type=refresh_token", R"({"refresh_token":{}})", {}, 400},
        {"idTokenNumber",
         post,
         "/auth/v1/token?grant_type=id_token",
         R"({"provider":"google","id_token":42})",
         {},
         400},
        {"grantMissing", post, "/auth/v1/token", R"({"refresh_token":"abc"})", {}, 400},
        {"grantPassword", post, "/auth/v1/token?grant_type=password", R"({"email":"a@example.com"})", {}, 400},
        // Too large.
        {"oversizeOtp", post, "/auth/v1/otp", padded(17 * 1024), {}, 413},
        {"oversizeVerify", post, "/auth/v1/verify", padded(64 * 1024), {}, 413},
        {"oversizeToken", post, "/auth/v1/token?grant_type=id_token", padded(17 * 1024), {}, 413},
        // SQL (and header) metacharacters in every field.
        {"otpEmail", post, "/auth/v1/otp", R"({"email":"a@example.com)" + injection + "\"}", {}, 400},
        {"otpEmailDrop", post, "/auth/v1/otp", R"({"email":"a)" + dropTable + R"(@example.com"})", {}, 400},
        {"otpEmailHeaderBreak", post, "/auth/v1/otp", R"({"email":"a@example.com\r\nBcc: b@example.com"})", {}, 400},
        {"otpEmailNul", post, "/auth/v1/otp", R"({"email":"a@example.com\u0000"})", {}, 400},
        {"verifyEmail",
         post,
         "/auth/v1/verify",
         R"({"type":"email","email":"a@example.com)" + injection + R"(","token":"123456"})",
         {},
         400},
        {"verifyToken",
         post,
         "/auth/v1/verify",
         R"({"type":"email","email":"a@example.com","token":"1)" + injection + "\"}",
         {},
         400},
        {"verifyType",
         post,
         "/auth/v1/verify",
         R"({"type":"email)" + injection + R"(","email":"a@example.com","token":"123456"})",
         {},
         400},
        {"refreshToken",
         post,
         "/auth/v1/token?grant_type=refresh_token",
         R"({"refresh_token":"abc)" + injection + "\"}",
         {},
         400},
        {"idToken",
         post,
         "/auth/v1/token?grant_type=id_token",
         R"({"provider":"google","id_token":"a.b.c)" + injection + "\"}",
         {},
         400},
        {"idTokenProvider",
         post,
         "/auth/v1/token?grant_type=id_token",
         R"({"provider":"google)" + dropTable + R"(","id_token":"a.b.c"})",
         {},
         400},
        {"idTokenAccessToken",
         post,
         "/auth/v1/token?grant_type=id_token",
         R"({"provider":"google","id_token":"a.b.c","access_token":"ya29)" + injection + "\"}",
         {},
         400},
        {"grantType", post, "/auth/v1/token?grant_type=refresh_token%27%20--", R"({"refresh_token":"abc"})", {}, 400},
        {"userBearer", get, "/auth/v1/user", "", bearer("x" + injection), 401},
        {"logoutBearer", post, "/auth/v1/logout?scope=global", "", bearer("x" + dropTable), 401},
        {"logoutScope", post, "/auth/v1/logout?scope=global%27%3B--", "", bearer("x"), 400},
        {"apiKey", post, "/auth/v1/otp", R"({"email":"a@example.com"})", {{"apikey", injection}}, 401},
        {"linkToken", get, "/auth/v1/verify-link?token=abc%27%20OR%20%271%27%3D%271", "", {}, 400},
        {"linkRedirect",
         get,
         "/auth/v1/verify-link?token=abc&redirect_to=quillmere%3A%2F%2Fauth-callback%27--",
         "",
         {},
         400},
    };
}

// gtest uses this overload to print a failing parameter, showing method and target instead of raw
// struct bytes.
void PrintTo(const BadRequest &request, std::ostream *out)
{
    *out << request.method << ' ' << request.target;
}

class BadInputTest : public AuthFixture, public ::testing::WithParamInterface<BadRequest> {
protected:
    // Every instance gets its own data directory and server, so one row's refusal cannot affect
    // another's counts.
    void SetUp() override { start(); }
};

TEST_P(BadInputTest, IsRefusedWithAnErrorAndStoresNothing)
{
    const BadRequest &request = GetParam();
    // Requests that test the apikey itself carry their own; all others the right one.
    auto client = server().client(request.headers.count("apikey") == 0);
    // The row's headers go with each call, so for "apikey" rows the wrong key is the only key the
    // server sees.
    const auto answer = std::string(request.method) == "GET"
                            ? client->Get(request.target.c_str(), request.headers)
                            : client->Post(request.target.c_str(), request.headers, request.body, "application/json");
    EXPECT_TRUE(isErrorAnswer(answer, request.status));

    // A refused request may create no user, code, session or refresh token. The table name is
    // streamed so a failure names the table.
    for (const char *table : {"users", "one_time_codes", "sessions", "refresh_tokens"})
        EXPECT_EQ(rowCount(table), 0) << table;
    EXPECT_TRUE(outboxMessages().empty());
    // Still serving, with the schema intact.
    EXPECT_FALSE(str(signIn("after@example.com")["access_token"_L1]).empty());
}

// The name generator returns BadRequest::name as the instance suffix.
INSTANTIATE_TEST_SUITE_P(Requests, BadInputTest, ::testing::ValuesIn(badRequests()),
                         [](const auto &p) { return std::string(p.param.name); });

// Every route but the browser's link wants the public key.
class ApiKeyTest : public AuthFixture, public ::testing::WithParamInterface<std::pair<const char *, const char *>> {
protected:
    void SetUp() override { start(); }
};

TEST_P(ApiKeyTest, MissingOrWrongKeyIsRefusedWith401)
{
    const auto [method, target] = GetParam();
    // Two tries per route: no key at all, and a key that has the right shape but the wrong value.
    for (const httplib::Headers &headers : {httplib::Headers{}, httplib::Headers{{"apikey", "qm-some-other-key"}}}) {
        // Built without the default key, so only this loop's headers are sent.
        auto client = server().client(false);
        const auto answer = std::string(method) == "GET"
                                ? client->Get(target, headers)
                                : client->Post(target, headers, R"({"email":"a@example.com"})", "application/json");
        EXPECT_TRUE(isErrorAnswer(answer, 401)) << target;
    }
    EXPECT_EQ(rowCount("users"), 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, ApiKeyTest,
                         ::testing::Values(std::pair("POST", "/auth/v1/otp"), std::pair("POST", "/auth/v1/verify"),
                                           std::pair("POST", "/auth/v1/token?grant_type=refresh_token"),
                                           std::pair("GET", "/auth/v1/user"), std::pair("POST", "/auth/v1/logout")));

} // namespace
} // namespace quillmere::testing
