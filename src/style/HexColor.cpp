/*
 * Parses colour text into QColor and writes colours back as "#RRGGBB". Parsing first trims
 * non-alphanumeric code points from both ends. It then reads the leading hex digits as one number
 * and picks the layout by the trimmed text's grapheme count: 8 is AARRGGBB, 6 is RRGGBB, and 3 is
 * RGB. Any other count gives mid grey.
 */
#include "HexColor.h"

#include "text/Graphemes.h"

#include <algorithm>

namespace quillmere::style {

namespace {

// Letters, marks and digits of any script count, so "é" stops the trimming even though it is not a
// hex digit.
bool isAlphanumeric(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// Trims whole code points (never half a surrogate pair) that are not letters, marks or digits.
QStringView trimmedToAlphanumerics(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        // A lone surrogate is taken as one unit; its category is not in the accepted list, so it
        // is trimmed.
        const bool pair = begin + 1 < end && text[begin].isHighSurrogate() && text[begin + 1].isLowSurrogate();
        const char32_t cp = pair ? QChar::surrogateToUcs4(text[begin], text[begin + 1]) : text[begin].unicode();
        if (isAlphanumeric(cp))
            break;
        begin += pair ? 2 : 1;
    }
    while (end > begin) {
        // Mirrors the forward scan: a low surrogate with a high one before it is read as one code
        // point.
        const bool pair = end - 2 >= begin && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate();
        const char32_t cp = pair ? QChar::surrogateToUcs4(text[end - 2], text[end - 1]) : text[end - 1].unicode();
        if (isAlphanumeric(cp))
            break;
        end -= pair ? 2 : 1;
    }
    return text.sliced(begin, end - begin);
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A standard scanner's unsigned hexadecimal read: optional 0x/0X, then digits until the
// first other character; saturates on overflow.
quint64 scanHex(QStringView text)
{
    qsizetype i = 0;
    // The prefix is skipped only when a hex digit follows, so "0xZ" reads the single "0" and stops
    // at "x".
    if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X') && hexDigitValue(text[2]) >= 0)
        i = 2;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0)
            break;
        // Any of the top four bits set means the next shift would lose them, so for example
        // seventeen "F"s return the maximum.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            return std::numeric_limits<quint64>::max();
        value = (value << 4) | static_cast<quint64>(digit);
    }
    return value;
}

int byteAt(quint64 value, int shift)
{
    return static_cast<int>((value >> shift) & 0xFF);
}

} // namespace

QColor colorFromHex(QStringView text)
{
    const QStringView trimmed = trimmedToAlphanumerics(text);
    const quint64 value = scanHex(trimmed);
    // Graphemes, not code units, decide the layout. "#A855F7" trims to six and gives (168, 85,
    // 247). Digits after a non-hex character are ignored: "12G456" reads as 0x12 and gives (0, 0,
    // 18).
    switch (text::graphemeCount(trimmed)) {
    case 8:
        return QColor(byteAt(value, 16), byteAt(value, 8), byteAt(value, 0), byteAt(value, 24));
    case 6:
        return QColor(byteAt(value, 16), byteAt(value, 8), byteAt(value, 0));
    case 3: {
        // Each nibble is doubled as n × 17: "F0A" gives (255, 0, 170).
        const auto nibble = [value](int shift) { return static_cast<int>((value >> shift) & 0xF) * 17; };
        return QColor(nibble(8), nibble(4), nibble(0));
    }
    default:
        return QColor(128, 128, 128);
    }
}

QString hexString(const QColor &color)
{
    // This is the same grey that colorFromHex uses for text it cannot read.
    if (!color.isValid())
        return QStringLiteral("#808080");
    // Exact integer form of trunc(component * 255) on Qt's 16-bit channels, so that a colour
    // read from "#4A78E0" writes back as "#4A78E0" and not one step lower.
    const QRgba64 rgb = color.toRgb().rgba64();
    // Qt stores 8-bit 0x4A as 0x4A × 257 = 19018; 19018 × 255 / 65535 is exactly 74, and integer
    // division truncates.
    const auto channel = [](quint16 c) { return std::clamp(static_cast<int>(c) * 255 / 65535, 0, 255); };
    // Each channel is written as two zero-padded hex digits and then upper-cased.
    return QStringLiteral("#%1%2%3")
        .arg(channel(rgb.red()), 2, 16, QLatin1Char('0'))
        .arg(channel(rgb.green()), 2, 16, QLatin1Char('0'))
        .arg(channel(rgb.blue()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace quillmere::style
