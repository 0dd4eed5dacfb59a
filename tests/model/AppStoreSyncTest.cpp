#include "AppStoreFixture.h"

#include "model/DefaultTiles.h"
#include "model/RecordCoding.h"

using namespace quillmere::model;
using namespace quillmere::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

QList<TileGroup> groupsNamed(const QString &name)
{
    return {makeGroup(name, {makeTile(u"Proofread"_s, u"proofread"_s), makeTile(u"Shorten"_s, u"concise"_s, 1)})};
}

// Counts a notify signal of the store.
template <typename Signal> std::shared_ptr<int> countEmissions(AppStore &store, Signal signal)
{
    auto count = std::make_shared<int>(0);
    QObject::connect(&store, signal, &store, [count] { ++*count; });
    return count;
}

struct PushCase {
    const char *name;
    bool sync;
    bool account;
    bool pushed;
};

class ChangeRules : public AppStoreTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ChangeRules, SaveEveryChangeAndUploadOnlyWithSyncAndAnAccount)
{
    const PushCase &c = GetParam();
    mac.install(groupsNamed(u"Mine"_s), {}, c.sync);
    mac.syncStore.setHasAccount(c.account);
    AppStore &store = mac.start();
    const auto groupSignals = countEmissions(store, &AppStore::groupsChanged);
    const auto promptSignals = countEmissions(store, &AppStore::customPromptsChanged);
    const auto themeSignals = countEmissions(store, &AppStore::appThemeChanged);

    const QList<TileGroup> groups = groupsNamed(u"Changed"_s);
    const QList<CustomPrompt> prompts{makePrompt(u"Haiku"_s, u"Write a haiku"_s)};
    store.setGroups(groups);
    store.setCustomPrompts(prompts);
    store.setAppTheme(AppTheme::light);

    EXPECT_EQ(mac.storedGroups(), groups);
    EXPECT_EQ(mac.storedPrompts(), prompts);
    EXPECT_EQ(mac.preferences.storedValues().value(u"appTheme"_s), QVariant(u"light"_s));
    EXPECT_EQ((std::array{*groupSignals, *promptSignals, *themeSignals}), (std::array{1, 1, 1}));

    if (c.pushed) {
        EXPECT_EQ(syncedGroups(*cloud), groups);
        EXPECT_EQ(syncedPrompts(*cloud), prompts);
        EXPECT_EQ(cloud->values.value(u"appTheme"_s), QVariant(u"light"_s));
        EXPECT_EQ(mac.syncStore.writeCount(), 3);
    } else {
        EXPECT_TRUE(cloud->values.isEmpty());
        EXPECT_EQ(mac.syncStore.writeCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeRules,
                         ::testing::Values(PushCase{"SyncOnWithAccount", true, true, true},
                                           PushCase{"SyncOff", false, true, false},
                                           PushCase{"NoAccount", true, false, false},
                                           PushCase{"Neither", false, false, false}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(AppStoreTest, SwitchesAndTheOnboardingFlagAreSavedButNeverUploaded)
{
    mac.install(groupsNamed(u"Mine"_s), {}, true);
    AppStore &store = mac.start();
    store.setOnboardingCompleted(false);
    store.setLaunchAtLogin(true);
    EXPECT_EQ(mac.preferences.object(u"onboardingCompleted"_s), QVariant(false));
    EXPECT_EQ(mac.preferences.object(u"launchAtLogin"_s), QVariant(true));
    EXPECT_EQ(mac.syncStore.writeCount(), 0);
}

TEST_F(AppStoreTest, SwitchingSyncOnUploadsTheLocalValues)
{
    const QList<TileGroup> local = groupsNamed(u"Local"_s);
    const QList<CustomPrompt> prompts{makePrompt(u"Haiku"_s, u"Write a haiku"_s, false)};
    mac.install(local, prompts, false);
    mac.preferences.setValue(u"appTheme"_s, u"dark"_s);
    cloud->values.insert(u"tileGroups"_s, encodeTileGroups(groupsNamed(u"Remote"_s)));
    AppStore &store = mac.start();

    store.setSyncEnabled(true);
    EXPECT_EQ(mac.preferences.object(u"iCloudSync"_s), QVariant(true));
    EXPECT_EQ(syncedGroups(*cloud), local);
    EXPECT_EQ(syncedPrompts(*cloud), prompts);
    EXPECT_EQ(cloud->values.value(u"appTheme"_s), QVariant(u"dark"_s));

    // Off: changes stay here. On again: everything local goes up once more.
    store.setSyncEnabled(false);
    const int writesWhenOff = mac.syncStore.writeCount();
    const QList<TileGroup> edited = groupsNamed(u"Edited offline"_s);
    store.setGroups(edited);
    store.setAppTheme(AppTheme::light);
    EXPECT_EQ(mac.syncStore.writeCount(), writesWhenOff);
    EXPECT_EQ(syncedGroups(*cloud), local);

    store.setSyncEnabled(true);
    EXPECT_EQ(syncedGroups(*cloud), edited);
    EXPECT_EQ(syncedPrompts(*cloud), prompts);
    EXPECT_EQ(cloud->values.value(u"appTheme"_s), QVariant(u"light"_s));
}

TEST_F(AppStoreTest, SwitchingSyncOnWithoutAnAccountUploadsNothing)
{
    mac.syncStore.setHasAccount(false);
    AppStore &store = mac.start();
    store.setSyncEnabled(true);
    EXPECT_TRUE(store.syncEnabled());
    EXPECT_TRUE(cloud->values.isEmpty());
}

// ---- Pulling at start ------------------------------------------------------------------

struct PullCase {
    const char *name;
    bool localGroups;
    bool sync;
    bool account;
    std::optional<QByteArray> remoteGroups; // absent: the cloud has none
    std::optional<QByteArray> remotePrompts;
    QVariant remoteTheme;
    bool groupsPulled;
    bool promptsPulled;
    AppTheme theme;
};

const QList<TileGroup> kRemoteGroups = groupsNamed(u"Remote"_s);
const QList<CustomPrompt> kRemotePrompts{makePrompt(u"Remote prompt"_s, u"Say it twice"_s, false)};
const QByteArray kRemoteGroupBytes = encodeTileGroups(kRemoteGroups);
const QByteArray kRemotePromptBytes = encodeCustomPrompts(kRemotePrompts);

class PullAtStart : public AppStoreTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullAtStart, AdoptsTheCloudOnlyOnAMachineWithoutTiles)
{
    const PullCase &c = GetParam();
    const QList<TileGroup> local = groupsNamed(u"Local"_s);
    if (c.localGroups)
        mac.install(local, {}, c.sync);
    else
        mac.preferences.setValue(u"iCloudSync"_s, c.sync);
    mac.syncStore.setHasAccount(c.account);
    if (c.remoteGroups)
        cloud->values.insert(u"tileGroups"_s, *c.remoteGroups);
    if (c.remotePrompts)
        cloud->values.insert(u"customPrompts"_s, *c.remotePrompts);
    if (c.remoteTheme.isValid())
        cloud->values.insert(u"appTheme"_s, c.remoteTheme);
    const QVariantMap cloudBefore = cloud->values;

    AppStore &store = mac.start();
    const QList<TileGroup> expectedGroups = c.groupsPulled  ? kRemoteGroups
                                            : c.localGroups ? local
                                                            : defaultTileGroups();
    EXPECT_EQ(store.groups(), expectedGroups);
    EXPECT_EQ(store.customPrompts(), c.promptsPulled ? kRemotePrompts : QList<CustomPrompt>());
    EXPECT_EQ(store.appTheme(), c.theme);
    if (c.groupsPulled) {
        EXPECT_EQ(mac.storedGroups(), kRemoteGroups);
    }
    if (c.promptsPulled) {
        EXPECT_EQ(mac.storedPrompts(), kRemotePrompts);
    }
    if (c.theme != AppTheme::system) {
        EXPECT_EQ(mac.preferences.storedValues().value(u"appTheme"_s), QVariant(c.remoteTheme));
    }
    // What came from the cloud is not sent back.
    EXPECT_EQ(mac.syncStore.writeCount(), 0);
    EXPECT_EQ(cloud->values, cloudBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PullAtStart,
    ::testing::Values(PullCase{"NewMachineTakesEverything", false, true, true, kRemoteGroupBytes, kRemotePromptBytes,
                               u"dark"_s, true, true, AppTheme::dark},
                      PullCase{"LocalTilesWin", true, true, true, kRemoteGroupBytes, kRemotePromptBytes, u"dark"_s,
                               false, false, AppTheme::system},
                      PullCase{"SyncOff", false, false, true, kRemoteGroupBytes, kRemotePromptBytes, u"dark"_s, false,
                               false, AppTheme::system},
                      PullCase{"NoAccount", false, true, false, kRemoteGroupBytes, kRemotePromptBytes, u"dark"_s, false,
                               false, AppTheme::system},
                      PullCase{"NoRemoteGroupsPullsNothing", false, true, true, std::nullopt, kRemotePromptBytes,
                               u"light"_s, false, false, AppTheme::system},
                      PullCase{"EmptyRemoteGroupsPullNothing", false, true, true, QByteArray("[]"), kRemotePromptBytes,
                               u"light"_s, false, false, AppTheme::system},
                      PullCase{"UndecodableRemoteGroupsPullNothing", false, true, true, QByteArray("[{}]"),
                               kRemotePromptBytes, u"light"_s, false, false, AppTheme::system},
                      PullCase{"UndecodablePromptsAreSkipped", false, true, true, kRemoteGroupBytes, QByteArray("{"),
                               u"light"_s, true, false, AppTheme::light},
                      PullCase{"ThemeMustBeARawValue", false, true, true, kRemoteGroupBytes, kRemotePromptBytes,
                               u"Dark"_s, true, true, AppTheme::system},
                      PullCase{"ThemeMustBeText", false, true, true, kRemoteGroupBytes, std::nullopt,
                               QByteArray("dark"), true, false, AppTheme::system}),
    [](const auto &param) { return std::string(param.param.name); });

// ---- Changes made on the other machine -------------------------------------------------

class TwoMachines : public AppStoreTest {
protected:
    void SetUp() override
    {
        mac.install(groupsNamed(u"Mac"_s), {}, true);
        otherMac.install(groupsNamed(u"Other"_s), {}, true);
        mac.start();
        otherMac.start();
    }
};

TEST_F(TwoMachines, AdoptTheOtherMachinesValuesOnTheNextTurnWithoutSendingThemBack)
{
    const QList<TileGroup> groups = groupsNamed(u"Edited elsewhere"_s);
    const QList<CustomPrompt> prompts{makePrompt(u"Haiku"_s, u"Write a haiku"_s)};
    otherMac.store().setGroups(groups);
    otherMac.store().setCustomPrompts(prompts);
    otherMac.store().setAppTheme(AppTheme::dark);

    EXPECT_NE(mac.store().groups(), groups) << "adopted before the event loop turned";
    turnEventLoop();
    EXPECT_EQ(mac.store().groups(), groups);
    EXPECT_EQ(mac.store().customPrompts(), prompts);
    EXPECT_EQ(mac.store().appTheme(), AppTheme::dark);
    EXPECT_EQ(mac.storedGroups(), groups);
    EXPECT_EQ(mac.storedPrompts(), prompts);
    EXPECT_EQ(mac.preferences.storedValues().value(u"appTheme"_s), QVariant(u"dark"_s));
    EXPECT_EQ(mac.syncStore.writeCount(), 0);
    EXPECT_EQ(clock.pendingTaskCount(), 0u) << "no echo back to the other machine";
}

TEST_F(AppStoreTest, AdoptedValuesAreNotUploadedAgain)
{
    mac.install(groupsNamed(u"Mac"_s), {}, true);
    AppStore &store = mac.start();
    const QList<TileGroup> remote = groupsNamed(u"Remote"_s);
    cloud->values.insert(u"customPrompts"_s, encodeCustomPrompts({makePrompt(u"Haiku"_s, u"Write a haiku"_s)}));
    mac.syncStore.simulateExternalChange(u"tileGroups"_s, encodeTileGroups(remote));
    turnEventLoop();
    EXPECT_EQ(store.groups(), remote);
    EXPECT_EQ(store.customPrompts().size(), 1);
    EXPECT_EQ(mac.syncStore.writeCount(), 0);

    // Applying is over once the change is in: the next local edit goes up again.
    store.setAppTheme(AppTheme::dark);
    EXPECT_EQ(cloud->values.value(u"appTheme"_s), QVariant(u"dark"_s));
}

TEST_F(TwoMachines, AdoptAnEmptyTileList)
{
    otherMac.store().setGroups({});
    turnEventLoop();
    EXPECT_TRUE(mac.store().groups().isEmpty());
    EXPECT_EQ(mac.storedGroups(), QList<TileGroup>());
}

TEST_F(TwoMachines, KeepALocalValueWhoseRemoteFormIsUnreadable)
{
    const QList<TileGroup> before = mac.store().groups();
    const QList<CustomPrompt> prompts{makePrompt(u"Haiku"_s, u"Write a haiku"_s)};
    cloud->values.insert(u"customPrompts"_s, encodeCustomPrompts(prompts));
    cloud->values.insert(u"appTheme"_s, u"light"_s);
    mac.syncStore.simulateExternalChange(u"tileGroups"_s, QByteArray(R"([{"name":"half a group"}])"));
    turnEventLoop();
    EXPECT_EQ(mac.store().groups(), before);
    EXPECT_EQ(mac.store().customPrompts(), prompts);
    EXPECT_EQ(mac.store().appTheme(), AppTheme::light);

    // Text where bytes belong, and a theme that is no raw value, are unreadable too.
    mac.syncStore.simulateExternalChange(u"customPrompts"_s, u"[]"_s);
    mac.syncStore.simulateExternalChange(u"appTheme"_s, u"Light"_s);
    turnEventLoop();
    EXPECT_EQ(mac.store().customPrompts(), prompts);
    EXPECT_EQ(mac.store().appTheme(), AppTheme::light);
}

TEST_F(TwoMachines, IgnoreChangesWhileSyncIsOff)
{
    mac.store().setSyncEnabled(false);
    const QList<TileGroup> local = mac.store().groups();
    otherMac.store().setGroups(groupsNamed(u"Edited elsewhere"_s));
    EXPECT_EQ(clock.pendingTaskCount(), 0u);
    turnEventLoop();
    EXPECT_EQ(mac.store().groups(), local);
}

TEST_F(TwoMachines, DropAChangeThatArrivesForAStoreThatIsGone)
{
    otherMac.store().setGroups(groupsNamed(u"Edited elsewhere"_s));
    mac.quit();
    turnEventLoop();
    EXPECT_EQ(mac.storedGroups()->first().name, u"Mac"_s);
}

TEST_F(AppStoreTest, FollowsTheCloudOnlyOnceAnAccountIsThere)
{
    mac.install(groupsNamed(u"Mac"_s), {}, true);
    otherMac.install(groupsNamed(u"Other"_s), {}, true);
    mac.syncStore.setHasAccount(false);
    AppStore &store = mac.start();
    otherMac.start();
    EXPECT_FALSE(store.hasSyncFolder());
    EXPECT_EQ(mac.syncStore.synchronizeCount(), 0);
    EXPECT_EQ(otherMac.syncStore.synchronizeCount(), 1);
    const auto accountSignals = countEmissions(store, &AppStore::hasSyncFolderChanged);

    otherMac.store().setGroups(groupsNamed(u"Before the account"_s));
    turnEventLoop();
    EXPECT_EQ(store.groups().first().name, u"Mac"_s);

    store.refreshSyncFolderStatus();
    EXPECT_EQ(*accountSignals, 0) << "nothing changed, nothing published";
    mac.syncStore.setHasAccount(true);
    store.refreshSyncFolderStatus();
    store.refreshSyncFolderStatus();
    EXPECT_TRUE(store.hasSyncFolder());
    EXPECT_EQ(*accountSignals, 1);
    EXPECT_EQ(mac.syncStore.synchronizeCount(), 1);

    otherMac.store().setGroups(groupsNamed(u"After the account"_s));
    turnEventLoop();
    EXPECT_EQ(store.groups().first().name, u"After the account"_s);

    // Signing out stops the uploads.
    mac.syncStore.setHasAccount(false);
    store.refreshSyncFolderStatus();
    const int writes = mac.syncStore.writeCount();
    store.setGroups(groupsNamed(u"Signed out"_s));
    EXPECT_EQ(mac.syncStore.writeCount(), writes);
}

} // namespace
