/*
 * Tests the animated background: ambientMeshPoints gives nine coloured points in a 3×3 grid,
 * indexed row by row from the top left, whose positions sway with time t; ambientMeshTime gives
 * the t for a date; renderAmbientMesh draws the points into a premultiplied image at an opacity.
 */
#include "style/AmbientMesh.h"

#include "style/HexColor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quillmere::style;

namespace {

TEST(AmbientMesh, PointsAtRestAreTheirPhases)
{
    // At t = 0 each moving coordinate is 0.5 plus its amplitude times the sine of its phase: 0.1
    // on the edges, 0.06 for the centre, so the centre's x is 0.5 + 0.06·sin 2.4.
    const AmbientMeshPoints points = ambientMeshPoints(0);
    EXPECT_DOUBLE_EQ(points[1].position.x(), 0.5);
    EXPECT_DOUBLE_EQ(points[3].position.y(), 0.5 + 0.1 * std::sin(1.7));
    EXPECT_DOUBLE_EQ(points[4].position.x(), 0.5 + 0.06 * std::sin(2.4));
    EXPECT_DOUBLE_EQ(points[4].position.y(), 0.5 + 0.06 * std::sin(0.6));
    EXPECT_DOUBLE_EQ(points[5].position.y(), 0.5 + 0.1 * std::sin(3.1));
    EXPECT_DOUBLE_EQ(points[7].position.x(), 0.5 + 0.1 * std::sin(4.2));
    EXPECT_EQ(points[5].color, colorFromHex(u"#4ECDC4"));
}

TEST(AmbientMesh, CornersStayAndEdgePointsMoveOnlyAlongTheirEdge)
{
    // 7.9e8 seconds is checked as well, so large times must still leave corners and edges exactly
    // in place.
    for (double t : {0.0, 12.5, 7.9e8}) {
        SCOPED_TRACE(t);
        const AmbientMeshPoints points = ambientMeshPoints(t);
        EXPECT_EQ(points[0].position, QPointF(0, 0));
        EXPECT_EQ(points[2].position, QPointF(1, 0));
        EXPECT_EQ(points[6].position, QPointF(0, 1));
        EXPECT_EQ(points[8].position, QPointF(1, 1));
        EXPECT_EQ(points[1].position.y(), 0);
        EXPECT_EQ(points[7].position.y(), 1);
        EXPECT_EQ(points[3].position.x(), 0);
        EXPECT_EQ(points[5].position.x(), 1);
        EXPECT_LE(std::abs(points[4].position.x() - 0.5), 0.06);
    }
}

TEST(AmbientMesh, TimeCountsFromTheStartOf2001)
{
    EXPECT_EQ(ambientMeshTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC)), 0);
    // One minute, 30 seconds and 500 ms give 90.5.
    EXPECT_EQ(ambientMeshTime(QDateTime(QDate(2001, 1, 1), QTime(0, 1, 30, 500), Qt::UTC)), 90.5);
}

// The colour shown at a point of the frame, without the opacity.
QColor sample(const QImage &image, QPointF where)
{
    // Clamped so that a coordinate of 1.0 reads the last pixel rather than one past it.
    const int x = std::min(int(where.x() * image.width()), image.width() - 1);
    const int y = std::min(int(where.y() * image.height()), image.height() - 1);
    // The image is premultiplied; unpremultiplying gives back the colour alone.
    return QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
}

TEST(AmbientMesh, ShowsEachPointsColourWhereThePointIs)
{
    const AmbientMeshPoints points = ambientMeshPoints(3.0);
    const QImage image = renderAmbientMesh(points, {100, 100}, {400, 400}, 1.0, 24);
    // The centre point sways; its colour goes with it.
    for (int i : {1, 4, 7}) {
        SCOPED_TRACE(i);
        QPointF where = points[std::size_t(i)].position;
        where.setY(std::clamp(where.y(), 0.02, 0.98)); // the edges' points: just inside
        const QColor shown = sample(image, where);
        const QColor expected = points[std::size_t(i)].color;
        // Allows 8 steps per channel for the blending between neighbouring points.
        EXPECT_NEAR(shown.red(), expected.red(), 8);
        EXPECT_NEAR(shown.green(), expected.green(), 8);
        EXPECT_NEAR(shown.blue(), expected.blue(), 8);
    }
    // At opacity 1.0 the middle of the frame is fully covered.
    EXPECT_EQ(sample(image, {0.5, 0.5}).alpha(), 255);
}

TEST(AmbientMesh, FadesAtTheEdgesAndDrawsAtTheGivenOpacity)
{
    const AmbientMeshPoints points = ambientMeshPoints(0);
    const QImage image = renderAmbientMesh(points, {100, 100}, {400, 400}, 0.5, 24);
    const int inside = qAlpha(image.pixel(50, 50));
    // Opacity 0.5 gives 0.5·255 = 127.5, so 128 within one step.
    EXPECT_NEAR(inside, 128, 1);
    // The blur spreads the edge into the clear surroundings: the outermost samples (2 pixels in)
    // are partly covered, a corner as much less as both its edges together.
    const int edge = qAlpha(image.pixel(50, 0));
    EXPECT_GT(edge, inside * 0.45);
    EXPECT_LT(edge, inside * 0.75);
    // The two edges' coverage fractions multiply at a corner: an edge of 77 against an inside of
    // 128 gives a corner near 77·77/128 ≈ 46.
    EXPECT_NEAR(qAlpha(image.pixel(0, 0)), double(edge) * edge / inside, 2);
    // Premultiplied: no channel above the opacity.
    EXPECT_LE(qRed(image.pixel(50, 50)), inside);
}

} // namespace
