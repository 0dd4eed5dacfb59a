#pragma once

#include "platform/Accessibility.h"

struct xcb_connection_t;

namespace quillmere::platform {

class WindowManager;

// Other applications' text through AT-SPI: the focused text element of the active window's
// application.
class AtspiAccessibility final : public Accessibility {
public:
    AtspiAccessibility(xcb_connection_t *connection, const WindowManager &windowManager);

    [[nodiscard]] bool canReadAndSendKeys() const override;
    [[nodiscard]] std::optional<FocusedText> focusedText() override;

private:
    xcb_connection_t *m_connection;
    const WindowManager &m_windowManager;
};

} // namespace quillmere::platform
