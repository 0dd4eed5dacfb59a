// Where the panel goes on the desktop's screens.

#include "panel/PanelGeometry.h"

#include "PanelTestPrinters.h"

#include <gtest/gtest.h>

using namespace quillmere::panel;

namespace {

// The x position is area.left plus half the leftover width, for example 0 + (1280 − 280) / 2 =
// 500, and y is area.top + 12. With 281 pixels the leftover is 999, which gives 499. A remembered
// size larger than the area is cut to the area's width and to its height less 12 (800 − 12 = 788)
// at x = 0. Without an area the panel opens at (0, 12).
TEST(PanelGeometry, opensAtTheTopCentreTwelvePixelsBelowTheAvailableArea)
{
    const struct {
        const char *name;
        QSize size;
        std::optional<QRect> area;
        QRect frame;
    } cases[] = {
        {"whole screen", {280, 300}, QRect(0, 0, 1280, 800), {500, 12, 280, 300}},
        {"below a top bar", {280, 300}, QRect(0, 32, 1280, 768), {500, 44, 280, 300}},
        {"second screen to the right", {700, 420}, QRect(1920, 0, 1280, 1024), {2210, 12, 700, 420}},
        {"screen above the first", {280, 300}, QRect(0, -900, 1600, 900), {660, -888, 280, 300}},
        {"odd leftover rounds left", {281, 300}, QRect(0, 0, 1280, 800), {499, 12, 281, 300}},
        {"remembered on a larger screen", {2000, 1200}, QRect(0, 0, 1280, 800), {0, 12, 1280, 788}},
        {"no screen information", {280, 300}, std::nullopt, {0, 12, 280, 300}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(openingFrame(c.size, c.area), c.frame) << c.name;
}

// For example, 1100 + 400 passes 1280, so x becomes 880. A frame larger than the area is first
// shrunk to it and then placed at its top-left.
TEST(PanelGeometry, keepsAFrameOnScreenByShrinkingItThenMovingItTheShortestWay)
{
    const QRect area(0, 30, 1280, 770);
    const struct {
        const char *name;
        QRect frame;
        QRect kept;
    } cases[] = {
        {"inside stays", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"past the right edge", {1100, 100, 400, 300}, {880, 100, 400, 300}},
        {"past the left edge", {-50, 100, 400, 300}, {0, 100, 400, 300}},
        {"past the bottom", {100, 600, 400, 300}, {100, 500, 400, 300}},
        {"above the area", {100, 0, 400, 300}, {100, 30, 400, 300}},
        {"larger than the area", {-10, 0, 1400, 900}, {0, 30, 1280, 770}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keptOnScreen(c.frame, area), c.kept) << c.name;

    // Sideways only: a panel growing past the right edge ends there; one wider than the area
    // starts at its left edge.
    EXPECT_EQ(keptInsideHorizontally({1000, 900, 800, 300}, area), QRect(480, 900, 800, 300));
    // Only x is adjusted: y = 12 stays even though it lies above the area's top at 30.
    EXPECT_EQ(keptInsideHorizontally({200, 12, 1500, 300}, area), QRect(0, 12, 1500, 300));
}

// The first area that contains the point is returned; a point outside every area falls back to
// areas[0], and an empty list gives no area.
TEST(PanelGeometry, picksTheAreaUnderAPointElseThePrimaryOne)
{
    const QList<QRect> areas{QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    EXPECT_EQ(areaAt({1500, 300}, areas), areas[1]);
    EXPECT_EQ(areaAt({10, 10}, areas), areas[0]);
    EXPECT_EQ(areaAt({5000, 5000}, areas), areas[0]);
    EXPECT_EQ(areaAt({10, 10}, {}), std::nullopt);
}

} // namespace
