#pragma once

#include <QString>

#include <optional>

namespace quillmere::server {

class DictionaryShelf;
class SpellingDictionary;

// Spelling correction with Hunspell: each misspelt word is replaced by the dictionary's first suggestion,
// in the word's own case; punctuation, spacing and line breaks stay as they are. Words that look like
// names (capitalised in mid-sentence), acronyms, numbers, addresses and paths are left alone.
class Proofreader {
public:
    explicit Proofreader(DictionaryShelf &dictionaries);

    // nullopt when no dictionary is installed. `languageCode` picks the dictionary; without it the
    // installed dictionary that knows most of the text's words is used.
    [[nodiscard]] std::optional<QString> correct(const QString &text,
                                                 const std::optional<QString> &languageCode = std::nullopt) const;

private:
    [[nodiscard]] QString correctWord(const SpellingDictionary &dictionary, const QString &word,
                                      bool sentenceStart) const;

    DictionaryShelf &m_dictionaries;
};

} // namespace quillmere::server
