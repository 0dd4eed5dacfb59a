#pragma once

#include "platform/Workspace.h"

#include <vector>

namespace quillmere::platform {

// A window manager whose focused window the test sets; activation moves the focus.
class ScriptedWorkspace final : public Workspace {
public:
    std::optional<ApplicationWindow> focused;
    std::vector<ApplicationWindow> activated;

    [[nodiscard]] std::optional<ApplicationWindow> frontmostApplication() const override { return focused; }
    bool activate(const ApplicationWindow &window) override
    {
        activated.push_back(window);
        focused = window;
        return true;
    }
};

} // namespace quillmere::platform
