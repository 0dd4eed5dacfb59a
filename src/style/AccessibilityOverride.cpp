/*
 * Converts the three-way accessibility choice to and from the words kept in preferences, and reads
 * it from a preference key. rawValue holds the only spellings, and the parser compares against it,
 * so a new value needs a case there and a place in the parser's list. Reading falls back to
 * following the desktop when the key is absent, is not a string, or holds an unknown word.
 */
#include "AccessibilityOverride.h"

#include "StyleLogging.h"

#include "platform/Preferences.h"

using namespace Qt::StringLiterals;

namespace quillmere::style {

QString rawValue(AccessibilityOverride choice)
{
    // An enum value outside the listed cases also reaches the final return and reads as "system".
    switch (choice) {
    case AccessibilityOverride::on:
        return u"on"_s;
    case AccessibilityOverride::off:
        return u"off"_s;
    case AccessibilityOverride::system:
        break;
    }
    return u"system"_s;
}

std::optional<AccessibilityOverride> accessibilityOverrideFromRawValue(QStringView raw)
{
    for (AccessibilityOverride choice :
         {AccessibilityOverride::system, AccessibilityOverride::on, AccessibilityOverride::off}) {
        // The comparison is exact and case-sensitive, so "On" or " on" yields nullopt.
        if (raw == rawValue(choice))
            return choice;
    }
    return std::nullopt;
}

AccessibilityOverride readAccessibilityOverride(const platform::Preferences &preferences, const QString &key)
{
    // An absent key is the normal default and is not logged.
    if (!preferences.contains(key))
        return AccessibilityOverride::system;
    const std::optional<QString> raw = preferences.string(key);
    // A stored value that is not a string gives nullopt here, so the parser is skipped and the
    // warning below names the other type.
    if (const auto choice = raw ? accessibilityOverrideFromRawValue(*raw) : std::nullopt)
        return *choice;
    // For example, a stored "maybe" is logged as holding "maybe".
    qCWarning(lcStyle).noquote() << u"the preference \"%1\" holds %2, which is not one of system, on, off: "
                                    u"following the desktop"_s.arg(key, raw ? u"\"%1\""_s.arg(*raw)
                                                                            : u"a value of another type"_s);
    return AccessibilityOverride::system;
}

} // namespace quillmere::style
