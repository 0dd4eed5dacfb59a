#pragma once

#include "Preferences.h"

#include <QString>

namespace quillmere::platform {

// The desktop-wide request that applications offer their accessibility interface, as screen
// readers make it. Applications look at it when they start: those already running stay as they are.
class AccessibilitySwitch {
public:
    virtual ~AccessibilitySwitch() = default;

    [[nodiscard]] virtual bool isOn() const = 0;
    // False when the desktop did not take the request (no accessibility bus).
    virtual bool switchOn() = 0;
};

// The user's consent, on unless they turned it off.
inline constexpr char enableApplicationAccessibilityKey[] = "enableApplicationAccessibility";

enum class AccessibilityRequest {
    alreadyOn,
    switchedOn,
    notAllowed, // the user turned the preference off
    failed,
};

// Switches application accessibility on when the preference allows it.
AccessibilityRequest requestApplicationAccessibility(const Preferences &preferences, AccessibilitySwitch &toggle);

// What the user should know about applications that were running before it was switched on.
[[nodiscard]] QString applicationAccessibilityAdvice();

} // namespace quillmere::platform
