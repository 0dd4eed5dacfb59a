// The application as `cmake --install` lays it out, in a temporary prefix: its desktop entry,
// icon and D-Bus service, xdg-open of a quillmere: link, and the session bus starting it.

#include "RunningApplication.h"

#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/desktop/Tools.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <csignal>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere::testing::desktop;

namespace {

// The build's application id, which names the desktop entry, the icon, the D-Bus service and, in
// callApplication, the object path.
const QString appId = QStringLiteral(QUILLMERE_APP_ID);
// A link in the scheme the desktop entry claims; the test only checks that the running application
// logs its arrival.
const QString signInLink = u"quillmere://auth-callback#access_token=not-a-token&refresh_token=r&expires_in=3600&"
                           "token_type=bearer"_s;

// The keys of a desktop entry's main group, as written.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QFile file(path);
    QMap<QString, QString> keys;
    // An unreadable file gives an empty map, so each expected key then compares as an empty value.
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    // Every line starting with '[' starts a group, so only keys under "[Desktop Entry]" count, not
    // those of a later group such as an action's.
    bool inMainGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // The key is the text before the first '=' and the value everything after it, so
        // "Exec=quillmere %u" gives "Exec" and "quillmere %u"; spaces around '=' are kept.
        if (line.startsWith(u'['))
            inMainGroup = line == u"[Desktop Entry]";
        else if (inMainGroup && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

// A session bus of the test's own that knows the installation's D-Bus services, as the user's
// session bus knows those of /usr/share. What it starts logs to its output.
class InstalledSessionBus {
public:
    InstalledSessionBus(const QString &prefix, const QProcessEnvironment &environment, const QString &folder)
    {
        const QString config = folder + u"/session.conf"_s;
        QFile file(config);
        // When the configuration cannot be written, the constructor returns with address empty,
        // which the test asserts against.
        if (!file.open(QIODevice::WriteOnly))
            return;
        // Takes in the system's session configuration and adds the installation's services folder,
        // so the bus can start the installed service by name.
        file.write((uR"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <servicedir>)"_s + prefix +
                    uR"(/share/dbus-1/services</servicedir>
</busconfig>
)"_s)
                       .toUtf8());
        file.close();
        // What the bus starts inherits this environment: the test's profile with the installation
        // on PATH and XDG_DATA_DIRS.
        m_daemon.setProcessEnvironment(environment);
        // Separate channels keep the printed address alone on standard output, while standard
        // error gathers what log() reads.
        m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
        m_daemon.start(u"dbus-daemon"_s, {u"--config-file="_s + config, u"--nofork"_s, u"--print-address=1"_s});
        // Waits for the first line or for the daemon to exit; a daemon that fails to start or
        // exits first leaves address empty.
        if (!m_daemon.waitForStarted() || !quillmere::testing::runUntil([&] {
                return m_daemon.canReadLine() || m_daemon.state() != QProcess::Running;
            }))
            return;
        // The address line, without its newline.
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }

    ~InstalledSessionBus()
    {
        // What the bus started ends with it.
        if (m_started > 0) {
            ::kill(pid_t(m_started), SIGTERM);
            // Signal 0 only checks that the process exists, so a nonzero result means it has gone.
            quillmere::testing::runUntil([&] { return ::kill(pid_t(m_started), 0) != 0; });
        }
        // Closes the one connection that owner and callApplication share under kConnection, before
        // the daemon goes.
        QDBusConnection::disconnectFromBus(kConnection);
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    // The process that owns the name now (and is ended with the bus); 0 when none does.
    qint64 owner(const QString &name)
    {
        // A connection already open under this name is returned again rather than a new one made.
        QDBusConnection bus = QDBusConnection::connectToBus(address, kConnection);
        const QDBusReply<uint> pid = bus.interface()->servicePid(name);
        // The last answer is kept for the destructor; a failed lookup resets it to 0, and then no
        // process is signalled.
        m_started = pid.isValid() ? pid.value() : 0;
        return m_started;
    }

    // Calls a method of the application's org.freedesktop.Application interface.
    [[nodiscard]] bool callApplication(const QString &method, const QVariantList &arguments) const
    {
        // The object path is the id with its dots turned to slashes behind a leading slash, so
        // "a.b.C" gives "/a/b/C"; the copy leaves appId unchanged.
        QDBusMessage call = QDBusMessage::createMethodCall(appId, u'/' + QString(appId).replace(u'.', u'/'),
                                                           u"org.freedesktop.Application"_s, method);
        call.setArguments(arguments);
        // Blocks for the reply; any answer but an error counts as success.
        return QDBusConnection::connectToBus(address, kConnection).call(call).type() != QDBusMessage::ErrorMessage;
    }

    // The output of the bus and of what it started.
    QString log()
    {
        // Reading drains the process's buffer, so each call appends to m_log and the returned log
        // holds all output so far.
        m_log += QString::fromUtf8(m_daemon.readAllStandardError());
        return m_log;
    }

    // Empty when the daemon could not be started or printed no address.
    QString address;

private:
    static inline const QString kConnection = u"installed"_s;
    QProcess m_daemon;
    // The pid from the last owner call, which the destructor ends.
    qint64 m_started = 0;
    QString m_log;
};

class InstalledApplication : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One installation serves every test of the suite, into a prefix removed with it.
        s_prefix = std::make_unique<QTemporaryDir>();
        const Finished installed =
            runToEnd(QStringLiteral(QUILLMERE_CMAKE),
                     {u"--install"_s, QStringLiteral(QUILLMERE_BUILD_DIR), u"--prefix"_s, s_prefix->path()},
                     QProcessEnvironment::systemEnvironment());
        ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    }
    static void TearDownTestSuite() { s_prefix.reset(); }

    static QString installed(const QString &path) { return s_prefix->path() + u'/' + path; }

    // The user's session with the installation on its paths, as a package's would be.
    [[nodiscard]] QProcessEnvironment environment() const
    {
        // The installation's bin comes first on PATH, so the desktop entry's bare "quillmere"
        // command resolves to it, and its share comes before /usr/share, so desktop tools find its
        // entry and handler.
        QProcessEnvironment environment = profile.environment();
        environment.insert(u"PATH"_s, installed(u"bin"_s) + u':' + environment.value(u"PATH"_s));
        environment.insert(u"XDG_DATA_DIRS"_s, installed(u"share"_s) + u":/usr/share"_s);
        return environment;
    }

    UserProfile profile;
    static inline std::unique_ptr<QTemporaryDir> s_prefix;
};

TEST_F(InstalledApplication, LaysOutAValidDesktopEntryTheIconAndTheBusService)
{
    const QString entry = installed(u"share/applications/"_s + appId + u".desktop"_s);
    const Finished validated = runToEnd(u"desktop-file-validate"_s, {entry}, environment());
    EXPECT_EQ(validated.exitCode, 0) << validated.output.toStdString();

    const QMap<QString, QString> keys = desktopEntry(entry);
    EXPECT_EQ(keys.value(u"Exec"_s), u"quillmere %u"_s);
    EXPECT_EQ(keys.value(u"MimeType"_s), u"x-scheme-handler/quillmere;"_s);
    EXPECT_EQ(keys.value(u"DBusActivatable"_s), u"true"_s);
    EXPECT_EQ(keys.value(u"Actions"_s), u"panel;dictate;"_s);
    EXPECT_EQ(keys.value(u"Icon"_s), appId);
    EXPECT_TRUE(QFileInfo::exists(installed(u"share/icons/hicolor/scalable/apps/"_s + appId + u".svg"_s)));

    QFile service(installed(u"share/dbus-1/services/"_s + appId + u".service"_s));
    ASSERT_TRUE(service.open(QIODevice::ReadOnly));
    // The service starts the installed executable by its full path, in the background mode this
    // suite also starts it in.
    EXPECT_EQ(QString::fromUtf8(service.readAll()), u"[D-BUS Service]\nName="_s + appId + u"\nExec="_s +
                                                        installed(u"bin/quillmere"_s) + u" --background\n"_s);
    EXPECT_TRUE(QFileInfo(installed(u"bin/quillmere"_s)).isExecutable());
    EXPECT_TRUE(QFileInfo(installed(u"bin/quillmere-cli"_s)).isExecutable());
}

TEST_F(InstalledApplication, XdgOpenOfAQuillmereLinkReachesTheRunningApplication)
{
    RunningApplication running(installed(u"bin/quillmere"_s), {u"--background"_s}, environment());
    ASSERT_TRUE(running.waitForLog(u"store loaded"_s)) << running.log().toStdString();

    // xdg-open finds the handler for the link's scheme through the desktop entries on
    // XDG_DATA_DIRS.
    const Finished opened = runToEnd(u"xdg-open"_s, {signInLink}, environment());
    EXPECT_EQ(opened.exitCode, 0) << opened.output.toStdString();
    EXPECT_TRUE(running.waitForLog(u"A sign-in link arrived."_s)) << running.log().toStdString();
    EXPECT_TRUE(quillmere::testing::runUntil([&] { return running.showsMainWindow(); }));
}

TEST_F(InstalledApplication, TheSessionBusStartsItForAnActionOrForItsWindow)
{
    QTemporaryDir folder;
    InstalledSessionBus bus(s_prefix->path(), environment(), folder.path());
    ASSERT_FALSE(bus.address.isEmpty()) << bus.log().toStdString();
    QProcessEnvironment onThatBus = environment();
    // Clients given this environment use the test's bus instead of the user's session bus.
    onThatBus.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, bus.address);

    // As a key bound to quillmere-cli panel does while Quillmere is not running.
    const Finished panel = runToEnd(installed(u"bin/quillmere-cli"_s), {u"panel"_s}, onThatBus);
    EXPECT_EQ(panel.exitCode, 0) << panel.output.toStdString() << bus.log().toStdString();
    // The name is owned only once the bus has started the application for the command-line call;
    // owner also records its pid so the bus's destructor ends it.
    EXPECT_GT(bus.owner(appId), 0);
    EXPECT_TRUE(quillmere::testing::runUntil([&] {
        return bus.log().contains(u"The writing panel is not available yet."_s);
    })) << bus.log().toStdString();

    // As a desktop starts a D-Bus activatable application from its menu.
    EXPECT_TRUE(bus.callApplication(u"Activate"_s, {QVariantMap()}));
    EXPECT_TRUE(quillmere::testing::runUntil([&] {
        // The owner is looked up anew on each poll; a shown window of its process at least 640
        // wide is taken as the main window.
        const QStringList windows = shownWindows(bus.owner(appId));
        return std::any_of(windows.cbegin(), windows.cend(),
                           [](const QString &window) { return windowArea(window).width() >= 640; });
    }));
}

} // namespace
