#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace quillmere::model {
Q_NAMESPACE

// Appearance choice; the raw values are what the preferences and the sync store keep.
enum class AppTheme { system, light, dark };
Q_ENUM_NS(AppTheme)

// Pages of the main window, in display order.
enum class AppTab { library, settings, getMobileApp };
Q_ENUM_NS(AppTab)

[[nodiscard]] QString rawValue(AppTheme theme);
// Only the exact raw values ("system", "light", "dark") are themes.
[[nodiscard]] std::optional<AppTheme> appThemeFromRawValue(QStringView raw);

} // namespace quillmere::model
