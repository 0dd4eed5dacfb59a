#pragma once

#include <QColor>

namespace quillmere::style {

// The views' semantic colours in one appearance. Text colours carry their own opacity, as the
// desktop's label colours do; the accent is the brand colour in both appearances.
struct ThemeColors {
    QColor windowBackground;          // opaque: windows, and the panel under reduce transparency
    QColor materialBackground;        // translucent fill of floating surfaces over the desktop
    QColor controlBackground;         // cards and grouped rows
    QColor textBackground;            // text fields and editors
    QColor selectedContentBackground; // a hovered or selected row that has no focus
    QColor controlFill;               // quiet fills of chips and secondary buttons
    QColor separator;
    QColor primaryText;
    QColor secondaryText;
    QColor tertiaryText;
    QColor accent;
    QColor onAccent; // text and symbols drawn on the accent colour
    QColor focusRing;
    QColor destructive;
    QColor warning;
    QColor success;
    QColor shadow;
};

[[nodiscard]] const ThemeColors &lightThemeColors();
[[nodiscard]] const ThemeColors &darkThemeColors();

} // namespace quillmere::style
