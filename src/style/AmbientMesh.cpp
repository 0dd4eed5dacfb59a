#include "AmbientMesh.h"

#include "HexColor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillmere::style {

namespace {

const std::array<QColor, 9> &meshColors()
{
    static const std::array<QColor, 9> colors{
        colorFromHex(u"#A855F7"), colorFromHex(u"#7C5CFC"), colorFromHex(u"#38BDF8"),
        colorFromHex(u"#7C5CFC"), colorFromHex(u"#A855F7"), colorFromHex(u"#4ECDC4"),
        colorFromHex(u"#38BDF8"), colorFromHex(u"#4ECDC4"), colorFromHex(u"#7C5CFC"),
    };
    return colors;
}

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba operator+(Rgba x, Rgba y)
{
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
Rgba operator-(Rgba x, Rgba y)
{
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
Rgba operator*(double k, Rgba x)
{
    return {k * x.r, k * x.g, k * x.b, k * x.a};
}

Rgba rgbaOf(const QColor &color)
{
    return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

// Catmull-Rom through three colours at 0, 0.5 and 1, with one-sided tangents at the ends: smooth
// across the middle row or column, where plain bilinear blending would show a crease.
Rgba smoothThrough(const std::array<Rgba, 3> &c, double u)
{
    const int segment = u < 0.5 ? 0 : 1;
    const double s = std::clamp(u * 2 - segment, 0.0, 1.0);
    const Rgba p0 = c[segment];
    const Rgba p1 = c[segment + 1];
    const Rgba m0 = segment == 0 ? p1 - p0 : 0.5 * (c[2] - c[0]);
    const Rgba m1 = segment == 0 ? 0.5 * (c[2] - c[0]) : p1 - p0;
    const double s2 = s * s;
    const double s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
}

// The mesh as a map from its parameters (u, v) to the frame: bilinear within each of the 2 × 2
// cells. Edges stay on the frame's edges, since edge points only move along them.
struct MeshMap {
    const AmbientMeshPoints &points;

    [[nodiscard]] QPointF at(int column, int row) const
    {
        return points[std::size_t(row) * 3 + std::size_t(column)].position;
    }

    // The position and its derivatives by u and v.
    struct Local {
        QPointF position;
        QPointF du;
        QPointF dv;
    };

    [[nodiscard]] Local evaluate(double u, double v) const
    {
        const int i = std::min(int(u * 2), 1);
        const int j = std::min(int(v * 2), 1);
        const double s = u * 2 - i;
        const double r = v * 2 - j;
        const QPointF p00 = at(i, j);
        const QPointF p10 = at(i + 1, j);
        const QPointF p01 = at(i, j + 1);
        const QPointF p11 = at(i + 1, j + 1);
        return {(1 - r) * ((1 - s) * p00 + s * p10) + r * ((1 - s) * p01 + s * p11),
                2 * ((1 - r) * (p10 - p00) + r * (p11 - p01)), 2 * ((1 - s) * (p01 - p00) + s * (p11 - p10))};
    }

    // The parameters of a point of the frame, by Newton's method from a guess: the map is close to
    // the identity (points sway by at most a tenth), and a neighbouring sample's answer is closer
    // still, so a step or two suffice.
    [[nodiscard]] QPointF parametersOf(QPointF target, QPointF guess) const
    {
        double u = guess.x();
        double v = guess.y();
        for (int step = 0; step < 6; ++step) {
            const Local local = evaluate(u, v);
            const QPointF error = local.position - target;
            if (std::abs(error.x()) + std::abs(error.y()) < 1e-5)
                break;
            const QPointF du = local.du;
            const QPointF dv = local.dv;
            const double determinant = du.x() * dv.y() - du.y() * dv.x();
            if (std::abs(determinant) < 1e-12)
                break;
            u = std::clamp(u - (error.x() * dv.y() - error.y() * dv.x()) / determinant, 0.0, 1.0);
            v = std::clamp(v - (du.x() * error.y() - du.y() * error.x()) / determinant, 0.0, 1.0);
        }
        return {u, v};
    }
};

double normalCdf(double z)
{
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// How much of a Gaussian blur of a box [0, length] falls on a point at `distance` from its start.
double blurredCoverage(double distance, double length, double sigma)
{
    if (sigma <= 0)
        return distance >= 0 && distance <= length ? 1.0 : 0.0;
    return std::clamp(normalCdf(distance / sigma) + normalCdf((length - distance) / sigma) - 1.0, 0.0, 1.0);
}

} // namespace

AmbientMeshPoints ambientMeshPoints(double t)
{
    const std::array<QPointF, 9> positions{
        QPointF(0, 0),
        QPointF(0.5 + 0.1 * std::sin(0.13 * t), 0),
        QPointF(1, 0),
        QPointF(0, 0.5 + 0.1 * std::sin(0.11 * t + 1.7)),
        QPointF(0.5 + 0.06 * std::sin(0.09 * t + 2.4), 0.5 + 0.06 * std::sin(0.1 * t + 0.6)),
        QPointF(1, 0.5 + 0.1 * std::sin(0.12 * t + 3.1)),
        QPointF(0, 1),
        QPointF(0.5 + 0.1 * std::sin(0.1 * t + 4.2), 1),
        QPointF(1, 1),
    };
    AmbientMeshPoints points;
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {positions[i], meshColors()[i]};
    return points;
}

double ambientMeshTime(const QDateTime &moment)
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return double(reference.msecsTo(moment)) / 1000.0;
}

QImage renderAmbientMesh(const AmbientMeshPoints &points, QSize pixels, QSizeF frame, double opacity, double blurRadius)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    const MeshMap map{points};
    // The convention of Qt's own blur effects: a radius covers about 3.3 standard deviations.
    const double sigma = blurRadius > 0 ? (blurRadius + 1) / 3.3 : 0;
    std::array<std::array<Rgba, 3>, 3> rows;
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            rows[row][column] = rgbaOf(points[row * 3 + column].color);

    std::vector<double> coverageX(std::size_t(pixels.width()));
    for (int x = 0; x < pixels.width(); ++x)
        coverageX[std::size_t(x)] = blurredCoverage((x + 0.5) / pixels.width() * frame.width(), frame.width(), sigma);

    for (int y = 0; y < pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double fy = (y + 0.5) / pixels.height();
        const double coverageY = blurredCoverage(fy * frame.height(), frame.height(), sigma);
        QPointF uv(0.5 / pixels.width(), fy);
        for (int x = 0; x < pixels.width(); ++x) {
            const double fx = (x + 0.5) / pixels.width();
            uv = map.parametersOf({fx, fy}, uv);
            const std::array<Rgba, 3> column{smoothThrough(rows[0], uv.x()), smoothThrough(rows[1], uv.x()),
                                             smoothThrough(rows[2], uv.x())};
            const Rgba c = smoothThrough(column, uv.y());
            const double alpha = std::clamp(c.a, 0.0, 1.0) * opacity * coverageY * coverageX[std::size_t(x)];
            const auto channel = [alpha](double value) {
                return int(std::lround(std::clamp(value, 0.0, 1.0) * alpha * 255));
            };
            line[x] = qRgba(channel(c.r), channel(c.g), channel(c.b), int(std::lround(alpha * 255)));
        }
    }
    return image;
}

} // namespace quillmere::style
