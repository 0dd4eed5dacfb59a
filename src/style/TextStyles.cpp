#include "TextStyles.h"

#include <algorithm>

namespace quillmere::style {

namespace {

struct StyleMetrics {
    double pointsOnBodyOf13; // the style's size when body text is 13 points
    QFont::Weight weight;
};

StyleMetrics metricsOf(TextStyle style)
{
    switch (style) {
    case TextStyle::largeTitle:
        return {26, QFont::Normal};
    case TextStyle::title:
        return {22, QFont::Normal};
    case TextStyle::title2:
        return {17, QFont::Normal};
    case TextStyle::title3:
        return {15, QFont::Normal};
    case TextStyle::headline:
        return {13, QFont::DemiBold};
    case TextStyle::body:
        return {13, QFont::Normal};
    case TextStyle::callout:
        return {12, QFont::Normal};
    case TextStyle::subheadline:
        return {11, QFont::Normal};
    case TextStyle::footnote:
    case TextStyle::caption:
    case TextStyle::caption2:
        return {10, QFont::Normal};
    }
    return {13, QFont::Normal};
}

// Below this the small styles stop being readable on a desktop screen.
constexpr double kSmallestPoints = 8.0;

} // namespace

QFont textStyleFont(TextStyle style, const QFont &base)
{
    const StyleMetrics metrics = metricsOf(style);
    // A font given in pixels has no point size (-1); 0.75 points per pixel at the desktop's 96 dpi.
    const double bodyPoints = base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75;
    const double points = bodyPoints * metrics.pointsOnBodyOf13 / 13.0;
    QFont font = base;
    font.setPointSizeF(std::max(points, std::min(kSmallestPoints, bodyPoints)));
    font.setWeight(metrics.weight);
    return font;
}

} // namespace quillmere::style
