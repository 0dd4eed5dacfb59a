#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere::style {

// The views name icons by symbol names ("checkmark.seal"); each known name maps to one SVG file of
// the bundled icon set (src/style/icons/, compiled in as resources under :/quillmere/icons/).

// The icon file of a known symbol name.
[[nodiscard]] std::optional<QString> symbolIconFile(QStringView name);

// The icon file to draw for a name: its own, else the neutral icon, with one warning per unknown
// name for the life of the process. Main thread only.
[[nodiscard]] QString symbolIconFileOrNeutral(QStringView name);

// Every known symbol name, in the table's (alphabetical) order.
[[nodiscard]] QStringList symbolNames();

} // namespace quillmere::style
