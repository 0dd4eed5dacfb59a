/*
 * Builds the Linux implementations behind the platform interfaces in two stages.
 * prepareDesktopSession runs before the application object exists and forces Qt's xcb platform.
 * createPlatformServices makes the services that need no display, such as preferences, sync,
 * keychain and D-Bus. createDesktopServices then takes the X11 connection from the running
 * QGuiApplication and hands it to the X11 services, or returns a message saying why it cannot.
 */
#include "platform/SystemPlatform.h"

#include "AtspiAccessibility.h"
#include "BuildApplicationInfo.h"
#include "DBusApplicationBus.h"
#include "DBusNotifications.h"
#include "DesktopUrlOpener.h"
#include "EwmhWindowManager.h"
#include "FilePreferences.h"
#include "SecretServiceKeychain.h"
#include "SyncFolderStore.h"
#include "SyslogSystemLog.h"
#include "X11Clipboard.h"
#include "X11GlobalHotkeys.h"
#include "X11KeyboardHold.h"
#include "XTestKeySynthesizer.h"
#include "XcbCompositor.h"
#include "XdgAutostart.h"
#include "XdgDesktopAppearance.h"

#include "platform/QtClock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace quillmere::platform {

namespace {
// The folder the user chose for sync; the environment wins so a second profile can be tried.
QString syncFolder(const Preferences &preferences)
{
    // An empty variable counts as unset, so the saved preference applies; with neither, the store
    // is given an empty folder.
    const QString fromEnvironment = qEnvironmentVariable("QUILLMERE_SYNC_FOLDER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return preferences.string(u"syncFolder"_s).value_or(QString());
}
} // namespace

PlatformServices createPlatformServices()
{
    PlatformServices services;
    services.clock = std::make_unique<QtClock>();
    services.preferences = std::make_unique<FilePreferences>(FilePreferences::defaultFilePath());
    // Preferences are created first because the sync folder is read from them.
    services.syncStore = std::make_unique<SyncFolderStore>(syncFolder(*services.preferences));
    services.autostart = std::make_unique<XdgAutostart>(XdgAutostart::defaultAutostartDirectory(),
                                                        QCoreApplication::applicationFilePath());
    services.applicationInfo = std::make_unique<BuildApplicationInfo>();
    services.keychain = std::make_unique<SecretServiceKeychain>();
    services.systemLog = std::make_unique<SyslogSystemLog>();
    services.urlOpener = std::make_unique<DesktopUrlOpener>();
    services.desktopAppearance =
        std::make_unique<XdgDesktopAppearance>(QDBusConnection::sessionBus(), KdeGlobals::defaultFilePath());
    services.applicationBus = std::make_unique<DBusApplicationBus>(QStringLiteral(QUILLMERE_APP_ID));
    services.notifications = std::make_unique<DBusNotifications>();
    return services;
}

std::optional<QString> prepareDesktopSession()
{
    // Qt would abort without a display; the clipboard, the keys and the windows are X11's here.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return u"no X11 display: DISPLAY is not set."_s;
    // QT_QPA_PLATFORM is read when the Qt application object is built, so this must run before
    // that; it replaces any platform already set in the environment.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return std::nullopt;
}

std::variant<DesktopServices, QString> createDesktopServices()
{
    // qGuiApp is a plain cast, not null under a QCoreApplication.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return u"Quillmere's desktop facilities need a graphical application object."_s;
    // Other platforms may offer the X11 interface too (offscreen does, without a connection).
    const auto *x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // Failing either check means there is no X11 connection to use; the message tells a session
    // without DISPLAY apart from one running another Qt platform, such as offscreen.
    if (QGuiApplication::platformName() != QLatin1StringView("xcb") || !connection) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return u"Quillmere needs an X11 session: DISPLAY is not set."_s;
        return u"Quillmere needs an X11 session: this session is not X11 (Qt platform \"%1\")."_s.arg(
            QGuiApplication::platformName());
    }
    DesktopServices services;
    services.clipboard = std::make_unique<X11Clipboard>(connection);
    // The window manager is built before accessibility, which takes a reference to it; moving the
    // unique_ptr into services afterwards keeps the object at the same address, so that reference
    // stays valid.
    auto windowManager = std::make_unique<EwmhWindowManager>(connection);
    services.accessibility = std::make_unique<AtspiAccessibility>(connection, *windowManager);
    services.windowManager = std::move(windowManager);
    services.keySynthesizer = std::make_unique<XTestKeySynthesizer>(connection);
    // The keyboard hold is the only desktop service here that is built without the connection.
    services.keyboardHold = std::make_unique<X11KeyboardHold>();
    services.compositor = std::make_unique<XcbCompositor>(connection);
    services.globalHotkeys = std::make_unique<X11GlobalHotkeys>(connection);
    return services;
}

} // namespace quillmere::platform
