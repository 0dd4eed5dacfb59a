/*
 * Supplies the brand colour and a three-stop diagonal gradient that starts and ends beside it.
 * Each colour is parsed once into a function-local static and is shared from then on.
 */
#include "Brand.h"

#include "HexColor.h"

using namespace Qt::StringLiterals;

namespace quillmere::style {

QColor brandColor()
{
    static const QColor color = colorFromHex(u"#7C5CFC");
    return color;
}

const QList<QColor> &brandGradientColors()
{
    static const QList<QColor> colors{colorFromHex(u"#A855F7"), brandColor(), colorFromHex(u"#38BDF8")};
    return colors;
}

QLinearGradient brandGradient(const QRectF &rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    const QList<QColor> &colors = brandGradientColors();
    // Stops fall at i / (n − 1): with three colours at 0, 0.5 and 1, so the brand colour sits at
    // the middle of the diagonal.
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(double(i) / double(colors.size() - 1), colors.at(i));
    return gradient;
}

} // namespace quillmere::style
