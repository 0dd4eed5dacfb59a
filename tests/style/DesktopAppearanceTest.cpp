// The Linux desktop's looks as XdgDesktopAppearance reads them: from a settings portal that this
// test plays on a private session bus (with-keyring.sh none: a bus where nothing else runs), and,
// without a portal, from GSettings, kdeglobals and Qt's palette.

#include "FakeSettingsPortal.h"

#include "platform/linux/XdgDesktopAppearance.h"

#include "support/QtPrinters.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <memory>

using namespace quillmere::platform;
using quillmere::testing::FakeSettingsPortal;
using quillmere::testing::SettingsByNamespace;
using namespace Qt::StringLiterals;

namespace {

// The portal runs on a thread and a connection of its own, as the real one runs in another process.
class PortalOnTheBus {
public:
    // Opens a connection of its own to the session bus, registers the settings map's D-Bus type,
    // moves the portal to the worker thread and attaches it there. The blocking queued call waits
    // for attach, so m_registered is set before the constructor returns; it works because the
    // portal lives on another thread than the caller.
    explicit PortalOnTheBus(SettingsByNamespace settings)
    {
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
        qDBusRegisterMetaType<SettingsByNamespace>();
        m_portal = new FakeSettingsPortal(std::move(settings));
        m_portal->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_portal, &QObject::deleteLater);
        m_thread.start();
        QMetaObject::invokeMethod(m_portal, "attach", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, m_registered),
                                  Q_ARG(QString, kConnection));
    }
    // The thread must have stopped, and the portal been deleted with it, before its connection
    // goes.
    ~PortalOnTheBus()
    {
        // The portal leaves the bus as it is deleted, in its thread, when the thread ends.
        m_thread.quit();
        m_thread.wait();
        QDBusConnection::disconnectFromBus(kConnection);
    }
    PortalOnTheBus(const PortalOnTheBus &) = delete;
    PortalOnTheBus &operator=(const PortalOnTheBus &) = delete;

    [[nodiscard]] bool isRegistered() const { return m_registered; }
    // Queued into the portal's thread and not awaited: tests wait for the appearance's changed
    // signal instead.
    void change(const QString &settingsNamespace, const QString &key, const QVariant &value)
    {
        QMetaObject::invokeMethod(m_portal, "change", Q_ARG(QString, settingsNamespace), Q_ARG(QString, key),
                                  Q_ARG(QVariant, value));
    }

private:
    // The name of the portal's own connection, used both to open and to drop it.
    static inline const QString kConnection = u"fake-portal"_s;
    QThread m_thread;
    // Owned by the thread: deleteLater on finished deletes it.
    FakeSettingsPortal *m_portal;
    bool m_registered = false;
};

class DesktopAppearanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under tests/support/with-keyring.sh none";
    }
    // Tests may set an application-wide palette; this puts the default back for the next test.
    void TearDown() override { QGuiApplication::setPalette(QPalette()); }

    // Each test gets a kdeglobals path in its own temporary directory, absent unless the test
    // writes it.
    std::unique_ptr<XdgDesktopAppearance> appearance()
    {
        return std::make_unique<XdgDesktopAppearance>(QDBusConnection::sessionBus(),
                                                      m_config.filePath(u"kdeglobals"_s));
    }

    QTemporaryDir m_config;
};

TEST_F(DesktopAppearanceTest, TakesThePortalsAnswer)
{
    // color-scheme 1 is expected to read as dark, so the extra QDBusVariant wrapping must be taken
    // off.
    PortalOnTheBus portal({{u"org.freedesktop.appearance"_s,
                            {// Some back ends wrap values once more.
                             {u"color-scheme"_s, QVariant::fromValue(QDBusVariant(1U))},
                             {u"reduced-motion"_s, 1U},
                             {u"contrast"_s, 1U}}}});
    ASSERT_TRUE(portal.isRegistered());
    const auto desktop = appearance();
    QSignalSpy changed(desktop.get(), &DesktopAppearance::changed);
    // The portal's answer arrives asynchronously; changed marks when it has been read.
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(desktop->colorScheme(), ColorScheme::dark);
    EXPECT_TRUE(desktop->reduceMotion());
    EXPECT_TRUE(desktop->reduceTransparency());
    EXPECT_TRUE(desktop->increaseContrast());
}

TEST_F(DesktopAppearanceTest, FollowsThePortalsChanges)
{
    PortalOnTheBus portal({{u"org.freedesktop.appearance"_s, {{u"color-scheme"_s, 2U}}}});
    const auto desktop = appearance();
    QSignalSpy changed(desktop.get(), &DesktopAppearance::changed);
    // Here the first changed shows that the portal's value replaced the palette-based default.
    ASSERT_TRUE(changed.wait(5000)); // light (2) differs from the palette's "no preference"
    EXPECT_EQ(desktop->colorScheme(), ColorScheme::light);

    // Each portal change gives one more changed: the first answer and two changes make the 3
    // counted below.
    portal.change(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 1U);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(desktop->colorScheme(), ColorScheme::dark);

    // GNOME's enable-animations set to false reads as reduce motion.
    portal.change(u"org.gnome.desktop.interface"_s, u"enable-animations"_s, false);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(desktop->reduceMotion());
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(DesktopAppearanceTest, ReadsKdesAnimationSpeedThroughThePortal)
{
    // KDE's portal passes kdeglobals on as text.
    PortalOnTheBus portal({{u"org.kde.kdeglobals.KDE"_s, {{u"AnimationDurationFactor"_s, u"0"_s}}}});
    const auto desktop = appearance();
    QSignalSpy changed(desktop.get(), &DesktopAppearance::changed);
    ASSERT_TRUE(changed.wait(5000));
    // A factor of "0" means reduce motion; it does not imply reduce transparency.
    EXPECT_TRUE(desktop->reduceMotion());
    EXPECT_FALSE(desktop->reduceTransparency());
}

TEST_F(DesktopAppearanceTest, WithoutAPortalReadsKdeglobalsAndThePalette)
{
    // Written before the appearance is made, as it reads kdeglobals when no portal answers.
    QFile globals(m_config.filePath(u"kdeglobals"_s));
    ASSERT_TRUE(globals.open(QIODevice::WriteOnly));
    globals.write("[KDE]\nAnimationDurationFactor=0\n");
    globals.close();
    const auto desktop = appearance();
    EXPECT_TRUE(desktop->reduceMotion());
    // kdeglobals gives no colour scheme and the default palette states none.
    EXPECT_EQ(desktop->colorScheme(), ColorScheme::noPreference);

    QSignalSpy changed(desktop.get(), &DesktopAppearance::changed);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    // Dark window with light text: one changed, and the scheme reads as dark.
    QGuiApplication::setPalette(dark);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(desktop->colorScheme(), ColorScheme::dark);
}

TEST_F(DesktopAppearanceTest, WithoutAPortalFollowsGnomesAnimationSwitch)
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    GSettingsSchema *schema =
        source != nullptr ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE) : nullptr;
    // The test needs GNOME's schema and is skipped where it is not installed.
    if (schema == nullptr)
        GTEST_SKIP() << "GNOME's interface schema is not installed";
    g_settings_schema_unref(schema);
    // main() chose the memory back end: this process's settings only.
    GSettings *settings = g_settings_new("org.gnome.desktop.interface");
    g_settings_set_boolean(settings, "enable-animations", TRUE);
    const auto desktop = appearance();
    EXPECT_FALSE(desktop->reduceMotion());

    QSignalSpy changed(desktop.get(), &DesktopAppearance::changed);
    g_settings_set_boolean(settings, "enable-animations", FALSE);
    // The change may have been seen already when the set returns, or come a little later; either
    // passes.
    EXPECT_TRUE(changed.count() == 1 || changed.wait(5000));
    EXPECT_TRUE(desktop->reduceMotion());
    // Restored, though the memory back end keeps it within this process anyway.
    g_settings_set_boolean(settings, "enable-animations", TRUE);
    g_object_unref(settings);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before any GSettings use, so the tests' writes stay in this process and never reach the
    // user's settings.
    qputenv("GSETTINGS_BACKEND", "memory");
    // The application object comes first: the palette and the D-Bus connections need it.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
