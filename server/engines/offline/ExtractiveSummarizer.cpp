/*
 * Scores sentences by how often their content words occur across the whole text and keeps the
 * highest-scoring ones in their original order. The three entry points differ only in how many
 * sentences they keep, and shorten also strips filler phrases from each kept sentence. Sentence
 * and word splitting come from splitSentences and wordsOf. The stop-word set and the compiled
 * filler patterns are static tables built on first use.
 */
#include "ExtractiveSummarizer.h"

#include "Sentences.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

const QSet<QString> &stopWords()
{
    // Entries are lowercase, and lookups in topSentences compare exact strings.
    static const QSet<QString> words{
        u"a"_s,    u"an"_s,    u"and"_s,   u"are"_s,  u"as"_s,    u"at"_s,     u"be"_s,   u"been"_s,  u"but"_s,
        u"by"_s,   u"can"_s,   u"did"_s,   u"do"_s,   u"does"_s,  u"for"_s,    u"from"_s, u"had"_s,   u"has"_s,
        u"have"_s, u"he"_s,    u"her"_s,   u"his"_s,  u"i"_s,     u"if"_s,     u"in"_s,   u"into"_s,  u"is"_s,
        u"it"_s,   u"its"_s,   u"it's"_s,  u"me"_s,   u"my"_s,    u"no"_s,     u"not"_s,  u"of"_s,    u"on"_s,
        u"or"_s,   u"our"_s,   u"she"_s,   u"so"_s,   u"than"_s,  u"that"_s,   u"the"_s,  u"their"_s, u"them"_s,
        u"then"_s, u"there"_s, u"these"_s, u"they"_s, u"this"_s,  u"to"_s,     u"too"_s,  u"us"_s,    u"was"_s,
        u"we"_s,   u"were"_s,  u"what"_s,  u"when"_s, u"which"_s, u"who"_s,    u"will"_s, u"with"_s,  u"would"_s,
        u"you"_s,  u"your"_s,  u"also"_s,  u"just"_s, u"very"_s,  u"really"_s, u"all"_s,  u"any"_s,   u"some"_s};
    return words;
}

// Filler words and wordy phrases, with what replaces them (nothing, or a shorter phrase).
const QList<std::pair<QRegularExpression, QString>> &fillers()
{
    static const QList<std::pair<QRegularExpression, QString>> list = [] {
        const std::pair<const char *, const char *> rows[] = {
            {"in order to", "to"},
            {"due to the fact that", "because"},
            {"at this point in time", "now"},
            {"in the event that", "if"},
            {"for the purpose of", "for"},
            {"in spite of the fact that", "although"},
            {"basically", ""},
            {"actually", ""},
            {"literally", ""},
            {"really", ""},
            {"very", ""},
            {"just", ""},
            {"totally", ""},
            {"you know,?", ""},
            {"I mean,?", ""},
        };
        QList<std::pair<QRegularExpression, QString>> compiled;
        for (const auto &[phrase, replacement] : rows) {
            // The \b anchors stop a filler from matching inside a longer word: "just" does not
            // touch "adjust". The optional comma in "you know,?" is removed along with the phrase.
            compiled.append({QRegularExpression(u"\\b"_s + QString::fromLatin1(phrase) + u"\\b"_s,
                                                QRegularExpression::CaseInsensitiveOption),
                             QString::fromLatin1(replacement)});
        }
        return compiled;
    }();
    return list;
}

} // namespace

QString ExtractiveSummarizer::withoutFiller(const QString &sentence)
{
    // Capitalisation is noted before removal. Example: "Basically, we ship." becomes ", we ship.",
    // loses its leading comma and becomes "we ship.", and is then capitalised back to "We ship.".
    const bool capitalised = !sentence.isEmpty() && sentence.front().isUpper();
    QString result = sentence;
    for (const auto &[pattern, replacement] : fillers())
        result.replace(pattern, replacement);
    static const QRegularExpression doubleSpace(u"[ \\t]{2,}"_s);
    static const QRegularExpression spaceBeforePunctuation(u" +([,.;:!?])"_s);
    // Removal leaves gaps, as in "It works really well." turning into "It works  well."; the
    // double space is collapsed here, and a space left before punctuation is dropped on the next
    // line.
    result.replace(doubleSpace, u" "_s);
    result.replace(spaceBeforePunctuation, u"\\1"_s);
    result = result.trimmed();
    if (result.startsWith(u','))
        result = result.mid(1).trimmed();
    if (capitalised && !result.isEmpty())
        result[0] = result[0].toUpper();
    return result;
}

QStringList ExtractiveSummarizer::topSentences(const QStringList &sentences, qsizetype keep)
{
    // With no more sentences than keep, nothing needs choosing, and the input is returned as it
    // is.
    if (sentences.size() <= keep)
        return sentences;
    QHash<QString, int> frequency;
    QList<QStringList> contentWords;
    for (const QString &sentence : sentences) {
        QStringList words;
        for (const QString &word : wordsOf(sentence)) {
            // Words of one or two characters and stop words count neither toward the frequency
            // table nor toward a sentence's own list.
            if (word.size() > 2 && !stopWords().contains(word)) {
                words.append(word);
                ++frequency[word];
            }
        }
        contentWords.append(words);
    }
    QList<double> scores;
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        double sum = 0;
        // A word counts once for each time it occurs in the sentence. Example: four content words
        // with frequencies 3, 1, 2 and 2 sum to 8, which is divided by sqrt(4) for a score of 4;
        // as the first sentence, it would score 5.
        for (const QString &word : contentWords[i])
            sum += frequency.value(word);
        // Long sentences must not win by length alone; the opening sentence usually states the subject.
        double score = contentWords[i].isEmpty() ? 0 : sum / std::sqrt(static_cast<double>(contentWords[i].size()));
        if (i == 0)
            score *= 1.25;
        scores.append(score);
    }
    QList<qsizetype> order(sentences.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps the earlier sentence ahead on equal scores; the top keep indices are then
    // sorted back into text order.
    std::stable_sort(order.begin(), order.end(), [&scores](qsizetype a, qsizetype b) { return scores[a] > scores[b]; });
    order.resize(keep);
    std::sort(order.begin(), order.end());
    QStringList kept;
    for (const qsizetype index : order)
        kept.append(sentences[index]);
    return kept;
}

QString ExtractiveSummarizer::shorten(const QString &text)
{
    const QStringList sentences = splitSentences(text);
    // keep is ceil(2n/3) from three sentences up: 4 sentences keep 3, and 9 keep 6. Shorter texts
    // keep every sentence and only lose filler.
    const qsizetype keep = sentences.size() < 3 ? sentences.size() : (sentences.size() * 2 + 2) / 3;
    QStringList shortened;
    for (const QString &sentence : topSentences(sentences, keep))
        shortened.append(withoutFiller(sentence));
    return shortened.join(u' ');
}

QString ExtractiveSummarizer::summarize(const QString &text)
{
    const QStringList sentences = splitSentences(text);
    // keep is ceil(n/3), clamped to between 1 and 5: 2 sentences keep 1, 7 keep 3, and 20 keep 5.
    // An empty text gives 1, and topSentences returns the empty list.
    const qsizetype keep = std::clamp<qsizetype>((sentences.size() + 2) / 3, 1, 5);
    return topSentences(sentences, keep).join(u' ');
}

QString ExtractiveSummarizer::briefSummary(const QString &text)
{
    // Exactly one sentence is kept, so the join returns it alone, or an empty string for a text
    // without sentences.
    return topSentences(splitSentences(text), 1).join(u' ');
}

} // namespace quillmere::server
