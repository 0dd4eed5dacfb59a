/*
 * Turns raw desktop setting values (QVariants from the settings portal, GNOME and KDE) into typed
 * optionals, and combines a DesktopSettings into the motion and transparency decisions. Each
 * converter returns nullopt when the value's type does not fit, so an absent or wrongly typed
 * setting stays "nothing said" rather than becoming a default.
 */
#include "DesktopSettings.h"

namespace quillmere::platform {

namespace {

// Accepts only the integer types, so a string, bool or double yields nullopt. For example, a
// QVariant holding uint 1 gives 1, while one holding "1" gives nothing.
std::optional<uint> unsignedSetting(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
        return value.toUInt();
    default:
        return std::nullopt;
    }
}

} // namespace

bool reduceMotionOf(const DesktopSettings &settings)
{
    // Each unset value falls back to the answer that keeps motion: portal false, GNOME animations
    // on, KDE factor 1.0. Any one of the three asking for less motion is enough.
    return settings.prefersReducedMotion.value_or(false) || !settings.gnomeAnimationsEnabled.value_or(true) ||
           settings.kdeAnimationDurationFactor.value_or(1.0) == 0.0;
}

bool reduceTransparencyOf(const DesktopSettings &settings)
{
    return settings.prefersHigherContrast.value_or(false);
}

std::optional<ColorScheme> portalColorScheme(const QVariant &value)
{
    const std::optional<uint> number = unsignedSetting(value);
    if (!number)
        return std::nullopt;
    // Both 0 and any number above 2 fall to noPreference; for example, 3 gives noPreference rather
    // than nullopt.
    switch (*number) {
    case 1:
        return ColorScheme::dark;
    case 2:
        return ColorScheme::light;
    default:
        return ColorScheme::noPreference;
    }
}

std::optional<bool> portalPreference(const QVariant &value)
{
    const std::optional<uint> number = unsignedSetting(value);
    if (!number)
        return std::nullopt;
    return *number == 1;
}

std::optional<bool> booleanSetting(const QVariant &value)
{
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<double> numberSetting(const QVariant &value)
{
    // Text is parsed after trimming, so " 0.5 " gives 0.5 and "fast" gives nothing. Other values
    // convert only when they are doubles or one of the integer types.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    if (value.typeId() == QMetaType::Double || unsignedSetting(value))
        return value.toDouble();
    return std::nullopt;
}

} // namespace quillmere::platform
