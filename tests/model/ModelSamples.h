#pragma once

#include "model/CustomPrompt.h"
#include "model/TileGroup.h"

#include <optional>

namespace quillmere::testing {

using namespace quillmere::model;

// Short builders for the records the tests arrange; every record gets a fresh id.
[[nodiscard]] AITile makeTile(const QString &title, const std::optional<QString> &action, qint64 sortOrder = 0,
                              bool enabled = true);
[[nodiscard]] TileGroup makeGroup(const QString &name, const QList<AITile> &tiles, qint64 sortOrder = 0);
[[nodiscard]] CustomPrompt makePrompt(const QString &name, const QString &text, bool added = false);

// A prompt-only tile as earlier versions made it for a custom prompt (no action).
[[nodiscard]] AITile makeLegacyPromptTile(const QString &title, const QString &prompt, const QString &icon);

// Titles of the tiles, in order, to compare lists at a glance.
[[nodiscard]] QStringList titlesOf(const QList<AITile> &tiles);
[[nodiscard]] QStringList titlesOf(const QList<TileGroup> &groups);

} // namespace quillmere::testing
