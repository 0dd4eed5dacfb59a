#pragma once

#include "platform/DesktopAppearance.h"

#include <QVariant>

#include <optional>

namespace quillmere::platform {

// What the desktop says about its looks, each from wherever it says it: the settings portal's
// standard keys, GNOME's interface settings, KDE's global settings. Absent where it says nothing.
struct DesktopSettings {
    std::optional<ColorScheme> colorScheme = std::nullopt;
    std::optional<bool> prefersReducedMotion = std::nullopt;
    std::optional<bool> prefersHigherContrast = std::nullopt;
    std::optional<bool> gnomeAnimationsEnabled = std::nullopt;
    std::optional<double> kdeAnimationDurationFactor = std::nullopt;
};

// Less motion when any desktop asks for it: the portal's wish, GNOME's animations switched off, or
// KDE's animation speed at "instant" (a duration factor of 0).
[[nodiscard]] bool reduceMotionOf(const DesktopSettings &settings);

// Desktops have no "reduce transparency" switch; asking for higher contrast is the same wish.
[[nodiscard]] bool reduceTransparencyOf(const DesktopSettings &settings);

// The portal's values as the portal specifies them; unknown numbers mean no preference, and a value
// of the wrong type means nothing was said.
[[nodiscard]] std::optional<ColorScheme> portalColorScheme(const QVariant &value);
[[nodiscard]] std::optional<bool> portalPreference(const QVariant &value); // 0: no, 1: yes
[[nodiscard]] std::optional<bool> booleanSetting(const QVariant &value);
// KDE writes numbers as text ("0", "0.5").
[[nodiscard]] std::optional<double> numberSetting(const QVariant &value);

} // namespace quillmere::platform
