#pragma once

#include "SpellingDictionary.h"

#include <QMap>
#include <QString>

#include <memory>
#include <mutex>

namespace quillmere::server {

// The Hunspell dictionaries installed in one folder (Debian: /usr/share/hunspell), loaded on first use.
class DictionaryShelf {
public:
    explicit DictionaryShelf(QString directory);

    // A dictionary for a language code such as "de" or "pt"; nullptr when none is installed.
    [[nodiscard]] const SpellingDictionary *forLanguage(QStringView code);
    // The dictionary that knows the largest share of the words; nullptr when none is installed.
    [[nodiscard]] const SpellingDictionary *bestFor(const QStringList &words);

private:
    [[nodiscard]] const SpellingDictionary *named(const QString &name);

    QString m_directory;
    QStringList m_names; // such as "en_US", English first
    std::mutex m_mutex;
    QMap<QString, std::shared_ptr<SpellingDictionary>> m_loaded;
};

} // namespace quillmere::server
