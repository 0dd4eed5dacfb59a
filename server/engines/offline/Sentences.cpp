/*
 * Splits text into trimmed sentences and into lower-case words; the proofreader also passes
 * wordsOf output to the dictionary shelf to choose a dictionary.
 */
#include "Sentences.h"

#include <QTextBoundaryFinder>

namespace quillmere::server {

QStringList splitSentences(const QString &text)
{
    QStringList sentences;
    // Each line goes to its own boundary finder, so a line break ends a sentence even without
    // punctuation.
    for (const QString &line : text.split(u'\n')) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, line);
        qsizetype start = 0;
        while (start < line.size()) {
            qsizetype end = finder.toNextBoundary();
            // A negative result means no boundary is left, so the rest of the line is taken.
            if (end < 0)
                end = line.size();
            // Trimming drops the spaces between sentences, and pieces that were only whitespace
            // are skipped.
            const QString sentence = line.mid(start, end - start).trimmed();
            if (!sentence.isEmpty())
                sentences.append(sentence);
            start = end;
        }
    }
    return sentences;
}

QStringList wordsOf(const QString &sentence)
{
    QStringList words;
    QString current;
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        const QChar c = sentence[i];
        // An apostrophe counts only between a word character and a letter: "it's" stays one word,
        // while a leading or trailing one splits.
        const bool innerApostrophe = (c == u'\'' || c == u'\u2019') && !current.isEmpty() && i + 1 < sentence.size() &&
                                     sentence[i + 1].isLetter();
        if (c.isLetterOrNumber() || innerApostrophe) {
            current.append(c.toLower());
        } else if (!current.isEmpty()) {
            words.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty())
        words.append(current);
    return words;
}

} // namespace quillmere::server
