/*
 * Paints a rounded rectangle with brandGradient(bounds). With a stroke width it paints a ring
 * instead, made by subtracting an inset rounded rectangle from the outer one. The setters only
 * store the value and call update(), so every change repaints the whole item.
 */
#include "BrandGradientRectangle.h"

#include "style/Brand.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmere::style {

BrandGradientRectangle::BrandGradientRectangle(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void BrandGradientRectangle::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

void BrandGradientRectangle::setStrokeWidth(qreal width)
{
    if (qFuzzyCompare(width, m_strokeWidth))
        return;
    m_strokeWidth = width;
    update();
    Q_EMIT strokeWidthChanged();
}

void BrandGradientRectangle::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    // Keeps the corners within the shape: a 100 × 40 item asking for radius 30 gets 20.
    const qreal radius = std::min({m_radius, bounds.width() / 2, bounds.height() / 2});
    QPainterPath shape;
    shape.addRoundedRect(bounds, radius, radius);
    if (m_strokeWidth > 0) {
        const qreal inset = std::min({m_strokeWidth, bounds.width() / 2, bounds.height() / 2});
        // Shrinks the inner corners by the inset so the ring keeps its width around the bends.
        // Radius 20 with stroke 4 gives 16. A stroke of half the shorter side or more leaves no
        // inner area, so the shape ends up filled.
        const qreal innerRadius = std::max(0.0, radius - inset);
        QPainterPath inner;
        inner.addRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), innerRadius, innerRadius);
        shape = shape.subtracted(inner);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    // The gradient spans the full bounds in both modes, so an outline shows the same colours at
    // each point as a fill would.
    painter->fillPath(shape, brandGradient(bounds));
}

} // namespace quillmere::style
