/*
 * Lists the .dic/.aff pairs in one directory at construction and loads each SpellingDictionary
 * only when it is first asked for. Loaded dictionaries are cached under a mutex. forLanguage
 * matches a language code against the language part of each name, and bestFor tries every
 * installed dictionary on a sample of words. The list of names does not change after construction;
 * only the loaded map grows.
 */
#include "DictionaryShelf.h"

#include <QDir>

#include <algorithm>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr qsizetype kSampleWords = 60;
}

DictionaryShelf::DictionaryShelf(QString directory) : m_directory(std::move(directory))
{
    const QDir dir(m_directory);
    for (const QString &file : dir.entryList({u"*.dic"_s}, QDir::Files | QDir::Readable, QDir::Name)) {
        // chopped(4) strips ".dic", so "de_DE.dic" is listed as "de_DE", and only when "de_DE.aff"
        // sits beside it.
        const QString name = file.chopped(4);
        if (dir.exists(name + u".aff"_s))
            m_names.append(name);
    }
    // English first: it is the tie-breaker when a text's language is unclear.
    std::stable_partition(m_names.begin(), m_names.end(), [](const QString &name) { return name == "en_US"_L1; });
}

const SpellingDictionary *DictionaryShelf::named(const QString &name)
{
    std::lock_guard lock(m_mutex);
    auto it = m_loaded.find(name);
    if (it == m_loaded.end()) {
        const QDir dir(m_directory);
        // Whatever load returns is stored, so later calls for the same name reuse it; callers
        // check the pointer for null.
        it = m_loaded.insert(name,
                             SpellingDictionary::load(dir.filePath(name + u".aff"_s), dir.filePath(name + u".dic"_s)));
    }
    return it->get();
}

const SpellingDictionary *DictionaryShelf::forLanguage(QStringView code)
{
    const QString prefix = code.toString().toLower();
    for (const QString &name : std::as_const(m_names)) {
        // "pt_BR" gives "pt" and "sr-Latn" gives "sr", compared with the lowercased code.
        const QString language = name.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
        if (language == prefix) {
            if (const SpellingDictionary *dictionary = named(name))
                return dictionary;
        }
    }
    return nullptr;
}

const SpellingDictionary *DictionaryShelf::bestFor(const QStringList &words)
{
    // Only the first kSampleWords words are checked, so the cost of each dictionary stays bounded
    // on long texts.
    const QStringList sample = words.mid(0, kSampleWords);
    const SpellingDictionary *best = nullptr;
    qsizetype bestKnown = -1;
    for (const QString &name : std::as_const(m_names)) {
        const SpellingDictionary *dictionary = named(name);
        if (!dictionary)
            continue;
        const qsizetype known = std::count_if(
            sample.begin(), sample.end(), [dictionary](const QString &word) { return dictionary->isCorrect(word); });
        // The strict comparison keeps the earlier name on a tie, so en_US, listed first, wins
        // ties. Because bestKnown starts at -1, the first loadable dictionary wins even when no
        // dictionary knows any word.
        if (known > bestKnown) {
            best = dictionary;
            bestKnown = known;
        }
    }
    return best;
}

} // namespace quillmere::server
