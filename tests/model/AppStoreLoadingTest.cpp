#include "AppStoreFixture.h"

#include "model/DefaultTiles.h"
#include "model/RecordCoding.h"

using namespace quillmere::model;
using namespace quillmere::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

QStringList builtInActions()
{
    QStringList actions;
    for (const AITile &tile : defaultTileGroups().first().tiles)
        actions.append(*tile.action);
    return actions;
}

TEST_F(AppStoreTest, FirstStartOnANewMachineUsesTheBuiltInsAndRecordsTheVersion)
{
    AppStore &store = mac.start();
    EXPECT_EQ(store.groups(), defaultTileGroups());
    EXPECT_TRUE(store.customPrompts().isEmpty());
    EXPECT_EQ(store.appTheme(), AppTheme::system);
    EXPECT_FALSE(store.launchAtLogin());
    EXPECT_FALSE(store.syncEnabled());
    EXPECT_FALSE(store.onboardingCompleted());
    EXPECT_TRUE(store.hasSyncFolder());
    EXPECT_EQ(store.reviewRequestTrigger(), 0);

    const QVariantMap stored = mac.preferences.storedValues();
    EXPECT_EQ(stored.value(u"onboardingCompleted"_s), QVariant(false));
    EXPECT_EQ(stored.value(u"lastAppVersion"_s), QVariant(u"2.0"_s));
    EXPECT_EQ(stored.value(u"seenDefaultActions"_s), QVariant(builtInActions()));
    // The built-in groups stay in memory until the first change; the theme is only a registered default.
    EXPECT_EQ(QStringList(stored.keys()),
              (QStringList{u"lastAppVersion"_s, u"onboardingCompleted"_s, u"seenDefaultActions"_s}));
    EXPECT_EQ(mac.preferences.string(u"appTheme"_s), u"system"_s);
    EXPECT_EQ(mac.autostart.calls(), QStringList{u"unregister"_s});
    EXPECT_TRUE(cloud->values.isEmpty());
}

struct StoredValuesCase {
    const char *name;
    QVariantMap stored;
    bool expected;
};

class OnboardingAtStart : public AppStoreTest, public ::testing::WithParamInterface<StoredValuesCase> {};

TEST_P(OnboardingAtStart, IsTakenFromTheFlagOrFromSignsOfAnEarlierInstallation)
{
    const StoredValuesCase &c = GetParam();
    for (auto it = c.stored.cbegin(); it != c.stored.cend(); ++it)
        ASSERT_TRUE(mac.preferences.setValue(it.key(), it.value()));
    EXPECT_EQ(mac.start().onboardingCompleted(), c.expected);
    EXPECT_EQ(mac.preferences.storedValues().value(u"onboardingCompleted"_s), QVariant(c.expected));
}

const QByteArray kStoredGroups = encodeTileGroups({makeGroup(u"Mine"_s, {makeTile(u"Proofread"_s, u"proofread"_s)})});

INSTANTIATE_TEST_SUITE_P(
    Table, OnboardingAtStart,
    ::testing::Values(
        StoredValuesCase{"NewUser", {}, false},
        StoredValuesCase{"TileGroupsMeanAnExistingUser", {{u"tileGroups"_s, kStoredGroups}}, true},
        StoredValuesCase{"EvenUnreadableTileGroups", {{u"tileGroups"_s, QByteArray("[{")}}, true},
        StoredValuesCase{
            "FirstUseDate", {{u"firstUseDate"_s, QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC)}}, true},
        StoredValuesCase{"LastAppVersion", {{u"lastAppVersion"_s, u"1.0"_s}}, true},
        StoredValuesCase{"LastAppVersionThatIsNoString", {{u"lastAppVersion"_s, qint64(1)}}, false},
        StoredValuesCase{"OtherKeysDoNotCount", {{u"appTheme"_s, u"dark"_s}, {u"iCloudSync"_s, true}}, false},
        StoredValuesCase{
            "StoredFalseWins", {{u"onboardingCompleted"_s, false}, {u"tileGroups"_s, kStoredGroups}}, false},
        StoredValuesCase{"StoredTrueWins", {{u"onboardingCompleted"_s, true}}, true}),
    [](const auto &param) { return std::string(param.param.name); });

struct ThemeCase {
    const char *name;
    QVariant stored;
    AppTheme expected;
};

class ThemeAtStart : public AppStoreTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(ThemeAtStart, AcceptsOnlyTheExactRawValues)
{
    const ThemeCase &c = GetParam();
    if (c.stored.isValid())
        mac.preferences.setValue(u"appTheme"_s, c.stored);
    EXPECT_EQ(mac.start().appTheme(), c.expected);
    // Reading never rewrites what is stored.
    EXPECT_EQ(mac.preferences.storedValues().value(u"appTheme"_s), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Table, ThemeAtStart,
                         ::testing::Values(ThemeCase{"Absent", QVariant(), AppTheme::system},
                                           ThemeCase{"System", u"system"_s, AppTheme::system},
                                           ThemeCase{"Light", u"light"_s, AppTheme::light},
                                           ThemeCase{"Dark", u"dark"_s, AppTheme::dark},
                                           ThemeCase{"WrongCase", u"Dark"_s, AppTheme::system},
                                           ThemeCase{"Padded", u" dark"_s, AppTheme::system},
                                           ThemeCase{"Empty", u""_s, AppTheme::system},
                                           ThemeCase{"NotText", true, AppTheme::system}),
                         [](const auto &param) { return std::string(param.param.name); });

struct LaunchCase {
    const char *name;
    QVariant stored;
    bool expected;
    const char *autostartCall;
};

class LaunchAtLoginAtStart : public AppStoreTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchAtLoginAtStart, ComesOnlyFromAStoredBooleanAndIsApplied)
{
    const LaunchCase &c = GetParam();
    if (c.stored.isValid())
        mac.preferences.setValue(u"launchAtLogin"_s, c.stored);
    EXPECT_EQ(mac.start().launchAtLogin(), c.expected);
    EXPECT_EQ(mac.autostart.calls(), QStringList{QString::fromLatin1(c.autostartCall)});
    EXPECT_EQ(mac.autostart.isRegistered(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LaunchAtLoginAtStart,
                         ::testing::Values(LaunchCase{"Absent", QVariant(), false, "unregister"},
                                           LaunchCase{"True", true, true, "register"},
                                           LaunchCase{"False", false, false, "unregister"},
                                           LaunchCase{"Integer", qint64(1), false, "unregister"},
                                           LaunchCase{"Text", u"true"_s, false, "unregister"}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(AppStoreTest, AFailingAutostartLeavesTheUsersChoice)
{
    mac.preferences.setValue(u"launchAtLogin"_s, true);
    mac.autostart.failWith(u"refused in the system settings"_s);
    AppStore &store = mac.start();
    EXPECT_TRUE(store.launchAtLogin());
    store.setLaunchAtLogin(false);
    store.setLaunchAtLogin(true);
    EXPECT_TRUE(store.launchAtLogin());
    EXPECT_EQ(mac.preferences.object(u"launchAtLogin"_s), QVariant(true));
    EXPECT_EQ(mac.autostart.calls(), (QStringList{u"register"_s, u"unregister"_s, u"register"_s}));
}

TEST_F(AppStoreTest, StartRemovesTheLanguageOverridesOnly)
{
    mac.preferences.setValue(u"AppleLanguages"_s, QStringList{u"de"_s});
    mac.preferences.setValue(u"appLanguage"_s, u"de"_s);
    mac.preferences.setValue(u"floatingPanelSize.tiles"_s, u"{320, 400}"_s);
    mac.start();
    EXPECT_FALSE(mac.preferences.contains(u"AppleLanguages"_s));
    EXPECT_FALSE(mac.preferences.contains(u"appLanguage"_s));
    EXPECT_EQ(mac.preferences.string(u"floatingPanelSize.tiles"_s), u"{320, 400}"_s);
}

struct VersionCase {
    const char *name;
    QString bundleVersion; // null: the bundle has none
    std::optional<QString> lastVersion;
    bool migrates;
    const char *recordedVersion;
};

class VersionCheckAtStart : public AppStoreTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckAtStart, MigratesOnlyWhenTheVersionChanged)
{
    const VersionCase &c = GetParam();
    const QList<TileGroup> groups{makeGroup(u"Mine"_s, {makeTile(u"Retired"_s, u"retired_tool"_s)})};
    mac.install(groups);
    mac.applicationInfo.setShortVersion(c.bundleVersion);
    if (c.lastVersion)
        mac.preferences.setValue(u"lastAppVersion"_s, *c.lastVersion);
    else
        mac.preferences.remove(u"lastAppVersion"_s);

    AppStore &store = mac.start();
    EXPECT_EQ(store.groups().first().tiles.isEmpty(), c.migrates);
    EXPECT_EQ(mac.storedGroups()->first().tiles.isEmpty(), c.migrates);
    EXPECT_EQ(mac.preferences.contains(u"seenDefaultActions"_s), c.migrates);
    EXPECT_EQ(mac.preferences.string(u"lastAppVersion"_s), QString::fromLatin1(c.recordedVersion));
}

INSTANTIATE_TEST_SUITE_P(Table, VersionCheckAtStart,
                         ::testing::Values(VersionCase{"SameVersion", u"2.0"_s, u"2.0"_s, false, "2.0"},
                                           VersionCase{"Update", u"2.1"_s, u"2.0"_s, true, "2.1"},
                                           VersionCase{"Downgrade", u"1.9"_s, u"2.0"_s, true, "1.9"},
                                           VersionCase{"NoVersionRecorded", u"2.0"_s, std::nullopt, true, "2.0"},
                                           VersionCase{"UnknownBundleVersionIsZero", QString(), std::nullopt, true,
                                                       "0"},
                                           VersionCase{"UnknownAgain", QString(), u"0"_s, false, "0"}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(AppStoreTest, AMigrationWithSyncOnUploadsTheMigratedGroups)
{
    mac.install({makeGroup(u"Mine"_s, {makeTile(u"Polish"_s, u"polish"_s)})}, {}, true);
    mac.applicationInfo.setShortVersion(u"2.1"_s);
    mac.start();
    const auto synced = syncedGroups(*cloud);
    ASSERT_TRUE(synced.has_value());
    EXPECT_EQ(synced->first().tiles.first().action, u"emojify"_s);
    EXPECT_EQ(*synced, mac.store().groups());
}

TEST_F(AppStoreTest, UnreadableStoredListsFallBackWithoutBeingRewrittenAtStart)
{
    mac.preferences.setValue(u"tileGroups"_s, QByteArray(R"([{"id":"not a uuid"}])"));
    mac.preferences.setValue(u"customPrompts"_s, QByteArray("\x00\xff", 2));
    AppStore &store = mac.start();
    EXPECT_EQ(store.groups(), defaultTileGroups());
    EXPECT_TRUE(store.customPrompts().isEmpty());
    EXPECT_EQ(mac.preferences.data(u"tileGroups"_s), QByteArray(R"([{"id":"not a uuid"}])"));
    EXPECT_EQ(mac.preferences.data(u"customPrompts"_s), QByteArray("\x00\xff", 2));
}

TEST_F(AppStoreTest, EveryPersistedValueSurvivesARestart)
{
    AppStore &first = mac.start();
    const QList<TileGroup> groups{makeGroup(
        u"Work"_s, {makeTile(u"Email"_s, u"structured_email"_s), makeTile(u"Off"_s, u"summarize"_s, 1, false)})};
    CustomPrompt prompt = makePrompt(u"Haiku"_s, u"Write a haiku"_s, true);
    prompt.actionCodes = QStringList{u"concise"_s};
    prompt.sourceLanguage = u"en"_s;
    first.setGroups(groups);
    first.setCustomPrompts({prompt});
    first.setAppTheme(AppTheme::dark);
    first.setLaunchAtLogin(true);
    first.setSyncEnabled(true);
    first.setOnboardingCompleted(true);

    AppStore &second = mac.start();
    EXPECT_EQ(second.groups(), groups);
    EXPECT_EQ(second.customPrompts(), QList<CustomPrompt>{prompt});
    EXPECT_EQ(second.appTheme(), AppTheme::dark);
    EXPECT_TRUE(second.launchAtLogin());
    EXPECT_TRUE(second.syncEnabled());
    EXPECT_TRUE(second.onboardingCompleted());
    EXPECT_EQ(mac.autostart.calls().last(), u"register"_s);
}

} // namespace
