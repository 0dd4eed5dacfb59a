/*
 * Pure functions that place the panel's frame inside a screen's available area, clamp it while it
 * moves or grows, and pick which area a point lies on.
 */
#include "PanelGeometry.h"

#include <algorithm>

namespace quillmere::panel {

QRect openingFrame(QSize size, const std::optional<QRect> &area)
{
    if (!area)
        return {QPoint(0, panelTopGap), size};
    // A size remembered on a larger screen must still fit below the gap.
    const QSize fitting = size.boundedTo(QSize(area->width(), std::max(0, area->height() - panelTopGap)));
    // Integer halving centres the frame: for an area at x 0, 1000 wide, and a fitting width of
    // 600, left is 200. An area shorter than the gap bounds the height to 0.
    const int left = area->x() + (area->width() - fitting.width()) / 2;
    return {QPoint(left, area->y() + panelTopGap), fitting};
}

QRect keptInsideHorizontally(QRect frame, const QRect &area)
{
    // The right edge is checked first, so a frame wider than the area ends up aligned to the
    // area's left edge.
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    return frame;
}

QRect keptOnScreen(QRect frame, const QRect &area)
{
    // Shrinking first means the moves below can always satisfy both edges of each axis.
    frame.setSize(frame.size().boundedTo(area.size()));
    frame = keptInsideHorizontally(frame, area);
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame;
}

std::optional<QRect> areaAt(QPoint point, const QList<QRect> &areas)
{
    if (areas.isEmpty())
        return std::nullopt;
    const auto containing =
        std::find_if(areas.cbegin(), areas.cend(), [point](const QRect &area) { return area.contains(point); });
    // A point outside every area, such as one between screens, falls back to the first listed
    // area.
    return containing != areas.cend() ? *containing : areas.first();
}

} // namespace quillmere::panel
