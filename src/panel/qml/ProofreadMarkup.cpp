/*
 * Turns a text and a list of highlight maps into HTML with the corrections underlined. Each setter
 * stores a value only when it differs, then calls update, which recomputes the drawn ranges from
 * the highlights and the text length and emits markupChanged. html and explanationAt both read
 * those cached ranges.
 */
#include "ProofreadMarkup.h"

#include "text/Translation.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillmere::panel::qml {

void ProofreadMarkup::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void ProofreadMarkup::setHighlights(const QVariant &highlights)
{
    if (highlights == m_highlights)
        return;
    m_highlights = highlights;
    update();
}

void ProofreadMarkup::setUnderlineColor(const QColor &color)
{
    if (color == m_underlineColor)
        return;
    m_underlineColor = color;
    update();
}

void ProofreadMarkup::setLineSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_lineSpacing))
        return;
    m_lineSpacing = spacing;
    update();
}

QList<ProofreadMarkup::Range> ProofreadMarkup::drawnRanges(const QVariant &highlights, qsizetype textLength)
{
    QList<Range> candidates;
    // A highlights value that is not a list gives no items. Maps whose location or length is
    // missing or not numeric fail the conversion checks and are dropped.
    for (const QVariant &item : highlights.toList()) {
        const QVariantMap range = item.toMap();
        bool locationOk = false;
        bool lengthOk = false;
        const qsizetype location = range.value(u"location"_s).toLongLong(&locationOk);
        const qsizetype length = range.value(u"length"_s).toLongLong(&lengthOk);
        if (locationOk && lengthOk && length > 0 && location >= 0 && location + length <= textLength)
            candidates.append({location, length, range.value(u"original"_s).toString()});
    }
    // The stable sort keeps the given order among ranges with the same start, so the first one
    // given wins.
    std::ranges::stable_sort(candidates, {}, &Range::location);
    QList<Range> drawn;
    qsizetype cursor = 0;
    for (const Range &range : std::as_const(candidates)) {
        // With {2,4} then {4,3}, the first sets cursor to 6 and the second, starting at 4, is
        // skipped. A range {6,1} would be kept, because touching ranges do not overlap.
        if (range.location < cursor)
            continue;
        drawn.append(range);
        cursor = range.location + range.length;
    }
    return drawn;
}

QString ProofreadMarkup::html() const
{
    const QString openMark =
        u"<span style=\"text-decoration: underline; color: "_s + m_underlineColor.name() + u"\">"_s;
    QString out = u"<p style=\"white-space: pre-wrap; margin: 0"_s;
    // Line height is set only when positive, so 0 keeps the default spacing.
    if (m_lineSpacing > 0)
        out += u"; line-height: %1px; -qt-line-height-type: line-distance"_s.arg(m_lineSpacing);
    out += u"\">"_s;
    qsizetype cursor = 0;
    const QStringView text(m_text);
    for (const Range &range : m_ranges) {
        // Ranges are sorted and never overlap, so every slice stays within the text. The gaps and
        // the marked parts are escaped separately.
        out += text.sliced(cursor, range.location - cursor).toString().toHtmlEscaped();
        out += openMark + text.sliced(range.location, range.length).toString().toHtmlEscaped() + u"</span>"_s;
        cursor = range.location + range.length;
    }
    out += text.sliced(cursor).toString().toHtmlEscaped() + u"</p>"_s;
    return out;
}

QString ProofreadMarkup::explanationAt(int position) const
{
    for (const Range &range : m_ranges) {
        if (position < range.location || position >= range.location + range.length)
            continue;
        // An empty original means the text was inserted.
        if (range.original.isEmpty())
            return Quillmere::tr("Added");
        return Quillmere::tr("Corrected from “%1”").arg(range.original);
    }
    return {};
}

void ProofreadMarkup::update()
{
    // Ranges are checked against the current text length, so changing only the text can drop
    // ranges or bring them back.
    m_ranges = drawnRanges(m_highlights, m_text.size());
    Q_EMIT markupChanged();
}

} // namespace quillmere::panel::qml
