#pragma once

#include "RewriteRequest.h"

#include <QString>

#include <optional>

namespace quillmere::server {

enum class ActionKind {
    freeInstruction,      // "command": the prompt is the user's own instruction
    customPrompt,         // "custom_prompt": steps from "actions", "instruction" and "sourceLanguage"
    transformation,       // one fixed writing action
    translation,          // "translate_<code>"
    bilingualTranslation, // "translate_<code>_dual"
};

struct ActionInfo {
    ActionKind kind = ActionKind::transformation;
    QString instruction;  // what the model is asked to do; empty for the first two kinds
    QString languageName; // target language of the translation kinds
};

// Every action code the client can send, with the instruction behind it.
[[nodiscard]] std::optional<ActionInfo> describeAction(QStringView code);

// English name of a language code the client uses ("de" → "German").
[[nodiscard]] std::optional<QString> languageNameForCode(QStringView code);

// The request's action codes and source language must all be known; a custom prompt's steps must be
// transformations or translations.
[[nodiscard]] std::optional<RequestError> validateActions(const RewriteRequest &request);

} // namespace quillmere::server
