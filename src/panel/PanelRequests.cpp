/*
 * Turns panel tiles and library prompts into backend rewrite requests, and backend errors into the
 * panel's messages. routeFor classifies a tile, requestForTile dispatches to the builder for that
 * route, and transientTile lets a library prompt with its own action take the same tile path.
 * panelTiles filters the store's enabled tiles before they are listed.
 */
#include "PanelRequests.h"

#include "model/AppStore.h"
#include "text/Translation.h"

using namespace Qt::StringLiterals;

namespace quillmere::panel {

QList<model::AITile> panelTiles(const model::AppStore &store)
{
    QList<model::AITile> tiles = store.enabledTiles();
    // Drops every tile for which hasAction("command") holds, keeping the order of the enabled
    // tiles.
    tiles.removeIf([](const model::AITile &tile) { return tile.hasAction(u"command"); });
    return tiles;
}

TileRoute routeFor(const model::AITile &tile)
{
    // A tile is prompt-based when it has no action but a prompt, or an action starting "custom_".
    // Any other tile routes built-in, including one with neither action nor prompt. Example:
    // action "custom_x" with action codes ["a"] routes customPrompt; with no or empty codes it
    // routes instruction.
    const bool promptBased =
        (!tile.action && !tile.prompt.isEmpty()) || (tile.action && tile.action->startsWith("custom_"_L1));
    if (!promptBased)
        return TileRoute::builtIn;
    return tile.actionCodes && !tile.actionCodes->isEmpty() ? TileRoute::customPrompt : TileRoute::instruction;
}

backend::RewriteRequest builtInRequest(const model::AITile &tile, const QString &selectedText)
{
    backend::RewriteRequest request;
    // Only the selected text and the action code are sent; the tile's prompt is not.
    request.prompt = selectedText;
    request.action = tile.action;
    return request;
}

backend::RewriteRequest instructionRequest(const QString &instruction, const QString &selectedText)
{
    const QString trimmed = instruction.trimmed();
    backend::RewriteRequest request;
    // With no selected text the trimmed instruction alone is the prompt. Otherwise a fixed
    // template wraps both: instruction " shorten " and text "Hi" give "Apply the instruction to
    // the following text.\n\nInstruction:\nshorten\n\nText:\nHi".
    request.prompt = isBlank(selectedText) ? trimmed
                                           : u"Apply the instruction to the following text.\n\nInstruction:\n"_s +
                                                 trimmed + u"\n\nText:\n"_s + selectedText;
    request.action = u"command"_s;
    return request;
}

backend::RewriteRequest customPromptRequest(const QString &prompt, const QStringList &actionCodes,
                                            const std::optional<QString> &sourceLanguage, const QString &selectedText)
{
    backend::RewriteRequest request;
    // The selected text goes into both prompt and text.
    request.prompt = selectedText;
    request.action = u"custom_prompt"_s;
    // A blank prompt leaves instruction unset rather than setting it to an empty string.
    if (const QString instruction = prompt.trimmed(); !instruction.isEmpty())
        request.instruction = instruction;
    request.text = selectedText;
    request.actions = actionCodes;
    request.sourceLanguage = sourceLanguage;
    return request;
}

std::optional<backend::RewriteRequest> requestForTile(const model::AITile &tile, const QString &selectedText)
{
    switch (routeFor(tile)) {
    case TileRoute::builtIn:
        return builtInRequest(tile, selectedText);
    case TileRoute::customPrompt:
        // routeFor picks customPrompt only when actionCodes holds a non-empty list, so the
        // dereference has a value here.
        return customPromptRequest(tile.prompt, *tile.actionCodes, tile.sourceLanguage, selectedText);
    case TileRoute::instruction:
        // A blank prompt produces no request, leaving the caller to handle the missing
        // instruction.
        if (isBlank(tile.prompt))
            return std::nullopt;
        return instructionRequest(tile.prompt, selectedText);
    }
    // Reached only if the route holds a value outside the listed enumerators.
    return std::nullopt;
}

std::optional<model::AITile> transientTile(const model::LibraryPrompt &prompt)
{
    // No action, "command" or a "custom_" action give no tile; the caller runs such prompts
    // another way.
    if (!prompt.action || *prompt.action == "command"_L1 || prompt.action->startsWith("custom_"_L1))
        return std::nullopt;
    model::AITile tile;
    // A fresh UUID on each call: two calls for the same prompt give tiles with different ids.
    tile.id = QUuid::createUuid();
    tile.title = prompt.name;
    tile.icon = prompt.icon;
    tile.prompt = prompt.prompt;
    tile.color = u"#808080"_s;
    tile.isEnabled = true;
    tile.sortOrder = 0;
    tile.useGradient = true;
    // The action is neither "command" nor "custom_…", so routeFor sends this tile down the
    // built-in route.
    tile.action = prompt.action;
    return tile;
}

QString errorMessage(const backend::AIServiceError &error)
{
    using Kind = backend::AIServiceError::Kind;
    // A missing provider is checked before the kind, so it wins over whichever kind the error
    // carries.
    if (error.needsProvider())
        return Quillmere::tr("This needs an AI provider. Set one up for quillmere-server (see quillmere-server "
                             "--help), then try again.");
    switch (error.kind()) {
    case Kind::networkError:
        return Quillmere::tr("Couldn't reach the server. Check your internet connection and try again.");
    case Kind::invalidResponse:
    case Kind::noSuggestions:
        return Quillmere::tr("The AI couldn't generate a result. Try again, or rephrase your request.");
    case Kind::serverError:
        return Quillmere::tr("The service is having trouble right now. Please try again in a moment.");
    }
    // Any kind the switch does not return for gets this generic message.
    return Quillmere::tr("Something went wrong. Please try again.");
}

bool retryCanHelp(const backend::AIServiceError &error)
{
    // Only a missing provider makes a retry pointless, since resending cannot supply one.
    return !error.needsProvider();
}

} // namespace quillmere::panel
