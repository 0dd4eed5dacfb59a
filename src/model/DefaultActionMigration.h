#pragma once

#include "LibraryCatalogue.h"
#include "TileGroup.h"

#include <QStringList>

#include <optional>

namespace quillmere::model {

struct DefaultActionMigration {
    QList<TileGroup> groups;
    bool changed = false;
    // Every built-in action, to be remembered as seen.
    QStringList seenDefaultActions;
};

// Brings stored tiles in line with the built-in tools of this version: renames legacy action
// codes, adds built-in tools the user has never seen, drops tiles whose action is no longer
// known, and refreshes the titles and icons of built-in and library tiles.
// `seenActions` is what was stored as seen (absent on installations that never stored it).
[[nodiscard]] DefaultActionMigration migrateDefaultActions(QList<TileGroup> groups,
                                                           const std::optional<QStringList> &seenActions,
                                                           const QList<TileGroup> &builtInGroups,
                                                           const QList<LibraryCategory> &library);

} // namespace quillmere::model
