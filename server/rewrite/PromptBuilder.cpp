/*
 * Turns a request into a ChatPrompt made of a role text and the user's message. Without an action,
 * the raw prompt goes out with the assistant role. The "command" and "custom_prompt" kinds go
 * through freeInstruction and customPrompt. Fixed actions and translations get the editor role,
 * their instruction and an optional note on the source language.
 */
#include "PromptBuilder.h"

#include "ActionCatalogue.h"

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

// Used wherever the answer replaces the selected text. It forbids any wrapping around the answer,
// because the client inserts the answer as it stands.
const QString kEditorRole =
    u"You are the writing assistant of a desktop application. The user selected a text in another application and "
    u"chose an action; your answer replaces the selection. Answer with the resulting text only: no introduction, "
    u"no explanation, no quotation marks around it, no Markdown code fences. Keep the language of the text unless "
    u"the action asks for another one."_s;

const QString kAssistantRole =
    u"You are the writing assistant of a desktop application. Follow the user's instruction. When it comes with a "
    u"text, your answer replaces that text: answer with the result only, without introduction or explanation."_s;

QString sourceLanguageNote(const RewriteRequest &request)
{
    if (!request.sourceLanguage)
        return {};
    const std::optional<QString> name = languageNameForCode(*request.sourceLanguage);
    // An unknown code adds no note instead of failing; validateActions has already refused such a
    // request.
    return name ? u"\n\nThe text is written in %1."_s.arg(*name) : QString();
}

ChatPrompt freeInstruction(const RewriteRequest &request)
{
    // The client composes instruction and text into the prompt; a separate instruction is accepted too.
    if (request.instruction && !request.instruction->trimmed().isEmpty()) {
        return {kAssistantRole, u"Apply the instruction to the following text.\n\nInstruction:\n"_s +
                                    request.instruction->trimmed() + u"\n\nText:\n"_s + request.subject()};
    }
    return {kAssistantRole, request.prompt};
}

ChatPrompt customPrompt(const RewriteRequest &request)
{
    QStringList steps;
    for (const QString &code : request.actions)
        steps.append(describeAction(code)->instruction);
    if (request.instruction && !request.instruction->trimmed().isEmpty())
        steps.append(request.instruction->trimmed());
    if (steps.isEmpty())
        return {kAssistantRole, request.prompt};

    QString task;
    // One step gives "Action: <text>". Several steps are numbered from 1: proofread then concise
    // gives "\n1. Correct the spelling..." and "\n2. Make the text shorter...".
    if (steps.size() == 1) {
        task = u"Action: "_s + steps.first();
    } else {
        task = u"Apply these steps to the text, in this order, and answer with the final result:"_s;
        for (qsizetype i = 0; i < steps.size(); ++i)
            task += u"\n%1. %2"_s.arg(i + 1).arg(steps.at(i));
    }
    return {kEditorRole + u"\n\n"_s + task + sourceLanguageNote(request), request.subject()};
}

} // namespace

ChatPrompt buildChatPrompt(const RewriteRequest &request)
{
    if (!request.action)
        return {kAssistantRole, request.prompt};
    const std::optional<ActionInfo> info = describeAction(*request.action);
    // info is dereferenced without a check, so request.action must already have passed
    // validateActions.
    switch (info->kind) {
    case ActionKind::freeInstruction:
        return freeInstruction(request);
    case ActionKind::customPrompt:
        return customPrompt(request);
    case ActionKind::transformation:
    case ActionKind::translation:
    case ActionKind::bilingualTranslation:
        // The three kinds with an instruction all use the final return below.
        break;
    }
    return {kEditorRole + u"\n\nAction: "_s + info->instruction + sourceLanguageNote(request), request.subject()};
}

} // namespace quillmere::server
