/*
 * Checks colorFromHex, which reads colour text, and hexString, which writes it. A parameter table
 * lists each input with the red, green, blue and alpha it must give. The hexString tests check
 * upper case, the truncation of fractional channels, the dropping of alpha, an invalid colour, and
 * an exact round trip through colorFromHex.
 */
#include "style/HexColor.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using quillmere::style::colorFromHex;
using quillmere::style::hexString;

namespace {

// Expected channels are in the range 0 to 255, and alpha is 255 wherever the text gives none.
struct HexCase {
    const char16_t *text;
    int red, green, blue, alpha;
};

class ColorFromHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHex, ReadsTheDocumentedForms)
{
    const HexCase c = GetParam();
    const QColor color = colorFromHex(QStringView(c.text));
    EXPECT_EQ(color.red(), c.red);
    EXPECT_EQ(color.green(), c.green);
    EXPECT_EQ(color.blue(), c.blue);
    EXPECT_EQ(color.alpha(), c.alpha);
}

// Eight digits put alpha first, so "#80FF0000" gives alpha 128 and red 255. Three digits double
// each digit, so "#123" gives 0x11, 0x22 and 0x33. "12345G" is six characters, so it is read in
// six-digit form, but only 0x012345 is parsed, giving 01, 23 and 45. "0xFFFFFF" has eight
// characters, so its value 0xFFFFFF leaves alpha at 0.
INSTANTIATE_TEST_SUITE_P(Table, ColorFromHex,
                         ::testing::Values(
                             // Three, six and eight digits, either case, with and without the hash.
                             HexCase{u"#FFF", 255, 255, 255, 255}, HexCase{u"fff", 255, 255, 255, 255},
                             HexCase{u"FFFFFF", 255, 255, 255, 255}, HexCase{u"#ffffff", 255, 255, 255, 255},
                             HexCase{u"#4a78e0", 0x4A, 0x78, 0xE0, 255}, HexCase{u"#4A78E0", 0x4A, 0x78, 0xE0, 255},
                             HexCase{u"#80FF0000", 255, 0, 0, 128}, HexCase{u"#123", 0x11, 0x22, 0x33, 255},
                             // Non-alphanumerics are trimmed from the ends only.
                             HexCase{u"  #3366CC  ", 0x33, 0x66, 0xCC, 255},
                             HexCase{u"(3366CC);", 0x33, 0x66, 0xCC, 255},
                             HexCase{u"\U0001F600#3366CC\U0001F600", 0x33, 0x66, 0xCC, 255},
                             // Any other length is mid grey.
                             HexCase{u"#12345", 128, 128, 128, 255}, HexCase{u"", 128, 128, 128, 255},
                             HexCase{u"#", 128, 128, 128, 255}, HexCase{u"#1234567", 128, 128, 128, 255},
                             HexCase{u"#33 66CC", 128, 128, 128, 255},
                             // The length counts characters, the value only the digits read before the first other one.
                             HexCase{u"#GGGGGG", 0, 0, 0, 255}, HexCase{u"12345G", 0x01, 0x23, 0x45, 255},
                             HexCase{u"0x1234", 0x00, 0x12, 0x34, 255}, HexCase{u"0xFFFFFF", 0xFF, 0xFF, 0xFF, 0},
                             // A letter with a combining mark is one character.
                             HexCase{u"ABCDEe\u0301", 0xAB, 0xCD, 0xEE, 255}));

// 0.5 of 255 is 127.5, which comes out as 0x7F. Alpha 10 is not written, and an invalid QColor
// writes mid grey.
TEST(HexString, WritesUpperCaseAndTruncates)
{
    EXPECT_EQ(hexString(QColor::fromRgbF(1.0f, 0.5f, 0.0f)), QStringLiteral("#FF7F00"));
    EXPECT_EQ(hexString(QColor(0x4A, 0x78, 0xE0, 10)), QStringLiteral("#4A78E0"));
    EXPECT_EQ(hexString(QColor::fromHsv(0, 255, 255)), QStringLiteral("#FF0000"));
    EXPECT_EQ(hexString(QColor()), QStringLiteral("#808080"));
}

// v, 255 - v and 7v mod 256 each take every byte value over the loop. The QColor comparison also
// checks that alpha comes back as 255.
TEST(HexString, RoundTripsEveryByteExactly)
{
    for (int v = 0; v < 256; ++v) {
        const QColor color(v, 255 - v, (v * 7) % 256);
        const QString text = hexString(color);
        EXPECT_EQ(colorFromHex(text), color) << text.toStdString();
    }
}

} // namespace
