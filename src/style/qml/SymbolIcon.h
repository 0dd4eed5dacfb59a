#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QSvgRenderer>

#include <memory>

namespace quillmere::style {

// A symbol drawn from the bundled icon set, tinted at run time: SymbolIcon { symbol: "sparkles";
// color: Theme.secondaryText; size: 16 }. Views name symbols only through properties called
// `symbol` or ending in `Symbol`, with the name as a string literal, so that one test can find
// every name the views use. An unknown name draws a neutral icon (and warns once).
class SymbolIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Filled with the brand gradient instead of `color`.
    Q_PROPERTY(bool brandGradient READ brandGradient WRITE setBrandGradient NOTIFY brandGradientChanged)
    // The side of the square the symbol is drawn in; the item's implicit size.
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    // The stroke's weight, as a font's (Font.Normal, Font.Medium, Font.DemiBold…).
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY weightChanged)

public:
    explicit SymbolIcon(QQuickItem *parent = nullptr);

    [[nodiscard]] QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] bool brandGradient() const { return m_brandGradient; }
    void setBrandGradient(bool brandGradient);
    [[nodiscard]] qreal size() const { return m_size; }
    void setSize(qreal size);
    [[nodiscard]] int weight() const { return m_weight; }
    void setWeight(int weight);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void symbolChanged();
    void colorChanged();
    void brandGradientChanged();
    void sizeChanged();
    void weightChanged();

private:
    void reloadRenderer();

    QString m_symbol;
    QColor m_color = Qt::black;
    bool m_brandGradient = false;
    qreal m_size = 16;
    int m_weight = 400;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

} // namespace quillmere::style
