#pragma once

#include "platform/AccessibilitySwitch.h"

namespace quillmere::platform {

// The accessibility bus launcher's org.a11y.Status.IsEnabled property on the session bus, which
// toolkits read at start to decide whether to join the accessibility bus.
class DBusAccessibilitySwitch final : public AccessibilitySwitch {
public:
    [[nodiscard]] bool isOn() const override;
    bool switchOn() override;
};

} // namespace quillmere::platform
