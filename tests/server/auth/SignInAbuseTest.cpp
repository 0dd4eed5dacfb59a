// What a stranger can do to someone else's e-mail sign-in: slow its owner down a little, never lock them out;
// guess a few codes, no more; and learn nothing from how fast the server answers.

#include "AuthFixture.h"

#include <algorithm>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kVictim = "victim@example.com";
constexpr auto kStranger = "203.0.113.9";
constexpr auto kOwner = "198.51.100.7";

std::string otpBody(const std::string &email, bool createUser = true)
{
    return R"({"email":")" + email + R"(","create_user":)" + (createUser ? "true" : "false") + "}";
}

class SignInAbuseTest : public AuthFixture {
protected:
    // The defaults of the server, on the manual clock.
    AuthSettings defaultLimits() const
    {
        AuthSettings settings = baseSettings();
        const AuthSettings defaults;
        settings.codeRequestsPerAddress = defaults.codeRequestsPerAddress;
        settings.codeRequestsPerClient = defaults.codeRequestsPerClient;
        settings.verifyRequestsPerClient = defaults.verifyRequestsPerClient;
        return settings;
    }
};

// Five code requests for victim@ from anywhere and five wrong guesses locked its owner out for an hour: 429 for
// a new code, 403 for the newest one.
TEST_F(SignInAbuseTest, AStrangerSlowsTheOwnerDownButCannotLockThemOut)
{
    start(defaultLimits());
    std::string newest;
    for (int i = 0; i < 5; ++i)
        newest = requestCode(kVictim, kStranger);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(
            isErrorAnswer(post("/auth/v1/verify", verifyBody(kVictim, wrongCode(newest)), true, kStranger), 403));

    // Right after the stranger's fifth request the owner has to wait a moment …
    EXPECT_TRUE(isErrorAnswer(post("/auth/v1/otp", otpBody(kVictim), true, kOwner), 429));
    // … but not for the rest of the hour, and the wrong guesses made before do not touch the new code.
    clock().advance(AuthSettings().codeRequestsPerAddress.pace);
    const std::string code = requestCode(kVictim, kOwner);
    const auto signedIn = post("/auth/v1/verify", verifyBody(kVictim, code), true, kOwner);
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->status, 200) << signedIn->body;
}

TEST_F(SignInAbuseTest, GuessesAreLimitedPerClient)
{
    AuthSettings settings = baseSettings();
    settings.verifyRequestsPerClient = {3, std::chrono::hours(1)};
    start(settings);
    const std::string code = requestCode(kVictim, kOwner);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isErrorAnswer(post("/auth/v1/verify", verifyBody(kVictim, wrongCode(code)), true, kStranger), 403));
    // Even the right code is refused to a client past its limit; another client is still heard.
    EXPECT_TRUE(isErrorAnswer(post("/auth/v1/verify", verifyBody(kVictim, code), true, kStranger), 429));
    const auto owner = post("/auth/v1/verify", verifyBody(kVictim, code), true, kOwner);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->status, 200) << owner->body;
}

// A known address took 1.3-4.1 ms, an unknown one 0.3-0.7 ms.
TEST_F(SignInAbuseTest, ACodeRequestTakesAsLongWhetherTheAddressHasAnAccountOrNot)
{
    AuthSettings settings = baseSettings();
    settings.codeAnswerTime = 150ms;
    start(settings);
    (void)signIn("known@example.com");

    const auto answerTimes = [this](const std::string &email) {
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            const auto started = Clock::now();
            const auto answer = post("/auth/v1/otp", otpBody(email, false));
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            EXPECT_TRUE(answer && answer->status == 200 && answer->body == "{}");
        }
        std::sort(times.begin(), times.end());
        return times;
    };
    const std::vector<double> known = answerTimes("known@example.com");
    const std::vector<double> unknown = answerTimes("nobody@example.com");
    for (const std::vector<double> *times : {&known, &unknown}) {
        EXPECT_GE(times->front(), 150.0);
        EXPECT_LT(times->back(), 400.0);
    }
    EXPECT_LT(std::abs(known[2] - unknown[2]), 20.0) << "median " << known[2] << " ms against " << unknown[2] << " ms";
}

} // namespace
} // namespace quillmere::testing
