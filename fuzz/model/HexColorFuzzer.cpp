// Colour strings come from stored tiles and the sync store: any text reads as a colour with
// components in range, and any colour writes as "#RRGGBB".

#include "support/FuzzCheck.h"

#include "style/HexColor.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool inRange(int component)
{
    return component >= 0 && component <= 255;
}

bool isHexString(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^#[0-9A-F]{6}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quillmere;
    const auto *chars = reinterpret_cast<const char *>(data);
    // Text as it would arrive from JSON (UTF-8), and as raw UTF-16 units, lone surrogates included.
    const QString utf8 = QString::fromUtf8(chars, static_cast<qsizetype>(size));
    QString utf16(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(utf16.data(), data, (size / 2) * 2);

    for (const QString &text : {utf8, utf16}) {
        const QColor color = style::colorFromHex(text);
        fuzz::check(color.isValid(), "a colour is always valid");
        fuzz::check(inRange(color.red()) && inRange(color.green()) && inRange(color.blue()) && inRange(color.alpha()),
                    "components lie in 0..255");
        const QString written = style::hexString(color);
        fuzz::check(isHexString(written), "a colour writes as #RRGGBB");
        // Writing drops opacity only: the written text reads back as the same opaque colour.
        const QColor reread = style::colorFromHex(written);
        fuzz::check(reread.rgb() == color.rgb(), "a written colour reads back");
    }

    // Any colour, in any model, writes as #RRGGBB.
    if (size >= 8) {
        quint16 channels[4];
        std::memcpy(channels, data, sizeof channels);
        const QColor rgb = QColor::fromRgba64(channels[0], channels[1], channels[2], channels[3]);
        const QColor hsv = QColor::fromHsv(channels[0] % 360, channels[1] % 256, channels[2] % 256);
        const QColor cmyk = rgb.toCmyk();
        for (const QColor &color : {rgb, hsv, cmyk, QColor()})
            fuzz::check(isHexString(style::hexString(color)), "hexString always answers #RRGGBB");
    }
    return 0;
}
