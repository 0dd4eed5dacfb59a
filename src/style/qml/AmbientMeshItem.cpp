/*
 * Draws the ambient mesh as one image node and keeps it moving in step with its window's frames.
 * updatePaintNode renders the mesh at m_time on a coarse sample grid, and the scene graph
 * stretches that image over the item with linear filtering. Each time the item enters a scene, it
 * connects again to that window's afterAnimating signal. While isMoving() holds, each emission
 * calls advance(), which sets the time from the wall clock and calls update(); that request brings
 * the next frame, so the loop keeps itself going. Reduce motion pins the time to 0, and reduce
 * transparency makes updatePaintNode return no node at all.
 */
#include "AmbientMeshItem.h"

#include "style/AmbientMesh.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>

namespace quillmere::style {

namespace {

// Passed to renderAmbientMesh as its blur radius on every frame.
constexpr double kBlurRadius = 24;
// The mesh is a smooth field: one sample per 8 logical pixels, filtered up, looks the same as one
// per pixel and keeps a frame of the mesh well under a millisecond.
constexpr double kPixelsPerSample = 8;
// Per axis; sampleSize reaches this cap at 1280 logical pixels (160 × 8). A wider item then gets
// more than 8 pixels per sample.
constexpr int kMaximumSamples = 160;

// Example: a 100 × 0 item gives ceil(12.5) = 13 samples across, and 0 clamped up to 2 down. Every
// grid therefore has at least two samples on each axis, even for an empty size.
QSize sampleSize(QSizeF frame)
{
    const auto samples = [](double length) {
        return std::clamp(int(std::ceil(length / kPixelsPerSample)), 2, kMaximumSamples);
    };
    return {samples(frame.width()), samples(frame.height())};
}

} // namespace

AmbientMeshItem::AmbientMeshItem(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode, and nothing is drawn.
    setFlag(ItemHasContents);
    // Accepting no buttons and no hover lets pointer events pass through to the items beneath.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void AmbientMeshItem::setIntensity(qreal intensity)
{
    if (qFuzzyCompare(intensity, m_intensity))
        return;
    m_intensity = intensity;
    // Only the next image changes; the time is left as it is.
    update();
    Q_EMIT intensityChanged();
}

void AmbientMeshItem::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    // Applies the switch at once: turning it on snaps the time to 0, and turning it off jumps to
    // the wall clock.
    advance();
    Q_EMIT reduceMotionChanged();
}

void AmbientMeshItem::setReduceTransparency(bool reduce)
{
    if (reduce == m_reduceTransparency)
        return;
    m_reduceTransparency = reduce;
    // advance() calls update(), so the next updatePaintNode deletes the node or builds a new one.
    advance();
    Q_EMIT reduceTransparencyChanged();
}

bool AmbientMeshItem::isMoving() const
{
    // The frame connection checks this on every frame. Any one flag stops the time, but update()
    // requests from setters still repaint.
    return !m_reduceMotion && !m_reduceTransparency && isVisible() && window() != nullptr;
}

void AmbientMeshItem::setTime(double time)
{
    if (time == m_time)
        return;
    m_time = time;
    Q_EMIT timeChanged();
}

// Once per frame of the window while moving: the next frame shows the mesh of now, and asking for
// it keeps the frames coming.
void AmbientMeshItem::advance()
{
    // Under reduce motion the mesh of t = 0 is drawn; otherwise the time follows the current UTC
    // wall clock.
    setTime(m_reduceMotion ? 0 : ambientMeshTime(QDateTime::currentDateTimeUtc()));
    // Asks for a new frame. That frame emits afterAnimating again, which keeps the loop going for
    // as long as isMoving() holds.
    update();
}

void AmbientMeshItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        // Drops the link to the previous window first, so only the current window drives the time.
        // When the item leaves every window, nothing is connected again.
        disconnect(m_frames);
        if (value.window != nullptr) {
            m_frames = connect(value.window, &QQuickWindow::afterAnimating, this, [this] {
                if (isMoving())
                    advance();
            });
        }
    }
    // Entering a window or becoming visible brings the time up to now before the first frame. The
    // update() request also restarts the frame loop, which had stopped while isMoving() was false.
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        advance();
    QQuickItem::itemChange(change, value);
}

void AmbientMeshItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no new image, because the node is placed with boundingRect() in item
    // coordinates.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *AmbientMeshItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData * /*data*/)
{
    // Deleting the old node and returning nullptr removes the content. The next call with drawing
    // allowed creates a fresh node.
    if (m_reduceTransparency || width() <= 0 || height() <= 0) {
        delete oldNode;
        return nullptr;
    }
    // Rendered anew on every call: a small sample grid, later stretched to the item's logical
    // size.
    const QImage image =
        renderAmbientMesh(ambientMeshPoints(m_time), sampleSize(size()), size(), m_intensity, kBlurRadius);
    // oldNode is only ever a node this function returned, so the cast holds.
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (node == nullptr) {
        node = window()->createImageNode();
        // The node deletes the texture it holds, so the texture replaced on each frame is freed.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(window()->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel));
    node->setRect(boundingRect());
    return node;
}

} // namespace quillmere::style
