#pragma once

#include "AccessibilitySwitch.h"
#include "DesktopServices.h"
#include "PlatformServices.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QObject;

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

// Turns each termination signal (SIGTERM at logout, SIGINT) into a call of `handler` from the
// event loop, as long as `context` lives, so that the application ends in order as after "Quit".
void onTerminationSignals(QObject &context, std::function<void()> handler);

} // namespace quillmere::platform
