#pragma once

#include <QQuickItem>

namespace quillmere::style {

// The ambient mesh as an item (QMAmbientMesh binds it to the theme). It moves with the wall clock on
// every frame of its window; under reduce motion it shows the mesh of t = 0 and never moves; under
// reduce transparency it draws nothing. Takes no input.
class AmbientMeshItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal intensity READ intensity WRITE setIntensity NOTIFY intensityChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(
        bool reduceTransparency READ reduceTransparency WRITE setReduceTransparency NOTIFY reduceTransparencyChanged)
    // The t of the mesh on screen (seconds since 1 January 2001).
    Q_PROPERTY(double time READ time NOTIFY timeChanged)

public:
    explicit AmbientMeshItem(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal intensity() const { return m_intensity; }
    void setIntensity(qreal intensity);
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    [[nodiscard]] bool reduceTransparency() const { return m_reduceTransparency; }
    void setReduceTransparency(bool reduce);
    [[nodiscard]] double time() const { return m_time; }

Q_SIGNALS:
    void intensityChanged();
    void reduceMotionChanged();
    void reduceTransparencyChanged();
    void timeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    [[nodiscard]] bool isMoving() const;
    void advance();
    void setTime(double time);

    qreal m_intensity = 1;
    bool m_reduceMotion = false;
    bool m_reduceTransparency = false;
    double m_time = 0;
    QMetaObject::Connection m_frames;
};

} // namespace quillmere::style
