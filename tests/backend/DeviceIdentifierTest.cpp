/*
 * Checks how DeviceIdentifier settles on one identifier, using an in-memory keychain and in-memory
 * preferences. resolve() answers through a callback tied to a context object, so the tests spin
 * the event loop until that callback has filled in a value. One table-driven test covers where the
 * identifier is found and how keychain failures change the outcome. Another checks that
 * overlapping callers share a single resolution and write. It also checks that callers whose
 * context has died are skipped, and that later calls are answered at once from the cache.
 */
#include "backend/DeviceIdentifier.h"
#include "platform/fake/MemoryKeychain.h"
#include "platform/fake/MemoryPreferences.h"
#include "support/EventLoop.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quillmere::testing {

using namespace quillmere::backend;

namespace {

using Status = platform::Keychain::Status;

// The context lives only for this call, and runUntil waits for a non-empty answer. An identifier
// that resolved to an empty string would time out here and come back empty.
QString resolveOnce(DeviceIdentifier &identifier)
{
    QObject context;
    QString result;
    identifier.resolve(&context, [&](const QString &value) { result = value; });
    EXPECT_TRUE(testing::runUntil([&] { return !result.isEmpty(); }));
    return result;
}

// Accepts only upper-case hex UUIDs in 8-4-4-4-12 groups, the form a newly created identifier is
// expected to take.
bool isFreshIdentifier(const QString &value)
{
    static const QRegularExpression uuid(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
    return uuid.match(value).hasMatch();
}

TEST(DeviceIdentifier, ResolvesFromTheKeychainThenThePreferencesElseCreatesOne)
{
    // The explicit length 2 keeps both bytes. This value is stored in the keychain for the
    // unreadable-item case.
    const QByteArray notUtf8("\xff\xfe", 2);
    const struct {
        const char *name;
        std::optional<QByteArray> inKeychain;
        QString inPreferences;
        Status keychainStatus; // of every call
        Status writeStatus;    // of writes only
        QString expected;      // empty: a new identifier
        bool keptInKeychain;
    } cases[] = {
        {"keychain wins", QByteArray("KEY-ID"), u"PREF-ID"_s, Status::ok, Status::ok, u"KEY-ID"_s, true},
        {"preferences value moves into the keychain", std::nullopt, u"PREF-ID"_s, Status::ok, Status::ok, u"PREF-ID"_s,
         true},
        {"unreadable keychain value: the preferences", notUtf8, u"PREF-ID"_s, Status::ok, Status::ok, u"PREF-ID"_s,
         true},
        {"keychain refuses the move: a new one", std::nullopt, u"PREF-ID"_s, Status::ok, Status::failed, {}, false},
        {"no keychain at all: the preferences value stays", std::nullopt, u"PREF-ID"_s, Status::unavailable, Status::ok,
         u"PREF-ID"_s, false},
        {"nothing anywhere: a new one", std::nullopt, {}, Status::ok, Status::ok, {}, true},
        {"nothing and no keychain: a new one", std::nullopt, {}, Status::unavailable, Status::ok, {}, false},
    };
    // Each case gets its own keychain and preferences, so no stored item leaks into the next case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryKeychain keychain;
        platform::MemoryPreferences preferences;
        if (c.inKeychain)
            keychain.setItem(DeviceIdentifier::keychainService, DeviceIdentifier::keychainAccount, *c.inKeychain);
        if (!c.inPreferences.isEmpty())
            preferences.setValue(DeviceIdentifier::preferencesKey, c.inPreferences);
        keychain.setStatus(c.keychainStatus);
        keychain.setWriteStatus(c.writeStatus);

        DeviceIdentifier identifier(keychain, preferences);
        const QString resolved = resolveOnce(identifier);
        // An empty expected value means a new identifier was made. It must have the UUID form and
        // differ from any stale preferences value, and it must be written to preferences whatever
        // the keychain did.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(isFreshIdentifier(resolved)) << resolved.toStdString();
            EXPECT_NE(resolved, c.inPreferences);
            EXPECT_EQ(preferences.string(DeviceIdentifier::preferencesKey), resolved);
        } else {
            EXPECT_EQ(resolved, c.expected);
        }
        // Status is reset to ok so the stored item can be read back even in the unavailable cases.
        // keptInKeychain then says whether the resolved value ended up stored there.
        keychain.setStatus(Status::ok);
        const auto stored = keychain.item(DeviceIdentifier::keychainService, DeviceIdentifier::keychainAccount);
        EXPECT_EQ(stored == resolved.toUtf8(), c.keptInKeychain);
        EXPECT_EQ(identifier.cached(), resolved);
    }
}

// Three resolves are queued before the event loop runs once. A shared first resolution hands all
// three the same value and writes the keychain just once.
TEST(DeviceIdentifier, CallersDuringTheFirstResolutionShareItAndLaterOnesGetTheCache)
{
    platform::MemoryKeychain keychain;
    platform::MemoryPreferences preferences;
    DeviceIdentifier identifier(keychain, preferences);
    QObject context;
    QStringList answers;
    for (int i = 0; i < 3; ++i)
        identifier.resolve(&context, [&](const QString &value) { answers.append(value); });
    {
        // A caller gone before the answer is not called.
        QObject gone;
        // The second context is destroyed at the end of this block, before the loop ever runs. Its
        // callback firing would record a failure.
        identifier.resolve(&gone, [&](const QString &) { ADD_FAILURE() << "called after its context died"; });
    }
    ASSERT_TRUE(testing::runUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers.count(answers.first()), 3);
    EXPECT_EQ(keychain.writeCount(), 1);

    QString cached;
    // No event loop runs between this call and the check. So a cached identifier must reach the
    // callback during resolve() itself.
    identifier.resolve(&context, [&](const QString &value) { cached = value; });
    EXPECT_EQ(cached, answers.first()) << "the cached value comes without waiting";
}

} // namespace
} // namespace quillmere::testing
