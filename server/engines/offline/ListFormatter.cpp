/*
 * Splits text into items, strips any list marker an item already has, and writes the items one per
 * line with the marker for the requested style.
 */
#include "ListFormatter.h"

#include "Sentences.h"

#include <QRegularExpression>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList items(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    // Fewer than two non-blank lines means the text is one paragraph, so its sentences become the
    // items.
    if (lines.size() < 2)
        lines = splitSentences(text);

    // "- ", "* ", "• ", "☐ ", "- [ ] ", "1. ", "2) " at the start of an item.
    static const QRegularExpression marker(u"^(?:[-*•☐✓✔]\\s*(?:\\[[ xX]?\\]\\s*)?|\\d+[.)]\\s+)"_s);
    QStringList cleaned;
    for (QString item : std::as_const(lines)) {
        // The ^ anchor limits removal to the start: "2) Buy milk" and "- [x] Buy milk" both become
        // "Buy milk".
        item.remove(marker);
        // An item that was only a marker is dropped.
        if (!item.trimmed().isEmpty())
            cleaned.append(item.trimmed());
    }
    return cleaned;
}

} // namespace

QString ListFormatter::format(const QString &text, Style style)
{
    QStringList lines;
    const QStringList entries = items(text);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        switch (style) {
        case Style::bullets:
            lines.append(u"• "_s + entries[i]);
            break;
        case Style::numbered:
            // Numbers follow each item's position after cleaning, so any numbering the text
            // already had is replaced.
            lines.append(u"%1. %2"_s.arg(i + 1).arg(entries[i]));
            break;
        case Style::checklist:
            lines.append(u"☐ "_s + entries[i]);
            break;
        }
    }
    return lines.join(u'\n');
}

} // namespace quillmere::server
