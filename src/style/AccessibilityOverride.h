#pragma once

#include <QString>

#include <optional>

namespace quillmere::platform {
class Preferences;
}

namespace quillmere::style {

// The user's choice for an accessibility wish the desktop also has: follow the desktop, or always on
// or off. The raw values are what the preferences keep.
enum class AccessibilityOverride { system, on, off };

[[nodiscard]] QString rawValue(AccessibilityOverride choice);
[[nodiscard]] std::optional<AccessibilityOverride> accessibilityOverrideFromRawValue(QStringView raw);

// The choice stored under a key: "system" when there is none, and when the stored value cannot be
// read (which is logged as a warning).
[[nodiscard]] AccessibilityOverride readAccessibilityOverride(const platform::Preferences &preferences,
                                                              const QString &key);

[[nodiscard]] constexpr bool resolved(AccessibilityOverride choice, bool desktopWish)
{
    return choice == AccessibilityOverride::system ? desktopWish : choice == AccessibilityOverride::on;
}

} // namespace quillmere::style
