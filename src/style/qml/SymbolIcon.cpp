#include "SymbolIcon.h"

#include "style/Brand.h"
#include "style/SymbolTable.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace quillmere::style {

namespace {

// The icon files as read once; every SymbolIcon of a name shares them.
const QByteArray &iconSource(const QString &file)
{
    static QHash<QString, QByteArray> sources;
    auto found = sources.find(file);
    if (found == sources.end()) {
        QFile svg(file);
        found = sources.insert(file, svg.open(QIODevice::ReadOnly) ? svg.readAll() : QByteArray());
    }
    return *found;
}

// The icon set draws its strokes 2 units wide in a 24-unit square, which reads as a medium weight;
// each step of 100 in font weight adds or takes a quarter unit.
QByteArray strokeWidthFor(int weight)
{
    return QByteArray::number(0.75 + std::clamp(weight, 100, 900) / 400.0, 'g', 4);
}

} // namespace

SymbolIcon::SymbolIcon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_size, m_size);
    setAntialiasing(true);
}

void SymbolIcon::setSymbol(const QString &symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    reloadRenderer();
    Q_EMIT symbolChanged();
}

void SymbolIcon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void SymbolIcon::setBrandGradient(bool brandGradient)
{
    if (brandGradient == m_brandGradient)
        return;
    m_brandGradient = brandGradient;
    update();
    Q_EMIT brandGradientChanged();
}

void SymbolIcon::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    setImplicitSize(size, size);
    Q_EMIT sizeChanged();
}

void SymbolIcon::setWeight(int weight)
{
    if (weight == m_weight)
        return;
    m_weight = weight;
    reloadRenderer();
    Q_EMIT weightChanged();
}

void SymbolIcon::reloadRenderer()
{
    m_renderer.reset();
    if (!m_symbol.isEmpty()) {
        // Drawn in opaque black and tinted when painted, so that a colour change needs no new parse.
        QByteArray svg = iconSource(symbolIconFileOrNeutral(m_symbol));
        svg.replace("currentColor", "#000000");
        svg.replace("stroke-width=\"2\"", QByteArray("stroke-width=\"" + strokeWidthFor(m_weight) + '"'));
        m_renderer = std::make_unique<QSvgRenderer>(svg);
    }
    update();
}

void SymbolIcon::paint(QPainter *painter)
{
    if (!m_renderer || !m_renderer->isValid())
        return;
    const qreal side = std::min(width(), height());
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    const qreal scale = painter->device()->devicePixelRatioF();
    QImage mask((square.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return;
    mask.setDevicePixelRatio(scale);
    mask.fill(Qt::transparent);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        m_renderer->render(&maskPainter, QRectF(QPointF(0, 0), square.size()));
        maskPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        if (m_brandGradient)
            maskPainter.fillRect(QRectF(QPointF(0, 0), square.size()), style::brandGradient({{0, 0}, square.size()}));
        else
            maskPainter.fillRect(QRectF(QPointF(0, 0), square.size()), m_color);
    }
    painter->drawImage(square.topLeft(), mask);
}

} // namespace quillmere::style
