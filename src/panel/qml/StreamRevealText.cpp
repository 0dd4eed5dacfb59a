/*
 * Builds the styledText markup for a streamed answer. Each setter stores its value and calls
 * scheduleUpdate. When the item is in a window, scheduleUpdate defers the work to the window's
 * polish pass; otherwise it recomputes at once. updatePolish calls revealMarkup, which escapes the
 * text and wraps each of the last revealWindow non-space graphemes in a font tag. Each tag's alpha
 * is the base alpha scaled by a smoothstep of that grapheme's distance from the end.
 * styledTextChanged fires only when the markup actually differs.
 */
#include "StreamRevealText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillmere::panel::qml {

namespace {

// Rich text of plain text: Qt's escaping, with the line breaks kept.
QString escaped(QStringView text)
{
    // Escaping comes before the newline replacement, so the inserted <br> tags are not escaped
    // themselves.
    return text.toString().toHtmlEscaped().replace(u'\n', u"<br>"_s);
}

// Starts of the last `count` graphemes that are not white space, oldest first.
QList<qsizetype> lastGlyphStarts(const QString &text, int count)
{
    QList<qsizetype> starts;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // Walks backwards from the end; toPreviousBoundary returns -1 once it passes the start, which
    // ends the loop for short or empty text (empty text yields an empty list).
    graphemes.toEnd();
    while (starts.size() < count) {
        const qsizetype start = graphemes.toPreviousBoundary();
        if (start < 0)
            break;
        // A boundary whose first character is white space is skipped, so it never counts toward
        // `count`.
        if (!text.at(start).isSpace())
            starts.prepend(start);
    }
    return starts;
}

} // namespace

StreamRevealText::StreamRevealText(QQuickItem *parent) : QQuickItem(parent)
{
}

void StreamRevealText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    scheduleUpdate();
    Q_EMIT textChanged();
}

void StreamRevealText::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    scheduleUpdate();
    Q_EMIT colorChanged();
}

void StreamRevealText::setRevealWindow(int glyphs)
{
    // Negative values clamp to 0 before the equality check, so setting -5 while already 0 emits
    // nothing.
    glyphs = std::max(0, glyphs);
    if (glyphs == m_revealWindow)
        return;
    m_revealWindow = glyphs;
    scheduleUpdate();
    Q_EMIT revealWindowChanged();
}

QString StreamRevealText::revealMarkup(const QString &text, const QColor &color, int window)
{
    const QList<qsizetype> starts = window > 0 ? lastGlyphStarts(text, window) : QList<qsizetype>();
    if (starts.isEmpty())
        return escaped(text);
    // Everything before the oldest faded grapheme stays plain. Each faded slice runs up to the
    // next start, so spaces after a grapheme share its colour.
    QString markup = escaped(QStringView(text).first(starts.first()));
    const auto glyphCount = static_cast<int>(starts.size());
    for (int k = 0; k < glyphCount; ++k) {
        const qsizetype start = starts.at(k);
        const qsizetype end = k + 1 < glyphCount ? starts.at(k + 1) : text.size();
        // Distance from the newest glyph, as a share of the window.
        const double d = static_cast<double>(glyphCount - 1 - k) / window;
        const double opacity = d * d * (3 - 2 * d);
        QColor faded = color;
        faded.setAlphaF(static_cast<float>(color.alphaF() * opacity));
        markup += u"<font color=\""_s + faded.name(QColor::HexArgb) + u"\">"_s +
                  escaped(QStringView(text).sliced(start, end - start)) + u"</font>"_s;
    }
    return markup;
}

void StreamRevealText::updatePolish()
{
    QString next = revealMarkup(m_text, m_color, m_revealWindow);
    // Leaves the signal quiet when the text changed but the markup did not.
    if (next == m_styledText)
        return;
    m_styledText = std::move(next);
    Q_EMIT styledTextChanged();
}

void StreamRevealText::scheduleUpdate()
{
    // A polish request only runs inside a window, so without one the markup is made synchronously
    // to keep styledText current.
    if (window())
        polish();
    else
        updatePolish();
}

} // namespace quillmere::panel::qml
