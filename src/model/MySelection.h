#pragma once

#include "AITile.h"
#include "LibraryCatalogue.h"

#include <QColor>

namespace quillmere::model {

class AppStore;

// The user's own tiles ("My Selection") as the library browser adds and removes them.

// Some tile has the prompt's action code, or (for a prompt without one) its text.
[[nodiscard]] bool isInMySelection(const AppStore &store, const LibraryPrompt &prompt);
// Removes every tile of the prompt when there is one; else appends a tile for it, in the colour
// of its section, to the first group (nothing when the store has no group).
void toggleMySelection(AppStore &store, const LibraryPrompt &prompt, const QColor &sectionColor);
// Removes every tile with this tile's action code, or with its prompt text when it has none.
void removeFromMySelection(AppStore &store, const AITile &tile);

} // namespace quillmere::model
