#pragma once

#include "TileGroup.h"

namespace quillmere::model {

// The built-in group "Essentials" with its twelve tools, built once per process with fresh ids.
[[nodiscard]] const QList<TileGroup> &defaultTileGroups();

// A fresh build of the same set (new ids, names localised now); defaultTileGroups() caches one.
[[nodiscard]] QList<TileGroup> buildDefaultTileGroups();

} // namespace quillmere::model
