#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class Hunspell;

namespace quillmere::server {

// One installed Hunspell dictionary (an .aff/.dic pair), safe to use from several threads.
class SpellingDictionary {
public:
    // nullptr when the files cannot be loaded or use an encoding Qt cannot convert.
    [[nodiscard]] static std::unique_ptr<SpellingDictionary> load(const QString &affixPath,
                                                                  const QString &dictionaryPath);
    ~SpellingDictionary();

    [[nodiscard]] bool isCorrect(const QString &word) const;
    [[nodiscard]] QStringList suggestions(const QString &word) const;

private:
    SpellingDictionary(std::unique_ptr<Hunspell> hunspell, bool utf8);
    [[nodiscard]] std::string encode(const QString &word) const;
    [[nodiscard]] QString decode(const std::string &word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8; // otherwise ISO 8859-1
    mutable std::mutex m_mutex;
};

} // namespace quillmere::server
