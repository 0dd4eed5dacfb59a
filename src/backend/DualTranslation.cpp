/*
 * Reformats two-part bilingual answers and returns any text of another shape untouched.
 */
#include "DualTranslation.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillmere::backend {

namespace {

// Whitespace other than line breaks.
bool isBlankNotBreak(QChar c)
{
    // Besides \n and \r, the Unicode line and paragraph separators, vertical tab, form feed and
    // U+0085 also count as breaks, so trimming never removes a line break.
    return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar::LineSeparator && c != QChar::ParagraphSeparator &&
           c != u'\v' && c != u'\f' && c != QChar(0x85);
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankNotBreak(text.at(begin)))
        ++begin;
    while (end > begin && isBlankNotBreak(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString formatDualTranslation(const QString &text)
{
    const QStringList parts = text.split(u"\n\n"_s);
    if (parts.size() < 2)
        return text;
    // Only the first blank line splits: 'EN\nHi\n\nFR\nSalut\n\nMore' gives the blocks 'EN\nHi'
    // and 'FR\nSalut\n\nMore'.
    const QString blocks[2] = {parts.first(), parts.mid(1).join(u"\n\n"_s)};
    QString result;
    for (int i = 0; i < 2; ++i) {
        QStringList lines = blocks[i].split(u'\n');
        // Each block needs a heading line and at least one more line; if either block lacks them,
        // the whole text comes back as it was.
        if (lines.size() < 2)
            return text;
        const QString heading = trimBlanks(lines.takeFirst()).toUpper();
        const QString body = trimBlanks(lines.join(u'\n'));
        if (i > 0)
            result += u"\n\n"_s;
        result += heading + u'\n' + body;
    }
    return result;
}

} // namespace quillmere::backend
