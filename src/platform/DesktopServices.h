#pragma once

#include "Accessibility.h"
#include "Clipboard.h"
#include "Compositor.h"
#include "GlobalHotkeys.h"
#include "KeySynthesizer.h"
#include "KeyboardHold.h"
#include "WindowManager.h"

#include <memory>

namespace quillmere::platform {

// The facilities that reach into other applications: they need a graphical session and a
// QGuiApplication, unlike PlatformServices (createDesktopServices() in SystemPlatform.h).
struct DesktopServices {
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<WindowManager> windowManager;
    std::unique_ptr<Accessibility> accessibility;
    std::unique_ptr<KeySynthesizer> keySynthesizer;
    std::unique_ptr<KeyboardHold> keyboardHold;
    std::unique_ptr<Compositor> compositor;
    std::unique_ptr<GlobalHotkeys> globalHotkeys;
};

} // namespace quillmere::platform
