#pragma once

#include "style/ThemeTokens.h"

#include <QtQml/qqml.h>

namespace quillmere::style {

// The groups of Theme's measures, known to QML's tools as the types of Theme.spacing, Theme.size,
// Theme.radius, Theme.duration and Theme.strength; only Theme makes them.
struct ThemeSpacingForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::style::ThemeSpacing)
    QML_ANONYMOUS
};

struct ThemeSizesForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::style::ThemeSizes)
    QML_ANONYMOUS
};

struct ThemeRadiiForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::style::ThemeRadii)
    QML_ANONYMOUS
};

struct ThemeDurationsForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::style::ThemeDurations)
    QML_ANONYMOUS
};

struct ThemeStrengthsForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::style::ThemeStrengths)
    QML_ANONYMOUS
};

} // namespace quillmere::style
