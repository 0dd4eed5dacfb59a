#pragma once

#include "Accessibility.h"
#include "KeySynthesizer.h"
#include "Clipboard.h"
#include "WindowManager.h"

#include <QString>

#include <memory>
#include <variant>

namespace quillmere::platform {

// The facilities that reach into other applications: they need a graphical session and a
// QGuiApplication, unlike PlatformServices.
struct DesktopServices {
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Accessibility> accessibility;
    std::unique_ptr<KeySynthesizer> keySynthesizer;
    std::unique_ptr<WindowManager> windowManager;

    // This desktop's facilities, or why there are none (no X11 display, for one).
    [[nodiscard]] static std::variant<DesktopServices, QString> create();
    [[nodiscard]] static DesktopServices createFakes();
};

} // namespace quillmere::platform
