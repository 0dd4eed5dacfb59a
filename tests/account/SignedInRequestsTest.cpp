// Writing requests carry the signed-in user's token, and the public key otherwise: against a real
// backend that does not know the client's public key, only a signed-in user gets an answer.

#include "support/AccountFixture.h"
#include "support/EventLoop.h"

#include "backend/AIService.h"
#include "backend/BackendHeaders.h"
#include "backend/DeviceIdentifier.h"
#include "platform/fake/FakeApplicationInfo.h"
#include "platform/fake/MemoryPreferences.h"

using namespace quillmere;
using namespace quillmere::testing;
using namespace Qt::StringLiterals;

namespace {

using SignedInRequests = AccountFixture;

TEST_F(SignedInRequests, CarryTheSessionTokenWhileSignedInAndThePublicKeyOtherwise)
{
    AccountRun &app = launch();
    platform::MemoryPreferences preferences;
    QProcessEnvironment environment;
    environment.insert(u"QUILLMERE_BACKEND_URL"_s, server.url().toString());
    environment.insert(u"QUILLMERE_PUBLIC_KEY"_s, u"a-key-this-backend-does-not-know"_s);
    const backend::APIConfig unknownKey =
        std::get<backend::APIConfig>(backend::APIConfig::load(preferences, environment));
    backend::DeviceIdentifier deviceIdentifier(keychain, preferences);
    platform::FakeApplicationInfo applicationInfo;
    backend::BackendHeaders headers(unknownKey, deviceIdentifier, &app.service, applicationInfo, clock);
    backend::AIService service(unknownKey, headers, app.network, clock);

    const auto proofread = [&] {
        QObject context;
        std::optional<backend::RewriteResult> result;
        service.streamRewrite(
            {u"teh cat"_s, u"proofread"_s, {}, {}, {}, {}}, &context, [](const QString &) {},
            [&](const backend::RewriteResult &r) { result = r; });
        EXPECT_TRUE(quillmere::testing::runUntil([&] { return result.has_value(); }));
        if (result && std::holds_alternative<QString>(*result))
            return std::get<QString>(*result);
        return result ? std::get<backend::AIServiceError>(*result).description() : QString();
    };

    EXPECT_EQ(proofread(), u"Server error (401)"_s);
    ASSERT_TRUE(signIn(u"ada@example.com"_s));
    EXPECT_EQ(proofread(), u"the cat"_s);
    signOut();
    EXPECT_EQ(proofread(), u"Server error (401)"_s);
}

} // namespace
