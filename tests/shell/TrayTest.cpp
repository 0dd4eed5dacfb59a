// The tray item of the real application on the headless desktop: in an XEmbed tray (trayer), as a
// StatusNotifierItem where a StatusNotifierWatcher runs, and the message when there is no tray.

#include "XEmbedTray.h"
#include "support/desktop/RunningApplication.h"

#include "support/EventLoop.h"
#include "support/desktop/Tools.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere::testing::desktop;

namespace {

const QString app = QStringLiteral(QUILLMERE_APP_EXECUTABLE);
const QString noTray = u"This desktop has no system tray"_s;

// A desktop's StatusNotifierWatcher, as panels of KDE, and of GNOME with its extension, run it:
// applications register their tray items with it.
class StatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    // Exports the scriptable slot and both properties at /StatusNotifierWatcher, then claims the
    // watcher's well-known name; the && skips claiming the name when the object could not be
    // exported, and registered is true only when both steps worked.
    StatusNotifierWatcher()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        registered =
            bus.registerObject(u"/StatusNotifierWatcher"_s, this,
                               QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllProperties) &&
            bus.registerService(u"org.kde.StatusNotifierWatcher"_s);
    }
    // Gives the name and the object back, so that a later test on the same session bus starts with
    // no watcher.
    ~StatusNotifierWatcher() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(u"org.kde.StatusNotifierWatcher"_s);
        bus.unregisterObject(u"/StatusNotifierWatcher"_s);
    }

    [[nodiscard]] bool isHostRegistered() const { return m_hostRegistered; }
    [[nodiscard]] int protocolVersion() const { return m_protocolVersion; }

    bool registered = false;
    QStringList items;

public Q_SLOTS:
    // Each registration appends the bus name the application passed; the test then calls Activate
    // on the first one.
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString &service) { items.append(service); }

private:
    // A panel shows the items: a host is there.
    bool m_hostRegistered = true;
    int m_protocolVersion = 0;
};

class Tray : public ::testing::Test {
protected:
    // The --background flag and the profile's environment go to every launch. EXPECT rather than
    // ASSERT, so the process is still returned (with its log printed) when "store loaded" never
    // appears.
    std::unique_ptr<RunningApplication> start()
    {
        auto started = std::make_unique<RunningApplication>(app, QStringList{u"--background"_s}, profile.environment());
        EXPECT_TRUE(started->waitForLog(u"store loaded"_s)) << started->log().toStdString();
        return started;
    }

    // A per-test user profile whose environment the application is started with.
    UserProfile profile;
};

TEST_F(Tray, WithoutATrayItSaysOnceHowToReachItsWindow)
{
    // A tray left over from elsewhere would make the application dock instead of logging noTray.
    ASSERT_FALSE(xembedTrayRuns());
    const auto running = start();
    ASSERT_TRUE(running->waitForLog(noTray));
    // Counted, not just found, because the message must appear once and not repeat.
    EXPECT_EQ(running->countInLog(noTray), 1);
    EXPECT_EQ(running->countInLog(u"Launch Quillmere again to open its window"_s), 1);
    EXPECT_TRUE(running->isRunning());
}

TEST_F(Tray, DocksInAnXEmbedTrayAndAClickOpensTheWindow)
{
    const XEmbedTray tray;
    // XEmbedTray's constructor only starts trayer; waiting for the selection owner makes sure the
    // tray exists before the application looks for one.
    ASSERT_TRUE(quillmere::testing::runUntil(xembedTrayRuns));
    const auto running = start();
    QString icon;
    // Polls until the icon is docked and keeps its window id for the click below.
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return !(icon = tray.dockedIcon()).isEmpty(); }));
    EXPECT_EQ(running->countInLog(noTray), 0);

    EXPECT_FALSE(running->showsMainWindow());
    // Moves the pointer 8 pixels into the icon's window and clicks button 1; a nonzero exit means
    // xdotool itself failed.
    ASSERT_EQ(runTool(u"xdotool"_s, {u"mousemove"_s, u"--window"_s, icon, u"8"_s, u"8"_s, u"click"_s, u"1"_s}).exitCode,
              0);
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return running->showsMainWindow(); }));
}

TEST_F(Tray, RegistersAStatusNotifierItemWhereTheDesktopWatchesForThem)
{
    StatusNotifierWatcher watcher;
    // False when another watcher already holds the name on this bus; the test cannot go on without
    // it.
    ASSERT_TRUE(watcher.registered);
    const auto running = start();
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return !watcher.items.isEmpty(); }));
    EXPECT_EQ(running->countInLog(noTray), 0);

    // What the panel does on a click: the item's Activate.
    const QString item = watcher.items.first();
    QDBusMessage activate =
        QDBusMessage::createMethodCall(item, u"/StatusNotifierItem"_s, u"org.kde.StatusNotifierItem"_s, u"Activate"_s);
    // Activate takes two ints, the click's coordinates; any pair will do here.
    activate << 10 << 10;
    // A blocking call; only an error reply fails this check, and the window is then awaited
    // separately.
    EXPECT_NE(QDBusConnection::sessionBus().call(activate).type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return running->showsMainWindow(); }));
}

} // namespace

#include "TrayTest.moc"
