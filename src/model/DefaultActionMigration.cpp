/*
 * Rewrites a copy of the user's tile groups against the built-in tools and library prompts in four
 * passes: legacy renames, insertion of unseen built-in tools, removal of tiles with unknown
 * actions, and a refresh of titles and icons. Lookup tables from action code to built-in tile and
 * to library prompt are built once and shared by the later passes. The result carries the groups,
 * whether anything differed, and the built-in actions to store as seen.
 */
#include "DefaultActionMigration.h"

#include <QHash>
#include <QSet>

namespace quillmere::model {

using namespace Qt::Literals::StringLiterals;

namespace {

const QHash<QString, QString> &legacyActionRenames()
{
    static const QHash<QString, QString> renames{{u"polish"_s, u"emojify"_s}};
    return renames;
}

// Reports whether it wrote, so callers can fold every field change into one flag.
template <typename T> bool assignIfDifferent(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

DefaultActionMigration migrateDefaultActions(QList<TileGroup> groups, const std::optional<QStringList> &seenActions,
                                             const QList<TileGroup> &builtInGroups,
                                             const QList<LibraryCategory> &library)
{
    bool changed = false;

    for (TileGroup &group : groups) {
        for (AITile &tile : group.tiles) {
            // Tiles without an action are left alone by every pass.
            if (!tile.action)
                continue;
            const auto rename = legacyActionRenames().constFind(*tile.action);
            if (rename != legacyActionRenames().constEnd()) {
                tile.action = rename.value();
                changed = true;
            }
        }
    }

    QHash<QString, const AITile *> builtInByAction;
    QStringList builtInActions;
    for (const TileGroup &group : builtInGroups) {
        for (const AITile &tile : group.tiles) {
            // The first tile with a given action wins, which also keeps builtInActions free of
            // duplicates.
            if (tile.action && !builtInByAction.contains(*tile.action)) {
                builtInByAction.insert(*tile.action, &tile);
                builtInActions.append(*tile.action);
            }
        }
    }

    QHash<QString, const LibraryPrompt *> libraryByAction;
    for (const LibraryCategory &category : library) {
        for (const LibraryPrompt &prompt : category.prompts) {
            // Unlike the built-in map, a later library prompt with the same action replaces an
            // earlier one.
            if (prompt.action)
                libraryByAction.insert(*prompt.action, &prompt);
        }
    }

    // With no stored list every built-in action counts as seen, so nothing is inserted; with
    // ["proofread"] stored and built-ins proofread and concise, only concise is new.
    const QSet<QString> seen = seenActions ? QSet<QString>(seenActions->cbegin(), seenActions->cend())
                                           : QSet<QString>(builtInActions.cbegin(), builtInActions.cend());
    QSet<QString> newActions;
    for (const QString &action : builtInActions) {
        if (!seen.contains(action))
            newActions.insert(action);
    }

    if (!newActions.isEmpty()) {
        for (const TileGroup &builtInGroup : builtInGroups) {
            QList<const AITile *> newTiles;
            for (const AITile &tile : builtInGroup.tiles) {
                if (tile.action && newActions.contains(*tile.action))
                    newTiles.append(&tile);
            }
            if (newTiles.isEmpty())
                continue;
            // New tools go only into the first user group whose name equals the built-in group's
            // name; if the user has no such group, they are added nowhere.
            const auto userGroup = std::find_if(
                groups.begin(), groups.end(), [&](const TileGroup &group) { return group.name == builtInGroup.name; });
            if (userGroup == groups.end())
                continue;
            QSet<QString> present;
            for (const AITile &tile : userGroup->tiles) {
                if (tile.action)
                    present.insert(*tile.action);
            }
            for (const AITile *builtIn : newTiles) {
                if (present.contains(*builtIn->action))
                    continue;
                // The copy gets its own id and drops the per-tile action codes and source
                // language, keeping the built-in's other fields.
                AITile copy = *builtIn;
                copy.id = QUuid::createUuid();
                copy.actionCodes.reset();
                copy.sourceLanguage.reset();
                userGroup->tiles.append(copy);
                changed = true;
            }
        }
    }

    for (TileGroup &group : groups) {
        // Custom prompt tiles survive through their "custom_" prefix even though neither table
        // knows them.
        const qsizetype removed = group.tiles.removeIf([&](const AITile &tile) {
            return tile.action && !builtInByAction.contains(*tile.action) && !libraryByAction.contains(*tile.action) &&
                   !tile.action->startsWith("custom_"_L1);
        });
        changed = changed || removed > 0;
    }

    for (TileGroup &group : groups) {
        for (AITile &tile : group.tiles) {
            if (!tile.action)
                continue;
            if (const AITile *builtIn = builtInByAction.value(*tile.action)) {
                // The assignment comes first, so it still runs when changed is already true.
                changed = assignIfDifferent(tile.title, builtIn->title) || changed;
                changed = assignIfDifferent(tile.icon, builtIn->icon) || changed;
                changed = assignIfDifferent(tile.color, builtIn->color) || changed;
            } else if (const LibraryPrompt *prompt = libraryByAction.value(*tile.action)) {
                // Library tiles take the prompt's name and icon; their colour is kept.
                changed = assignIfDifferent(tile.title, prompt->name) || changed;
                changed = assignIfDifferent(tile.icon, prompt->icon) || changed;
            }
        }
    }

    return {std::move(groups), changed, builtInActions};
}

} // namespace quillmere::model
