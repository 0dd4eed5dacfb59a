/*
 * Builds the desktop facilities. create() needs a QGuiApplication on the xcb platform with a live
 * X11 connection, builds the Linux implementations over that one connection, and otherwise returns
 * a message for the user. createFakes() builds in-memory and scripted implementations that need no
 * session. Both fill only the clipboard, accessibility, keySynthesizer and windowManager, leaving
 * keyboardHold, compositor and globalHotkeys null.
 */
#include "DesktopServices.h"

#include "fake/MemoryClipboard.h"
#include "fake/RecordingKeySynthesizer.h"
#include "fake/ScriptedAccessibility.h"
#include "fake/ScriptedWindowManager.h"
#include "linux/AtspiAccessibility.h"
#include "linux/EwmhWindowManager.h"
#include "linux/X11Clipboard.h"
#include "linux/XTestKeySynthesizer.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace quillmere::platform {

std::variant<DesktopServices, QString> DesktopServices::create()
{
    if (!qGuiApp)
        return u"Quillmere's desktop facilities need a graphical application object."_s;
    // Other platforms may offer the X11 interface too (offscreen does, without a connection).
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The interface may be missing, which gives a null connection.
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // Both the platform name and a connection are required, since the offscreen platform offers
    // the interface with no connection.
    if (QGuiApplication::platformName() != QLatin1StringView("xcb") || !connection) {
        // An unset DISPLAY gets its own message; any other failure names the platform, for example
        // "offscreen".
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return u"Quillmere needs an X11 session: DISPLAY is not set."_s;
        return u"Quillmere needs an X11 session: this session is not X11 (Qt platform \"%1\")."_s.arg(
            QGuiApplication::platformName());
    }
    DesktopServices services;
    // All four implementations share the one connection pointer taken from Qt's application.
    services.clipboard = std::make_unique<X11Clipboard>(connection);
    services.accessibility = std::make_unique<AtspiAccessibility>(connection);
    services.keySynthesizer = std::make_unique<XTestKeySynthesizer>(connection);
    services.windowManager = std::make_unique<EwmhWindowManager>(connection);
    return services;
}

DesktopServices DesktopServices::createFakes()
{
    DesktopServices services;
    services.clipboard = std::make_unique<MemoryClipboard>();
    services.accessibility = std::make_unique<ScriptedAccessibility>();
    services.keySynthesizer = std::make_unique<RecordingKeySynthesizer>();
    services.windowManager = std::make_unique<ScriptedWindowManager>();
    return services;
}

} // namespace quillmere::platform
