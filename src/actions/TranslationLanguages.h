#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmere::actions {

struct TranslationLanguage {
    QString name; // English name, written into prompt names and labels as it stands
    QString code; // written into action codes as it stands
};

// The sixty target languages, in the order the library and the prompt editor list them.
[[nodiscard]] const QList<TranslationLanguage> &translationLanguages();

// English name of a language code of the list above.
[[nodiscard]] std::optional<QString> languageName(QStringView code);

} // namespace quillmere::actions
