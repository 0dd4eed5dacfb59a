#pragma once

#include <QQuickPaintedItem>

namespace quillmere::style {

// A rounded rectangle filled, or outlined, with the brand gradient running from its top-left to its
// bottom-right corner (Qt Quick's own gradients run only along an axis).
class BrandGradientRectangle : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // 0 fills the rectangle; otherwise the width of an outline drawn inside its edge.
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)

public:
    explicit BrandGradientRectangle(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void radiusChanged();
    void strokeWidthChanged();

private:
    qreal m_radius = 0;
    qreal m_strokeWidth = 0;
};

} // namespace quillmere::style
