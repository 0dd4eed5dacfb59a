// The desktop's secret store for real, in a private D-Bus session that the test command sets up:
// QUILLMERE_TEST_KEYRING says whether it holds an unlocked keyring or no secret store at all.

#include "platform/linux/SecretServiceKeychain.h"
#include "backend/DeviceIdentifier.h"
#include "platform/fake/MemoryPreferences.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quillmere::testing {

using namespace quillmere::platform;

namespace {

using Status = Keychain::Status;

// Test items are stored under this service name. One check reads with another service to prove
// that items are kept apart per service.
const QString kService = u"org.quillmere.test"_s;

// This is true only in the session set up with an unlocked keyring. Tests for the other session
// skip on it, and these tests skip otherwise.
bool keyringExpected()
{
    return qEnvironmentVariable("QUILLMERE_TEST_KEYRING") == "unlocked"_L1;
}

// Turns the asynchronous read into a blocking call: the callback is bound to a local context
// object, and the event loop runs until it answers. On timeout a failed expectation is recorded
// and a default-constructed result is returned.
Keychain::ReadResult read(Keychain &keychain, const QString &account, const QString &service = kService)
{
    QObject context;
    std::optional<Keychain::ReadResult> result;
    keychain.read(service, account, &context, [&](Keychain::ReadResult r) { result = std::move(r); });
    EXPECT_TRUE(testing::runUntil([&] { return result.has_value(); }));
    return result.value_or(Keychain::ReadResult{});
}

// Writes follow the same blocking pattern, and a timeout yields failed.
Status write(Keychain &keychain, const QString &account, const QByteArray &data)
{
    QObject context;
    std::optional<Status> result;
    keychain.write(kService, account, data, &context, [&](Status s) { result = s; });
    EXPECT_TRUE(testing::runUntil([&] { return result.has_value(); }));
    return result.value_or(Status::failed);
}

// Removals follow the same blocking pattern, and a timeout yields failed.
Status remove(Keychain &keychain, const QString &account)
{
    QObject context;
    std::optional<Status> result;
    keychain.remove(kService, account, &context, [&](Status s) { result = s; });
    EXPECT_TRUE(testing::runUntil([&] { return result.has_value(); }));
    return result.value_or(Status::failed);
}

// Waits until the identifier hands back a non-empty value, since an empty one is taken as no
// answer yet.
QString resolve(backend::DeviceIdentifier &identifier)
{
    QObject context;
    QString value;
    identifier.resolve(&context, [&](const QString &v) { value = v; });
    EXPECT_TRUE(testing::runUntil([&] { return !value.isEmpty(); }));
    return value;
}

TEST(SecretServiceKeychain, StoresReplacesAndRemovesItems)
{
    if (!keyringExpected())
        GTEST_SKIP() << "runs in the session with a keyring";
    SecretServiceKeychain keychain;
    EXPECT_EQ(read(keychain, u"absent"_s).status, Status::notFound);

    // Bytes 0 to 255 check that arbitrary binary data, not just text, survives a round trip.
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(static_cast<char>(i));
    ASSERT_EQ(write(keychain, u"item"_s, "first"), Status::ok);
    // Writing again to the same account replaces the item, which the read then confirms holds only
    // the second value.
    ASSERT_EQ(write(keychain, u"item"_s, everyByte), Status::ok);
    const Keychain::ReadResult replaced = read(keychain, u"item"_s);
    EXPECT_EQ(replaced.status, Status::ok);
    EXPECT_EQ(replaced.data, everyByte);
    EXPECT_EQ(read(keychain, u"item"_s, u"org.quillmere.other"_s).status, Status::notFound)
        << "items are told apart by service";

    EXPECT_EQ(remove(keychain, u"item"_s), Status::ok);
    EXPECT_EQ(read(keychain, u"item"_s).status, Status::notFound);
    EXPECT_EQ(remove(keychain, u"item"_s), Status::ok) << "removing what is not there";
}

TEST(SecretServiceKeychain, AnswersNobodyWhoLeftBeforeTheAnswer)
{
    if (!keyringExpected())
        GTEST_SKIP() << "runs in the session with a keyring";
    SecretServiceKeychain keychain;
    auto gone = std::make_unique<QObject>();
    bool called = false;
    keychain.read(kService, u"any"_s, gone.get(), [&](const Keychain::ReadResult &) { called = true; });
    // The context dies before any answer, so its callback must never be called.
    gone.reset();
    // Waiting on a second request gives the first one time to come back.
    EXPECT_EQ(read(keychain, u"any"_s).status, Status::notFound); // a later request has been answered
    EXPECT_FALSE(called);
}

TEST(SecretServiceKeychain, ReportsAMissingSecretStoreAsUnavailable)
{
    if (keyringExpected())
        GTEST_SKIP() << "runs in the session without a keyring";
    SecretServiceKeychain keychain;
    // Without a secret store, both reads and writes report unavailable rather than notFound or
    // failed.
    EXPECT_EQ(read(keychain, u"item"_s).status, Status::unavailable);
    EXPECT_EQ(write(keychain, u"item"_s, "x"), Status::unavailable);
}

// The installation keeps one identity across launches, with a keyring or without one.
TEST(SecretServiceKeychain, DeviceIdentifierSurvivesALaunch)
{
    // Both instances share one keychain and one preferences store, which stand in for what
    // survives between launches.
    SecretServiceKeychain keychain;
    MemoryPreferences preferences;
    QString first;
    {
        backend::DeviceIdentifier identifier(keychain, preferences);
        first = resolve(identifier);
    }
    backend::DeviceIdentifier nextLaunch(keychain, preferences);
    EXPECT_EQ(resolve(nextLaunch), first);
    if (keyringExpected()) {
        // With a keyring, the identifier is stored as UTF-8 text under its own service and
        // account.
        const Keychain::ReadResult stored =
            read(keychain, backend::DeviceIdentifier::keychainAccount, backend::DeviceIdentifier::keychainService);
        EXPECT_EQ(stored.data, first.toUtf8());
        // The keychain alone is enough.
        MemoryPreferences freshPreferences;
        // Fresh preferences prove that the value comes back from the keychain.
        backend::DeviceIdentifier withoutPreferences(keychain, freshPreferences);
        EXPECT_EQ(resolve(withoutPreferences), first);
    }
}

} // namespace
} // namespace quillmere::testing
