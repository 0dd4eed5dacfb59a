#include "DesktopServices.h"

#include "fake/MemoryPasteboard.h"
#include "fake/RecordingKeySynthesizer.h"
#include "fake/ScriptedAccessibility.h"
#include "fake/ScriptedWorkspace.h"
#include "linux/AtspiAccessibility.h"
#include "linux/EwmhWorkspace.h"
#include "linux/X11Pasteboard.h"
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
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1StringView("xcb") || !connection) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return u"Quillmere needs an X11 session: DISPLAY is not set."_s;
        return u"Quillmere needs an X11 session: this session is not X11 (Qt platform \"%1\")."_s.arg(
            QGuiApplication::platformName());
    }
    DesktopServices services;
    services.pasteboard = std::make_unique<X11Pasteboard>(connection);
    services.accessibility = std::make_unique<AtspiAccessibility>(connection);
    services.keySynthesizer = std::make_unique<XTestKeySynthesizer>(connection);
    services.workspace = std::make_unique<EwmhWorkspace>(connection);
    return services;
}

DesktopServices DesktopServices::createFakes()
{
    DesktopServices services;
    services.pasteboard = std::make_unique<MemoryPasteboard>();
    services.accessibility = std::make_unique<ScriptedAccessibility>();
    services.keySynthesizer = std::make_unique<RecordingKeySynthesizer>();
    services.workspace = std::make_unique<ScriptedWorkspace>();
    return services;
}

} // namespace quillmere::platform
