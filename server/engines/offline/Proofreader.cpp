/*
 * Corrects spelling word by word and copies everything else through unchanged. correct picks a
 * dictionary, by the given language or else the one the shelf finds best for the text's words. It
 * then walks whitespace-separated chunks: a chunk that looks technical is copied whole, and any
 * other is split into letter runs that correctWord may replace, with punctuation and spacing
 * appended as they are. A sentence-start flag is set at the start, after a line break and after a
 * chunk that ends a sentence. correctWord uses it to tell a capitalised sentence opener from a
 * probable name.
 */
#include "Proofreader.h"

#include "DictionaryShelf.h"
#include "Sentences.h"

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// Addresses, paths, numbers, code: a spelling dictionary has nothing to say about them.
bool looksTechnical(const QString &chunk)
{
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const QChar c = chunk[i];
        if (c.isDigit() || QStringView(u"@/\\_=<>#{}[]|~^*+$%&").contains(c))
            return true;
        // A dot with a letter on each side, as in "example.com" or "notes.txt", marks an address
        // or file name; a full stop at a word's end does not count.
        if (c == u'.' && i > 0 && i + 1 < chunk.size() && chunk[i - 1].isLetter() && chunk[i + 1].isLetter())
            return true;
    }
    return false;
}

bool endsSentence(const QString &chunk)
{
    qsizetype end = chunk.size();
    // Closing quotes and brackets after the punctuation are skipped, so "done.)" still ends a
    // sentence.
    while (end > 0 && QStringView(u")]\"'\u201d\u2019\u00bb").contains(chunk[end - 1]))
        --end;
    return end > 0 && QStringView(u".!?\u2026").contains(chunk[end - 1]);
}

bool isAllUpper(const QString &word)
{
    // Needs at least two characters and at least one cased letter: "NASA" counts, while "A" and
    // "123" do not.
    return word.size() > 1 && word == word.toUpper() && word != word.toLower();
}

QString capitalised(const QString &word)
{
    return word.isEmpty() ? word : word.front().toUpper() + word.mid(1);
}

} // namespace

Proofreader::Proofreader(DictionaryShelf &dictionaries) : m_dictionaries(dictionaries)
{
}

QString Proofreader::correctWord(const SpellingDictionary &dictionary, const QString &word, bool sentenceStart) const
{
    // Known words and acronyms are kept as written.
    if (dictionary.isCorrect(word) || isAllUpper(word))
        return word;
    const bool upperFirst = word.front().isUpper();
    if (upperFirst && !sentenceStart)
        return word; // most likely a name
    const QString lower = word.toLower();
    if (!upperFirst && lower != word)
        return word; // mixed case such as "iPhone"
    // A capitalised sentence opener is checked again in lower case, so a word the dictionary lists
    // only as "the" is accepted as "The".
    if (upperFirst && dictionary.isCorrect(lower))
        return word;
    const QStringList suggestions = dictionary.suggestions(lower);
    if (suggestions.isEmpty())
        return word;
    // Example: "Teh" at a sentence start, with "the" as first suggestion, becomes "The"; in lower
    // case it would become "the".
    return upperFirst ? capitalised(suggestions.first()) : suggestions.first();
}

std::optional<QString> Proofreader::correct(const QString &text, const std::optional<QString> &languageCode) const
{
    const SpellingDictionary *dictionary = languageCode ? m_dictionaries.forLanguage(*languageCode) : nullptr;
    if (!dictionary)
        dictionary = m_dictionaries.bestFor(wordsOf(text));
    if (!dictionary)
        return std::nullopt;

    QString result;
    result.reserve(text.size());
    bool sentenceStart = true;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            // Only a line break sets the flag here; spaces keep what the previous chunk decided.
            sentenceStart = sentenceStart || text[i] == u'\n';
            result.append(text[i++]);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QString chunk = text.mid(i, end - i);
        if (looksTechnical(chunk)) {
            result.append(chunk);
        } else {
            bool firstWord = true;
            qsizetype j = 0;
            while (j < chunk.size()) {
                if (!chunk[j].isLetter()) {
                    result.append(chunk[j++]);
                    continue;
                }
                const qsizetype start = j;
                // An apostrophe stays inside the word only when a letter follows it, so "don't" is
                // one word and the quote in "dogs'" is appended as punctuation.
                while (j < chunk.size() && (chunk[j].isLetter() || (isApostrophe(chunk[j]) && j + 1 < chunk.size() &&
                                                                    chunk[j + 1].isLetter())))
                    ++j;
                // Only the first letter run of a chunk can open a sentence; in "(Teh" the bracket
                // is copied and "Teh" still counts as first.
                result.append(correctWord(*dictionary, chunk.mid(start, j - start), sentenceStart && firstWord));
                firstWord = false;
            }
        }
        // A chunk such as "end." or "it?\"" makes the next chunk a sentence opener; any other
        // chunk clears the flag.
        sentenceStart = endsSentence(chunk);
        i = end;
    }
    return result;
}

} // namespace quillmere::server
