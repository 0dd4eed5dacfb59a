/*
 * Sets the application-wide widget palette for the chosen theme. The system choice installs an
 * empty palette, light takes the current style's standard palette, and dark builds a fixed palette
 * from a table of colour roles.
 */
#include "PaletteAppearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace quillmere::app {

namespace {
QPalette darkPalette()
{
    // A default palette is the base, so roles missing from the table below keep their default
    // colours.
    QPalette palette;
    // clang-format off
    const struct { QPalette::ColorRole role; QColor color; } colors[] = {
        {QPalette::Window,          QColor(0x2b, 0x2b, 0x2e)},
        {QPalette::WindowText,      QColor(0xef, 0xef, 0xf2)},
        {QPalette::Base,            QColor(0x1e, 0x1e, 0x21)},
        {QPalette::AlternateBase,   QColor(0x2b, 0x2b, 0x2e)},
        {QPalette::ToolTipBase,     QColor(0x2b, 0x2b, 0x2e)},
        {QPalette::ToolTipText,     QColor(0xef, 0xef, 0xf2)},
        {QPalette::PlaceholderText, QColor(0x8e, 0x8e, 0x93)},
        {QPalette::Text,            QColor(0xef, 0xef, 0xf2)},
        {QPalette::Button,          QColor(0x3a, 0x3a, 0x3e)},
        {QPalette::ButtonText,      QColor(0xef, 0xef, 0xf2)},
        {QPalette::BrightText,      QColor(0xff, 0x6b, 0x6b)},
        {QPalette::Light,           QColor(0x4a, 0x4a, 0x4f)},
        {QPalette::Midlight,        QColor(0x3f, 0x3f, 0x44)},
        {QPalette::Mid,             QColor(0x26, 0x26, 0x29)},
        {QPalette::Dark,            QColor(0x1a, 0x1a, 0x1c)},
        {QPalette::Shadow,          QColor(0x0a, 0x0a, 0x0b)},
        {QPalette::Highlight,       QColor(0x7c, 0x5c, 0xfc)},
        {QPalette::HighlightedText, QColor(0xff, 0xff, 0xff)},
        {QPalette::Link,            QColor(0xa3, 0x8d, 0xff)},
        {QPalette::LinkVisited,     QColor(0xc4, 0xb5, 0xff)},
    };
    // clang-format on
    for (const auto &[role, color] : colors)
        palette.setColor(role, color);
    // setColor without a group sets every group, so the disabled text colours must be written
    // after the table. In the other order the table would overwrite them.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x7a, 0x7a, 0x80));
    return palette;
}
} // namespace

void PaletteAppearance::apply(model::AppTheme theme)
{
    switch (theme) {
    case model::AppTheme::system:
        // A palette that sets nothing follows the desktop's.
        QApplication::setPalette(QPalette());
        return;
    case model::AppTheme::light:
        // The style's standard palette is used whatever the desktop's own light or dark setting
        // is.
        QApplication::setPalette(QApplication::style()->standardPalette());
        return;
    case model::AppTheme::dark:
        // Rebuilt on every call from the constant table, so applying dark twice gives the same
        // palette.
        QApplication::setPalette(darkPalette());
        return;
    }
}

} // namespace quillmere::app
