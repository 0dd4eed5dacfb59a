/*
 * Splits an answer into short pieces for streaming, each holding the whitespace before a word plus
 * at most kMaxPiece of its characters.
 */
#include "TextPieces.h"

namespace quillmere::server {

namespace {
// Example: one space and a 20-character word give pieces of 9 (space plus 8), 8 and 4 characters.
constexpr qsizetype kMaxPiece = 8;
}

QStringList textPieces(const QString &text)
{
    QStringList pieces;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end].isSpace())
            ++end;
        const qsizetype wordStart = end;
        while (end < text.size() && !text[end].isSpace() && end - wordStart < kMaxPiece)
            ++end;
        // Keep surrogate pairs whole.
        if (end < text.size() && end > start && text[end - 1].isHighSurrogate())
            ++end;
        // Whitespace at the end with no word after it becomes a piece of its own.
        pieces.append(text.mid(start, end - start));
        start = end;
    }
    return pieces;
}

} // namespace quillmere::server
