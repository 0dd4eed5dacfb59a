/*
 * Maps the client's action codes to ActionInfo. The two special codes are checked first, then the
 * fixed instruction table, then translation codes, which need a known language code.
 * validateActions runs describeAction on the request's action and on every custom-prompt step.
 * PromptBuilder dereferences describeAction's results, so a request must pass validateActions
 * before a prompt is built from it.
 */
#include "ActionCatalogue.h"

#include "ActionInstructions.h"

#include "actions/ActionCodes.h"
#include "actions/TranslationLanguages.h"

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

ActionInfo translationInfo(const QString &language, bool bilingual)
{
    // The language name fills both %1 places, e.g. "Translate the text into German".
    if (!bilingual) {
        return {ActionKind::translation,
                u"Translate the text into %1. Keep its meaning, tone and formatting (line breaks, lists). If the text "
                u"is already in %1, return it with only its mistakes corrected."_s.arg(language),
                language};
    }
    // Same substitution as above, and the language name is also stored in the returned info for
    // the bilingual kind.
    return {ActionKind::bilingualTranslation,
            u"Give the text in two languages, as two sections separated by exactly one blank line. The first section "
            u"is a line holding only the English name of the language the text is written in, then the original "
            u"text unchanged. The second section is a line holding only \"%1\", then the translation into %1. Use "
            u"no other blank lines and write nothing else. If the text is already in %1, the first section is "
            u"English with an English translation and the second is %1 with the original text."_s.arg(language),
            language};
}

RequestError unknownAction(const QString &code)
{
    // Always status 400 with code "unknown_action", and the offending code is quoted in the
    // message.
    return {400, "unknown_action", u"unknown action code \"%1\""_s.arg(code).toStdString()};
}

} // namespace

std::optional<QString> languageNameForCode(QStringView code)
{
    return actions::languageName(code);
}

std::optional<ActionInfo> describeAction(QStringView code)
{
    // The two special codes are tested before the table, so they take precedence over any table
    // row with the same code.
    if (code == actions::freeInstruction)
        return ActionInfo{ActionKind::freeInstruction, {}, {}};
    if (code == actions::customPromptRequest)
        return ActionInfo{ActionKind::customPrompt, {}, {}};
    if (const char *instruction = fixedActionInstruction(code))
        return ActionInfo{ActionKind::transformation, QString::fromUtf8(instruction), {}};

    // A code that is neither special nor in the table is tried as a translation code. Both the
    // parsing and the language lookup must succeed, otherwise nullopt.
    const std::optional<actions::TranslationAction> translation = actions::parseTranslationCode(code);
    if (!translation)
        return std::nullopt;
    if (const std::optional<QString> name = languageNameForCode(translation->languageCode))
        return translationInfo(*name, translation->bilingual);
    return std::nullopt;
}

std::optional<RequestError> validateActions(const RewriteRequest &request)
{
    // action is optional. When it is absent this check passes, and only the steps and the source
    // language are checked.
    if (request.action && !describeAction(*request.action))
        return unknownAction(*request.action);
    for (const QString &code : request.actions) {
        const std::optional<ActionInfo> info = describeAction(code);
        if (!info)
            return unknownAction(code);
        // The special kinds have an empty instruction, and customPrompt builds its steps from the
        // instructions, so such a step would add nothing useful.
        if (info->kind == ActionKind::freeInstruction || info->kind == ActionKind::customPrompt)
            return RequestError{400, "invalid_request",
                                u"\"%1\" cannot be a step of a prompt"_s.arg(code).toStdString()};
    }
    // The source language is checked only when it is present, and an unknown one gives
    // "unknown_language".
    if (request.sourceLanguage && !languageNameForCode(*request.sourceLanguage)) {
        return RequestError{400, "unknown_language",
                            u"unknown source language \"%1\""_s.arg(*request.sourceLanguage).toStdString()};
    }
    return std::nullopt;
}

} // namespace quillmere::server
