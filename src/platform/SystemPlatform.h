#pragma once

#include "AccessibilitySwitch.h"
#include "DesktopServices.h"
#include "PlatformServices.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

class QCoreApplication;

// The one place that picks this operating system's implementation of every facility. Each
// platform implements these functions once (linux/ here); executables call them, tests build
// fakes instead.
namespace quillmere::platform {

[[nodiscard]] PlatformServices createPlatformServices();

// Before the QGuiApplication exists: why this session offers no desktop the application can work
// in (none when it does). Prepares Qt to use that desktop.
[[nodiscard]] std::optional<QString> prepareDesktopSession();

// Needs a QGuiApplication; says why when this desktop cannot be reached.
[[nodiscard]] std::variant<DesktopServices, QString> createDesktopServices();

// The desktop-wide accessibility switch; it needs no graphical session.
[[nodiscard]] std::unique_ptr<AccessibilitySwitch> createAccessibilitySwitch();

// Turns the termination signals into a normal QCoreApplication::quit(), so that pending writes
// are made and the event loop unwinds as after "Quit".
void quitOnTerminationSignals(QCoreApplication &app);

} // namespace quillmere::platform
