/*
 * Holds the light and dark colour tables, each built once on its first call as a function-local
 * static and returned by reference. Text, fills, separators and shadows are black or white at an
 * opacity, and the backgrounds are opaque except for the translucent material. Accent and focus
 * ring both take brandColor().
 */
#include "ThemeColors.h"

#include "Brand.h"

namespace quillmere::style {

namespace {

QColor black(double opacity)
{
    // fromRgbF takes floats, so the double opacity is narrowed.
    return QColor::fromRgbF(0, 0, 0, float(opacity));
}

QColor white(double opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

} // namespace

const ThemeColors &lightThemeColors()
{
    // The designated initializers must follow ThemeColors' field order. brandColor() is read only
    // once, when this table is first built.
    static const ThemeColors colors{
        .windowBackground = QColor(0xF2, 0xF2, 0xF5),
        .materialBackground = QColor(0xF6, 0xF6, 0xF9, 0xDC),
        .controlBackground = QColor(0xFF, 0xFF, 0xFF),
        .textBackground = QColor(0xFF, 0xFF, 0xFF),
        .selectedContentBackground = black(0.08),
        .controlFill = black(0.06),
        .separator = black(0.12),
        .primaryText = black(0.88),
        .secondaryText = black(0.55),
        .tertiaryText = black(0.30),
        .accent = brandColor(),
        .onAccent = white(1),
        .focusRing = brandColor(),
        .destructive = QColor(0xFF, 0x3B, 0x30),
        .warning = QColor(0xFF, 0x95, 0x00),
        .success = QColor(0x34, 0xC7, 0x59),
        .shadow = black(0.18),
    };
    return colors;
}

const ThemeColors &darkThemeColors()
{
    static const ThemeColors colors{
        .windowBackground = QColor(0x1F, 0x1F, 0x22),
        .materialBackground = QColor(0x24, 0x24, 0x28, 0xD4),
        .controlBackground = QColor(0x2B, 0x2B, 0x2F),
        .textBackground = QColor(0x1A, 0x1A, 0x1D),
        .selectedContentBackground = white(0.10),
        .controlFill = white(0.08),
        .separator = white(0.12),
        .primaryText = white(0.90),
        .secondaryText = white(0.58),
        .tertiaryText = white(0.30),
        .accent = brandColor(),
        .onAccent = white(1),
        .focusRing = brandColor(),
        .destructive = QColor(0xFF, 0x45, 0x3A),
        .warning = QColor(0xFF, 0x9F, 0x0A),
        .success = QColor(0x30, 0xD1, 0x58),
        .shadow = black(0.45),
    };
    return colors;
}

} // namespace quillmere::style
