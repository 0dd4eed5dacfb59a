/*
 * Checks textStyleFont, which derives each text style's font from a body font. The tests cover the
 * order of sizes from largest to smallest, the family being kept, scaling by fixed ratios of the
 * body size, an 8-point floor for captions, the headline's weight, and a body given in pixels.
 */
#include "style/TextStyles.h"

#include <gtest/gtest.h>

using namespace quillmere::style;

namespace {

// The body font is given in points here, and the pixel case is built separately in the last test.
QFont bodyOf(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

TEST(TextStyles, KeepTheirOrderAndTheDesktopsFamilyOnAnyBodySize)
{
    // Largest first, so each style must be at least as large as the one after it. Headline,
    // caption and caption2 are left out of this order.
    const TextStyle largestFirst[] = {TextStyle::largeTitle,  TextStyle::title,   TextStyle::title2,
                                      TextStyle::title3,      TextStyle::body,    TextStyle::callout,
                                      TextStyle::subheadline, TextStyle::footnote};
    for (double body : {9.0, 10.0, 11.0, 14.0}) {
        SCOPED_TRACE(body);
        EXPECT_DOUBLE_EQ(textStyleFont(TextStyle::body, bodyOf(body)).pointSizeF(), body);
        for (std::size_t i = 1; i < std::size(largestFirst); ++i) {
            const QFont larger = textStyleFont(largestFirst[i - 1], bodyOf(body));
            const QFont smaller = textStyleFont(largestFirst[i], bodyOf(body));
            // GE allows two neighbouring styles to share a size.
            EXPECT_GE(larger.pointSizeF(), smaller.pointSizeF()) << int(largestFirst[i]);
            EXPECT_EQ(smaller.family(), QStringLiteral("DejaVu Sans"));
        }
    }
}

TEST(TextStyles, ScaleFromTheBodySizeButStayReadable)
{
    // Titles scale with the body (26 : 13); the captions would fall under 8 points on a 10-point
    // desktop and stay at 8, unless the body itself is smaller.
    EXPECT_DOUBLE_EQ(textStyleFont(TextStyle::largeTitle, bodyOf(10)).pointSizeF(), 20);
    // At a 13-point body the caption is 10 points. At a 10-point body it would drop under 8 and is
    // held at 8. With a 7-point body it stays at 7, so the floor never lifts a caption above the
    // body.
    EXPECT_DOUBLE_EQ(textStyleFont(TextStyle::caption, bodyOf(13)).pointSizeF(), 10);
    EXPECT_DOUBLE_EQ(textStyleFont(TextStyle::caption, bodyOf(10)).pointSizeF(), 8);
    EXPECT_DOUBLE_EQ(textStyleFont(TextStyle::caption2, bodyOf(7)).pointSizeF(), 7);
}

TEST(TextStyles, HeadlineIsSemiboldAndABodyGivenInPixelsWorks)
{
    EXPECT_EQ(textStyleFont(TextStyle::headline, bodyOf(10)).weight(), QFont::DemiBold);
    EXPECT_EQ(textStyleFont(TextStyle::body, bodyOf(10)).weight(), QFont::Normal);
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(16);
    // A 16-pixel body is expected to count as 12 points, and title2 is 17/13 of that.
    EXPECT_DOUBLE_EQ(textStyleFont(TextStyle::title2, pixels).pointSizeF(), 12 * 17 / 13.0);
}

} // namespace
