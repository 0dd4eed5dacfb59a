#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <array>

namespace quillmere::style {

// The ambient background: a 3 × 3 mesh of colours whose inner points sway slowly.
struct MeshPoint {
    QPointF position; // in the unit square, (0, 0) top-left
    QColor color;
};
using AmbientMeshPoints = std::array<MeshPoint, 9>;

// The points at time t (seconds since 1 January 2001, UTC), row by row from the top-left.
[[nodiscard]] AmbientMeshPoints ambientMeshPoints(double t);

// The mesh's time for a moment.
[[nodiscard]] double ambientMeshTime(const QDateTime &moment);

// The mesh over a frame of `frame` logical pixels, sampled into an image of `pixels` (a smooth field:
// a coarse image scaled up with filtering loses nothing), premultiplied, at `opacity`. The blur of
// `blurRadius` softens the frame's edges into the clear surroundings; inside, where the colours vary
// over hundreds of pixels, a blur of that size changes nothing visible and is not computed.
[[nodiscard]] QImage renderAmbientMesh(const AmbientMeshPoints &points, QSize pixels, QSizeF frame, double opacity,
                                       double blurRadius);

} // namespace quillmere::style
