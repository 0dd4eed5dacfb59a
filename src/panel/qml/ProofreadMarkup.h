#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqml.h>

namespace quillmere::panel::qml {

// A result with its corrections underlined, as rich text for a TextEdit, with lineSpacing pixels
// added below each line (as the streamed text has, so the hand-over moves nothing). Ranges are
// {location, length, original} in UTF-16 units; empty ones, ones outside the text and ones
// overlapping an earlier range are left out.
class ProofreadMarkup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY markupChanged)
    Q_PROPERTY(QVariant highlights READ highlights WRITE setHighlights NOTIFY markupChanged)
    Q_PROPERTY(QColor underlineColor READ underlineColor WRITE setUnderlineColor NOTIFY markupChanged)
    Q_PROPERTY(qreal lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY markupChanged)
    // True when some range is drawn.
    Q_PROPERTY(bool isMarked READ isMarked NOTIFY markupChanged)
    Q_PROPERTY(QString html READ html NOTIFY markupChanged)

public:
    struct Range {
        qsizetype location = 0;
        qsizetype length = 0;
        QString original;
        friend bool operator==(const Range &, const Range &) = default;
    };

    using QObject::QObject;

    [[nodiscard]] const QString &text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] const QVariant &highlights() const { return m_highlights; }
    void setHighlights(const QVariant &highlights);
    [[nodiscard]] QColor underlineColor() const { return m_underlineColor; }
    void setUnderlineColor(const QColor &color);
    [[nodiscard]] qreal lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(qreal spacing);
    [[nodiscard]] bool isMarked() const { return !m_ranges.isEmpty(); }
    [[nodiscard]] QString html() const;
    // What a correction at this position (in UTF-16 units) says when asked: the words it replaced;
    // empty away from corrections.
    Q_INVOKABLE QString explanationAt(int position) const;

    // The ranges that are drawn, in order.
    [[nodiscard]] static QList<Range> drawnRanges(const QVariant &highlights, qsizetype textLength);

Q_SIGNALS:
    void markupChanged();

private:
    void update();

    QString m_text;
    QVariant m_highlights;
    QColor m_underlineColor{0x0A, 0x84, 0xFF};
    qreal m_lineSpacing = 0;
    QList<Range> m_ranges;
};

} // namespace quillmere::panel::qml
