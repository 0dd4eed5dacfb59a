#pragma once

#include "platform/AccessibilitySwitch.h"

namespace quillmere::platform {

// A switch in memory; can be told that the desktop refuses it.
class RecordingAccessibilitySwitch final : public AccessibilitySwitch {
public:
    bool on = false;
    bool refuses = false;
    int requests = 0;

    [[nodiscard]] bool isOn() const override { return on; }
    bool switchOn() override
    {
        ++requests;
        if (!refuses)
            on = true;
        return !refuses;
    }
};

} // namespace quillmere::platform
