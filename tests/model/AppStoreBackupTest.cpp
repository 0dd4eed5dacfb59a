#include "AppStoreFixture.h"
#include "support/LogCapture.h"

using namespace quillmere::model;
using namespace quillmere::testing;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Tiles a future version might write: a field this version requires is missing. The text
// stands for the user's own words, which must never reach the log.
const QByteArray kUnreadable =
    R"([{"id":"0F3E9A26-7B3C-4C0E-9C55-7D1F2B0A9E11","name":"Private words","prompt":"Private words"}])";

QStringList backupKeys(const quillmere::platform::MemoryPreferences &preferences)
{
    QStringList keys;
    for (const QString &key : preferences.storedValues().keys()) {
        if (key.contains(u".unreadable-"_s))
            keys.append(key);
    }
    return keys;
}

struct BackupCase {
    const char *name;
    const char *key;
    void (*overwrite)(StoreMachine &mac, StoreMachine &otherMac);
};

class UnreadableValue : public AppStoreTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(UnreadableValue, IsKeptAsideOnceRightBeforeItIsReplaced)
{
    const BackupCase &c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    mac.install({makeGroup(u"Mine"_s, {makeTile(u"Proofread"_s, u"proofread"_s)})}, {}, true);
    otherMac.install({makeGroup(u"Other"_s, {})}, {}, true);
    mac.preferences.setValue(key, kUnreadable);

    const LogCapture warnings("quillmere.model", QtWarningMsg);
    mac.start();
    otherMac.start();
    mac.start();
    EXPECT_EQ(mac.preferences.data(key), kUnreadable) << "kept while nothing replaces it";
    EXPECT_TRUE(backupKeys(mac.preferences).isEmpty());

    clock.advance(1h + 5min + 7s);
    c.overwrite(mac, otherMac);
    turnEventLoop();
    const QString backupKey = key + u".unreadable-20260101T130507Z"_s;
    EXPECT_EQ(backupKeys(mac.preferences), QStringList{backupKey});
    EXPECT_EQ(mac.preferences.data(backupKey), kUnreadable);
    EXPECT_NE(mac.preferences.data(key), kUnreadable);

    // Later writes replace the readable value only.
    clock.advance(1min);
    c.overwrite(mac, otherMac);
    turnEventLoop();
    EXPECT_EQ(backupKeys(mac.preferences), QStringList{backupKey});

    ASSERT_EQ(warnings.messages().size(), 1) << warnings.messages().join(u'\n').toStdString();
    EXPECT_TRUE(warnings.messages().first().contains(backupKey));
    EXPECT_FALSE(warnings.messages().first().contains(u"Private"_s));

    mac.start();
    EXPECT_EQ(mac.preferences.data(backupKey), kUnreadable) << "the copy survives a restart";
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableValue,
                         ::testing::Values(BackupCase{"GroupsReplacedHere", "tileGroups",
                                                      [](StoreMachine &mac, StoreMachine &) {
                                                          mac.store().removeTilesWithAction(u"proofread"_s);
                                                      }},
                                           BackupCase{"GroupsReplacedFromTheOtherMachine", "tileGroups",
                                                      [](StoreMachine &, StoreMachine &otherMac) {
                                                          otherMac.store().setGroups({makeGroup(u"Elsewhere"_s, {})});
                                                      }},
                                           BackupCase{"PromptsReplacedHere", "customPrompts",
                                                      [](StoreMachine &mac, StoreMachine &) {
                                                          mac.store().setCustomPrompts(
                                                              {makePrompt(u"Haiku"_s, u"Write a haiku"_s)});
                                                      }},
                                           BackupCase{"PromptsReplacedByADeletion", "customPrompts",
                                                      [](StoreMachine &mac, StoreMachine &) {
                                                          mac.store().deleteCustomPrompt(QUuid::createUuid());
                                                      }}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(AppStoreTest, OtherChangesLeaveAnUnreadableValueAlone)
{
    mac.preferences.setValue(u"tileGroups"_s, kUnreadable);
    AppStore &store = mac.start();
    store.setAppTheme(AppTheme::dark);
    store.setCustomPrompts({makePrompt(u"Haiku"_s, u"Write a haiku"_s)});
    store.recordGeneration();
    EXPECT_EQ(mac.preferences.data(u"tileGroups"_s), kUnreadable);
    EXPECT_TRUE(backupKeys(mac.preferences).isEmpty());
}

} // namespace
