#pragma once

#include "EwmhWindowManager.h"
#include "platform/Accessibility.h"

struct xcb_connection_t;

namespace quillmere::platform {

// Other applications' text through AT-SPI (the focused element's selection) and the X11 PRIMARY
// selection (the text last highlighted anywhere).
class AtspiAccessibility final : public Accessibility {
public:
    explicit AtspiAccessibility(xcb_connection_t *connection);

    [[nodiscard]] bool canReadAndSendKeys() const override;
    [[nodiscard]] std::optional<QString> focusedSelectedText() override;
    [[nodiscard]] std::optional<QString> highlightedText() override;

private:
    xcb_connection_t *m_connection;
    EwmhWindowManager m_windowManager;
};

} // namespace quillmere::platform
