#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace quillmere::panel {

// Where the panel goes on the desktop. Areas are screens' available geometry: the screen without
// the panels and docks that reserve space on it.

// How far below the top of the available area the panel's top edge lies.
constexpr int panelTopGap = 12;

// The panel's frame when it opens: centred at the top of the area, its top edge panelTopGap
// below the area's top, no larger than the area leaves room for. Without an area (no screen
// information) it opens at the top left of the desktop.
[[nodiscard]] QRect openingFrame(QSize size, const std::optional<QRect> &area);

// The frame moved left so that it ends at the area's right edge, then right so that it starts at
// its left edge: a panel growing near the right edge stays on the screen.
[[nodiscard]] QRect keptInsideHorizontally(QRect frame, const QRect &area);

// The frame no larger than the area and moved into it the shortest way.
[[nodiscard]] QRect keptOnScreen(QRect frame, const QRect &area);

// The area containing the point; else the first area (the primary screen's, listed first); none
// when there are no areas.
[[nodiscard]] std::optional<QRect> areaAt(QPoint point, const QList<QRect> &areas);

} // namespace quillmere::panel
