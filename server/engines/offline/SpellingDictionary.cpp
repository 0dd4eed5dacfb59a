/*
 * Wraps one Hunspell instance and converts words between Qt strings and the dictionary's byte
 * encoding. load accepts only UTF-8 and ISO 8859-1 dictionaries and records which one in m_utf8.
 * encode and decode use that choice around each Hunspell call, and a mutex lets only one thread at
 * a time call into the shared Hunspell object.
 */
#include "SpellingDictionary.h"

#include <QFileInfo>

#include <hunspell/hunspell.hxx>

namespace quillmere::server {

SpellingDictionary::SpellingDictionary(std::unique_ptr<Hunspell> hunspell, bool utf8)
    : m_hunspell(std::move(hunspell)), m_utf8(utf8)
{
}

SpellingDictionary::~SpellingDictionary() = default;

std::unique_ptr<SpellingDictionary> SpellingDictionary::load(const QString &affixPath, const QString &dictionaryPath)
{
    // Unreadable files give nullptr before Hunspell is constructed.
    if (!QFileInfo(affixPath).isReadable() || !QFileInfo(dictionaryPath).isReadable())
        return nullptr;
    auto hunspell = std::make_unique<Hunspell>(QFileInfo(affixPath).absoluteFilePath().toLocal8Bit().constData(),
                                               QFileInfo(dictionaryPath).absoluteFilePath().toLocal8Bit().constData());
    // Upper-casing and dropping hyphens make "utf-8", "UTF8" and "iso-8859-1" match the two names
    // below.
    const QString encoding = QString::fromStdString(hunspell->get_dict_encoding()).toUpper().remove(u'-');
    if (encoding == QLatin1StringView("UTF8"))
        return std::unique_ptr<SpellingDictionary>(new SpellingDictionary(std::move(hunspell), true));
    if (encoding == QLatin1StringView("ISO88591"))
        return std::unique_ptr<SpellingDictionary>(new SpellingDictionary(std::move(hunspell), false));
    // Any other encoding is refused, because encode and decode only know these two.
    return nullptr;
}

std::string SpellingDictionary::encode(const QString &word) const
{
    // For a Latin-1 dictionary, characters that Latin-1 cannot hold are lost here; isCorrect
    // detects this by decoding and comparing.
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString SpellingDictionary::decode(const std::string &word) const
{
    return m_utf8 ? QString::fromStdString(word)
                  : QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

bool SpellingDictionary::isCorrect(const QString &word) const
{
    // A word that the dictionary's encoding cannot hold is not this dictionary's to judge.
    if (!m_utf8 && decode(encode(word)) != word)
        return true;
    // The lock covers the Hunspell call, so concurrent proofreads share one instance.
    std::lock_guard lock(m_mutex);
    return m_hunspell->spell(encode(word));
}

QStringList SpellingDictionary::suggestions(const QString &word) const
{
    std::vector<std::string> found;
    {
        std::lock_guard lock(m_mutex);
        // Only the Hunspell call is locked; decoding the suggestions runs after the lock is
        // released.
        found = m_hunspell->suggest(encode(word));
    }
    QStringList result;
    for (const std::string &suggestion : found)
        result.append(decode(suggestion));
    return result;
}

} // namespace quillmere::server
