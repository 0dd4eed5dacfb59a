#pragma once

#include "platform/WindowManager.h"

#include <vector>

namespace quillmere::platform {

// A window manager whose focused window the test sets; activation moves the focus.
class ScriptedWindowManager final : public WindowManager {
public:
    std::optional<ApplicationWindow> focused;
    std::vector<ApplicationWindow> activated;
    // The window whose application holds the primary selection.
    std::optional<ApplicationWindow> primaryHolder;

    [[nodiscard]] std::optional<ApplicationWindow> activeWindow() const override { return focused; }
    bool activate(const ApplicationWindow &window) override
    {
        activated.push_back(window);
        focused = window;
        return true;
    }
    [[nodiscard]] bool holdsPrimarySelection(const ApplicationWindow &window) const override
    {
        return primaryHolder == window;
    }
};

} // namespace quillmere::platform
