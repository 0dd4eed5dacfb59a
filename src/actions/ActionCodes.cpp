/*
 * Builds translation action codes from a fixed prefix, a language code and an optional bilingual
 * suffix, and takes them apart again.
 */
#include "ActionCodes.h"

namespace quillmere::actions {

namespace {
constexpr QLatin1StringView kTranslatePrefix{"translate_"};
constexpr QLatin1StringView kBilingualSuffix{"_dual"};
} // namespace

QString translationCode(QStringView languageCode, bool bilingual)
{
    return kTranslatePrefix + languageCode + (bilingual ? kBilingualSuffix : QLatin1StringView());
}

std::optional<TranslationAction> parseTranslationCode(QStringView code)
{
    if (!code.startsWith(kTranslatePrefix))
        return std::nullopt;
    // languageCode is a view into code, so the caller's text must outlive the result.
    // "translate_de_dual" gives "de", bilingual. "translate_" alone gives an empty language.
    TranslationAction action{code.mid(kTranslatePrefix.size()), false};
    if (action.languageCode.endsWith(kBilingualSuffix)) {
        action.languageCode.chop(kBilingualSuffix.size());
        action.bilingual = true;
    }
    return action;
}

bool isBilingualTranslation(QStringView code)
{
    const std::optional<TranslationAction> translation = parseTranslationCode(code);
    return translation && translation->bilingual;
}

} // namespace quillmere::actions
