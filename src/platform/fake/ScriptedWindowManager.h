#pragma once

#include "platform/WindowManager.h"

#include <vector>

namespace quillmere::platform {

// A window manager whose focused window the test sets; activation moves the focus.
class ScriptedWindowManager final : public WindowManager {
public:
    std::optional<ApplicationWindow> focused;
    std::vector<ApplicationWindow> activated;

    [[nodiscard]] std::optional<ApplicationWindow> activeWindow() const override { return focused; }
    bool activate(const ApplicationWindow &window) override
    {
        activated.push_back(window);
        focused = window;
        return true;
    }
};

} // namespace quillmere::platform
