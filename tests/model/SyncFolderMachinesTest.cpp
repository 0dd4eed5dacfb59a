// Two running stores on the real Linux facilities — their own preference files and one sync folder,
// as a sync tool would keep it between two machines — with the real clock and event loop.

#include "RecordPrinters.h"

#include "model/AppStore.h"
#include "platform/QtClock.h"
#include "platform/fake/FakeApplicationInfo.h"
#include "platform/fake/FakeAutostart.h"
#include "platform/linux/FilePreferences.h"
#include "platform/linux/SyncFolderStore.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace quillmere;

struct Machine {
    explicit Machine(const QString &preferencesFile, const QString &syncFolder)
        : preferences(preferencesFile), syncStore(syncFolder),
          store({preferences, syncStore, autostart, applicationInfo, clock})
    {
    }

    platform::FilePreferences preferences;
    platform::SyncFolderStore syncStore;
    platform::FakeAutostart autostart;
    platform::FakeApplicationInfo applicationInfo;
    platform::QtClock clock;
    model::AppStore store;
};

TEST(SyncFolderMachines, AChangeOnOneMachineReachesTheOtherRunningStore)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("Sync"));
    ASSERT_TRUE(QDir().mkpath(folder));

    Machine laptop(root.filePath(QStringLiteral("laptop.json")), folder);
    Machine desktop(root.filePath(QStringLiteral("desktop.json")), folder);
    ASSERT_TRUE(laptop.store.hasSyncFolder());
    laptop.store.setSyncEnabled(true);
    desktop.store.setSyncEnabled(true);

    QList<model::TileGroup> groups = laptop.store.groups();
    groups.first().tiles.removeLast();
    groups.first().name = QStringLiteral("Mine");
    QSignalSpy adopted(&desktop.store, &model::AppStore::groupsChanged);
    laptop.store.setGroups(groups);
    laptop.store.setAppTheme(model::AppTheme::dark);

    ASSERT_TRUE(adopted.wait(10000));
    // Both values may arrive in one or two notices.
    for (int i = 0; i < 20 && desktop.store.appTheme() != model::AppTheme::dark; ++i)
        QSignalSpy(&desktop.store, &model::AppStore::appThemeChanged).wait(500);
    EXPECT_EQ(desktop.store.groups(), groups);
    EXPECT_EQ(desktop.store.appTheme(), model::AppTheme::dark);
    // Adopted values are saved on the receiving machine too, and not sent back.
    desktop.preferences.flush();
    platform::FilePreferences reread(root.filePath(QStringLiteral("desktop.json")));
    EXPECT_EQ(reread.string(QStringLiteral("appTheme")), QStringLiteral("dark"));
    EXPECT_EQ(laptop.store.groups(), groups);
}

} // namespace
