#pragma once

#include <QColor>
#include <QQuickItem>
#include <QString>

namespace quillmere::panel::qml {

// The growing end of a streamed answer with its newest glyphs fading in: the last revealWindow
// glyphs get an opacity rising with their distance from the end (smoothstep), the newest one
// almost invisible. Pieces that arrive within one frame are laid out once: styledText is made
// when the window polishes, not on every piece. Bind a Text (textFormat: Text.StyledText) to it.
class StreamRevealText : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // 0 draws the text plainly (reduce motion).
    Q_PROPERTY(int revealWindow READ revealWindow WRITE setRevealWindow NOTIFY revealWindowChanged)
    Q_PROPERTY(QString styledText READ styledText NOTIFY styledTextChanged)

public:
    explicit StreamRevealText(QQuickItem *parent = nullptr);

    [[nodiscard]] const QString &text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] int revealWindow() const { return m_revealWindow; }
    void setRevealWindow(int glyphs);
    [[nodiscard]] const QString &styledText() const { return m_styledText; }

    // The markup for text in color with its last window glyphs fading in.
    [[nodiscard]] static QString revealMarkup(const QString &text, const QColor &color, int window);

Q_SIGNALS:
    void textChanged();
    void colorChanged();
    void revealWindowChanged();
    void styledTextChanged();

protected:
    void updatePolish() override;

private:
    void scheduleUpdate();

    QString m_text;
    QColor m_color{Qt::black};
    int m_revealWindow = 14;
    QString m_styledText;
};

} // namespace quillmere::panel::qml
