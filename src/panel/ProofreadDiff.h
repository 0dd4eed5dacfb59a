#pragma once

#include <QList>
#include <QString>

// Which words of a corrected text differ from the text that was sent, for the proofread highlights.
namespace quillmere::panel::ProofreadDiff {

// A span of a text in UTF-16 code units (QString indices).
struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;

    friend bool operator==(const TextRange &, const TextRange &) = default;
};

// One word of a text.
struct Token {
    QString text;
    TextRange range;

    friend bool operator==(const Token &, const Token &) = default;
};

// The words of text: maximal runs of code units outside tab, line feed, carriage return, space,
// no-break space, line separator and paragraph separator.
[[nodiscard]] QList<Token> tokens(const QString &text);

// Ranges of after, in order and apart, covering its words outside a longest common subsequence of
// words with before; adjacent changed words share one range. Words equal under canonical
// equivalence are equal. Empty when the comparison would be unreasonably large.
[[nodiscard]] QList<TextRange> changedRanges(const QString &before, const QString &after);

// A changed range of after, with the words of before it took the place of (empty where words were
// only added).
struct Correction {
    TextRange range;
    QString original;

    friend bool operator==(const Correction &, const Correction &) = default;
};

// The changed ranges of after with what they replaced.
[[nodiscard]] QList<Correction> corrections(const QString &before, const QString &after);

} // namespace quillmere::panel::ProofreadDiff
