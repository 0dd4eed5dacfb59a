/*
 * Turns themes into their stored strings and back; the reverse lookup reuses rawValue, so both
 * directions share one table.
 */
#include "AppTypes.h"

namespace quillmere::model {

QString rawValue(AppTheme theme)
{
    switch (theme) {
    case AppTheme::light:
        return QStringLiteral("light");
    case AppTheme::dark:
        return QStringLiteral("dark");
    case AppTheme::system:
        break;
    }
    // The system case leaves the switch and lands here, as would any value outside the three.
    return QStringLiteral("system");
}

std::optional<AppTheme> appThemeFromRawValue(QStringView raw)
{
    for (AppTheme theme : {AppTheme::system, AppTheme::light, AppTheme::dark}) {
        if (raw == rawValue(theme))
            return theme;
    }
    return std::nullopt;
}

} // namespace quillmere::model
