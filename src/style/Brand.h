#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QRectF>

namespace quillmere::style {

// The brand colour, "#7C5CFC".
[[nodiscard]] QColor brandColor();

// The brand gradient's colours, evenly spaced from the first to the last.
[[nodiscard]] const QList<QColor> &brandGradientColors();

// The brand gradient laid over a rectangle: from its top-left to its bottom-right corner.
[[nodiscard]] QLinearGradient brandGradient(const QRectF &rect);

} // namespace quillmere::style
