#pragma once

#include "platform/WindowManager.h"

#include <QRect>

#include <cstdint>

struct xcb_connection_t;

namespace quillmere::platform {

// The window manager's view of the desktop through the EWMH root-window properties and requests.
class EwmhWindowManager final : public WindowManager {
public:
    explicit EwmhWindowManager(xcb_connection_t *connection);

    [[nodiscard]] std::optional<ApplicationWindow> activeWindow() const override;
    bool activate(const ApplicationWindow &window) override;
    [[nodiscard]] bool holdsPrimarySelection(const ApplicationWindow &window) const override;

private:
    [[nodiscard]] QRect frameOf(std::uint32_t window) const;

    xcb_connection_t *m_connection;
    std::uint32_t m_root;
    std::uint32_t m_activeWindowAtom;
    std::uint32_t m_processIdAtom;
};

} // namespace quillmere::platform
