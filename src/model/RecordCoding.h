#pragma once

#include "CustomPrompt.h"
#include "TileGroup.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace quillmere::model {

// Whole stored arrays: one bad element makes the whole array undecodable.
[[nodiscard]] QByteArray encodeTileGroups(const QList<TileGroup> &groups);
[[nodiscard]] std::optional<QList<TileGroup>> decodeTileGroups(const QByteArray &data);

[[nodiscard]] QByteArray encodeCustomPrompts(const QList<CustomPrompt> &prompts);
[[nodiscard]] std::optional<QList<CustomPrompt>> decodeCustomPrompts(const QByteArray &data);

} // namespace quillmere::model
