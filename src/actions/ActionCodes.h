#pragma once

#include <QLatin1StringView>
#include <QString>

#include <optional>

// Action codes name a writing action on both sides of the backend contract: the client sends them,
// the server instructs a model for them. Only codes with a shape of their own are here; the fixed
// ones belong to the tiles and the library that use them.
namespace quillmere::actions {

// The free instruction the user typed.
inline constexpr QLatin1StringView freeInstruction{"command"};
// A request built from a custom prompt's text.
inline constexpr QLatin1StringView customPromptRequest{"custom_prompt"};
// The action of a custom prompt's tile: this prefix and the prompt's identifier.
inline constexpr QLatin1StringView customTilePrefix{"custom_"};

// "translate_<language>", and "translate_<language>_dual" for the bilingual form.
[[nodiscard]] QString translationCode(QStringView languageCode, bool bilingual);

struct TranslationAction {
    QStringView languageCode;
    bool bilingual = false;
};
// The parts of a translation code; none for any other code (the language is not checked).
[[nodiscard]] std::optional<TranslationAction> parseTranslationCode(QStringView code);
[[nodiscard]] bool isBilingualTranslation(QStringView code);

} // namespace quillmere::actions
