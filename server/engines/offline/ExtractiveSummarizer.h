#pragma once

#include <QString>

namespace quillmere::server {

// Shortening without a model: picks the sentences that carry the text's most frequent content words and
// keeps them in their original order; "concise" also drops filler words.
class ExtractiveSummarizer {
public:
    // "concise": about two thirds of the sentences, without filler.
    [[nodiscard]] static QString shorten(const QString &text);
    // "summarize": about a third of the sentences, at most five.
    [[nodiscard]] static QString summarize(const QString &text);
    // "short_summary": the one sentence that says the most.
    [[nodiscard]] static QString briefSummary(const QString &text);

    [[nodiscard]] static QString withoutFiller(const QString &sentence);

private:
    [[nodiscard]] static QStringList topSentences(const QStringList &sentences, qsizetype keep);
};

} // namespace quillmere::server
