/*
 * Adds and removes the user's tiles for library prompts through AppStore. A prompt is matched by
 * its action code when it has one, otherwise by its prompt text, so all tiles sharing that key go
 * together. A new tile is added to a copy of the first group, and the whole list is written back
 * with setGroups.
 */
#include "MySelection.h"

#include "AppStore.h"

#include "style/HexColor.h"

namespace quillmere::model {

bool isInMySelection(const AppStore &store, const LibraryPrompt &prompt)
{
    return prompt.action ? store.containsTileWithAction(*prompt.action) : store.containsTileWithPrompt(prompt.prompt);
}

void toggleMySelection(AppStore &store, const LibraryPrompt &prompt, const QColor &sectionColor)
{
    if (isInMySelection(store, prompt)) {
        if (prompt.action)
            store.removeTilesWithAction(*prompt.action);
        else
            store.removeTilesWithPrompt(prompt.prompt);
        return;
    }
    // A copy: the store changes only when setGroups writes the edited list back.
    QList<TileGroup> groups = store.groups();
    if (groups.isEmpty())
        return;
    AITile tile;
    tile.id = QUuid::createUuid();
    tile.title = prompt.name;
    tile.icon = prompt.icon;
    tile.prompt = prompt.prompt;
    tile.color = style::hexString(sectionColor);
    tile.isEnabled = true;
    // Places the tile after the enabled ones, e.g. 3 enabled tiles give sortOrder 3.
    tile.sortOrder = store.enabledTiles().size();
    tile.useGradient = true;
    tile.action = prompt.action;
    groups.first().tiles.append(tile);
    store.setGroups(groups);
}

void removeFromMySelection(AppStore &store, const AITile &tile)
{
    if (tile.action)
        store.removeTilesWithAction(*tile.action);
    else
        store.removeTilesWithPrompt(tile.prompt);
}

} // namespace quillmere::model
