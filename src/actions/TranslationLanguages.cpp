/*
 * Keeps the target languages as a constant table of Latin-1 name and code pairs. They are turned
 * into QStrings once, on first use, and looked up by code with a linear search.
 */
#include "TranslationLanguages.h"

namespace quillmere::actions {

namespace {
// clang-format off
constexpr std::pair<const char *, const char *> kLanguages[] = {
    {"Amharic", "am"},     {"Arabic", "ar"},    {"Azerbaijani", "az"},   {"Bulgarian", "bg"},
    {"Bengali", "bn"},     {"Czech", "cs"},     {"Danish", "da"},        {"German", "de"},
    {"Greek", "el"},       {"English", "en"},   {"Spanish", "es"},       {"Estonian", "et"},
    {"Persian (Farsi)", "fa"}, {"Finnish", "fi"}, {"French", "fr"},      {"Gujarati", "gu"},
    {"Hausa", "ha"},       {"Hebrew", "he"},    {"Hindi", "hi"},         {"Croatian", "hr"},
    {"Hungarian", "hu"},   {"Indonesian", "id"}, {"Italian", "it"},      {"Japanese", "ja"},
    {"Javanese", "jv"},    {"Kannada", "kn"},   {"Korean", "ko"},        {"Kurdish", "ku"},
    {"Lithuanian", "lt"},  {"Latvian", "lv"},   {"Malayalam", "ml"},     {"Marathi", "mr"},
    {"Malay", "ms"},       {"Burmese", "my"},   {"Dutch", "nl"},         {"Norwegian", "no"},
    {"Punjabi", "pa"},     {"Polish", "pl"},    {"Pashto", "ps"},        {"Portuguese", "pt"},
    {"Romanian", "ro"},    {"Russian", "ru"},   {"Slovak", "sk"},        {"Slovenian", "sl"},
    {"Serbian", "sr"},     {"Sundanese", "su"}, {"Swedish", "sv"},       {"Swahili", "sw"},
    {"Tamil", "ta"},       {"Telugu", "te"},    {"Thai", "th"},          {"Filipino (Tagalog)", "tl"},
    {"Turkish", "tr"},     {"Ukrainian", "uk"}, {"Urdu", "ur"},          {"Uzbek", "uz"},
    {"Vietnamese", "vi"},  {"Yoruba", "yo"},    {"Chinese (Simplified)", "zh_hans"},
    {"Chinese (Traditional)", "zh_hant"},
};
// clang-format on
} // namespace

const QList<TranslationLanguage> &translationLanguages()
{
    // A function-local static is built on the first call, and C++ makes that initialisation safe
    // across threads. Every later call returns the same list, so a returned reference stays valid
    // until the program ends.
    static const QList<TranslationLanguage> languages = [] {
        QList<TranslationLanguage> list;
        for (const auto &[name, code] : kLanguages)
            list.append({QString::fromLatin1(name), QString::fromLatin1(code)});
        return list;
    }();
    return languages;
}

std::optional<QString> languageName(QStringView code)
{
    for (const TranslationLanguage &language : translationLanguages()) {
        // The comparison is exact and case-sensitive. "zh_hans" finds "Chinese (Simplified)";
        // "zh-Hans" or "DE" finds nothing.
        if (language.code == code)
            return language.name;
    }
    // Any code not in the table, the empty one included.
    return std::nullopt;
}

} // namespace quillmere::actions
