#pragma once

#include "backend/AIServiceError.h"
#include "backend/RewriteRequest.h"
#include "model/AITile.h"
#include "model/LibraryCatalogue.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere::model {
class AppStore;
}

namespace quillmere::panel {

// The tiles the panel lists: the store's enabled tiles without the free instruction's, whose
// role the search-or-ask field takes.
[[nodiscard]] QList<model::AITile> panelTiles(const model::AppStore &store);

// Which kind of request a tile turns into.
enum class TileRoute {
    builtIn,      // the selected text with the tile's action
    instruction,  // the tile's prompt as a free instruction
    customPrompt, // the tile's prompt with its transformations
};

[[nodiscard]] TileRoute routeFor(const model::AITile &tile);

// The selected text with the tile's action code (none when the tile has none).
[[nodiscard]] backend::RewriteRequest builtInRequest(const model::AITile &tile, const QString &selectedText);
// A free instruction ("command"); instruction must not be blank.
[[nodiscard]] backend::RewriteRequest instructionRequest(const QString &instruction, const QString &selectedText);
// A custom prompt with its transformations, applied to the selected text.
[[nodiscard]] backend::RewriteRequest customPromptRequest(const QString &prompt, const QStringList &actionCodes,
                                                          const std::optional<QString> &sourceLanguage,
                                                          const QString &selectedText);
// The request for a tile, by its route. A tile routed as an instruction with a blank prompt has none.
[[nodiscard]] std::optional<backend::RewriteRequest> requestForTile(const model::AITile &tile,
                                                                    const QString &selectedText);

// The tile a library prompt with its own action runs as; none when it runs as an instruction.
[[nodiscard]] std::optional<model::AITile> transientTile(const model::LibraryPrompt &prompt);

// The panel's message for a failed request (the service's own texts are not shown).
[[nodiscard]] QString errorMessage(const backend::AIServiceError &error);
// Whether sending the same request again may succeed, so that offering to retry makes sense.
[[nodiscard]] bool retryCanHelp(const backend::AIServiceError &error);
// For an empty free instruction; not localised.
inline constexpr char16_t emptyInstructionMessage[] = u"Describe the change you want.";

// Text trimmed of whitespace and line breaks at both ends is empty.
[[nodiscard]] inline bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace quillmere::panel
