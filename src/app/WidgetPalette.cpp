/*
 * Turns the Theme's colours into a QPalette and sets it application-wide, once when made and again
 * on every colorsChanged. Theme colours that may be translucent, such as texts and fills, are
 * flattened onto the background they sit on, because widget styles shade the palette's opaque
 * colours. The disabled text roles get the tertiary text colour, flattened the same way onto each
 * role's own background.
 */
#include "WidgetPalette.h"

#include "style/Theme.h"

#include <QApplication>
#include <QPalette>

namespace quillmere::app {

namespace {

// A translucent colour as it shows over an opaque one. The palette's colours are opaque: the
// widget styles shade them (lighter(), darker()) into frames and bevels.
QColor over(const QColor &top, const QColor &below)
{
    // A straight blend per channel, taking its weight from the top colour's alpha. For example,
    // black text at alpha 0.5 over white gives 0·0.5 + 1·(1 − 0.5) = 0.5, a mid grey. The result
    // is opaque whatever the inputs' alphas.
    const float alpha = top.alphaF();
    const auto mix = [alpha](float front, float back) { return front * alpha + back * (1 - alpha); };
    return QColor::fromRgbF(mix(top.redF(), below.redF()), mix(top.greenF(), below.greenF()),
                            mix(top.blueF(), below.blueF()));
}

QPalette paletteOf(const style::ThemeColors &colors)
{
    // Qt works out the bevels' shades (Light, Mid, Dark, Shadow) from the button colour.
    QPalette palette(colors.controlBackground, colors.windowBackground);
    const QColor windowText = over(colors.primaryText, colors.windowBackground);
    const QColor buttonText = over(colors.primaryText, colors.controlBackground);
    // clang-format off
    const struct { QPalette::ColorRole role; QColor color; } roles[] = {
        {QPalette::Window,          colors.windowBackground},
        {QPalette::WindowText,      windowText},
        {QPalette::Base,            colors.textBackground},
        {QPalette::AlternateBase,   over(colors.controlFill, colors.textBackground)},
        {QPalette::Text,            over(colors.primaryText, colors.textBackground)},
        {QPalette::PlaceholderText, over(colors.tertiaryText, colors.textBackground)},
        {QPalette::Button,          colors.controlBackground},
        {QPalette::ButtonText,      buttonText},
        {QPalette::ToolTipBase,     colors.controlBackground},
        {QPalette::ToolTipText,     buttonText},
        {QPalette::Highlight,       colors.accent},
        {QPalette::HighlightedText, colors.onAccent},
        {QPalette::Link,            colors.accent},
        {QPalette::LinkVisited,     colors.accent},
    };
    // Only these three roles get a disabled colour of their own; every other role keeps the same
    // colour in the disabled group as in the active one.
    const struct { QPalette::ColorRole role; QColor background; } disabledTexts[] = {
        {QPalette::WindowText, colors.windowBackground},
        {QPalette::Text,       colors.textBackground},
        {QPalette::ButtonText, colors.controlBackground},
    };
    // clang-format on
    for (const auto &[role, color] : roles)
        palette.setColor(role, color);
    for (const auto &[role, background] : disabledTexts)
        palette.setColor(QPalette::Disabled, role, over(colors.tertiaryText, background));
    return palette;
}

} // namespace

// The theme is held by reference, so it must outlive this object and its connection.
WidgetPalette::WidgetPalette(const style::Theme &theme, QObject *parent) : QObject(parent), m_theme(theme)
{
    // Every colour change rebuilds the whole palette rather than patching single roles.
    connect(&theme, &style::Theme::colorsChanged, this, &WidgetPalette::apply);
    apply();
}

void WidgetPalette::apply()
{
    QApplication::setPalette(paletteOf(m_theme.colors()));
}

} // namespace quillmere::app
