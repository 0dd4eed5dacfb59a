#pragma once

#include "platform/Workspace.h"

#include <cstdint>

struct xcb_connection_t;

namespace quillmere::platform {

// The window manager's view of the desktop through the EWMH root-window properties and requests.
class EwmhWorkspace final : public Workspace {
public:
    explicit EwmhWorkspace(xcb_connection_t *connection);

    [[nodiscard]] std::optional<ApplicationWindow> frontmostApplication() const override;
    bool activate(const ApplicationWindow &window) override;

private:
    xcb_connection_t *m_connection;
    std::uint32_t m_root;
    std::uint32_t m_activeWindowAtom;
    std::uint32_t m_processIdAtom;
};

} // namespace quillmere::platform
