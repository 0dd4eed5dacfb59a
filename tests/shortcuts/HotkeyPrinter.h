/*
 * Lets GoogleTest print a Hotkey as its shortcut text, such as Super+W.
 */
#pragma once

#include "platform/GlobalHotkeys.h"
#include "shortcuts/ShortcutText.h"

#include <ostream>

namespace quillmere::platform {
inline void PrintTo(const Hotkey &hotkey, std::ostream *os)
{
    *os << shortcuts::shortcutText(hotkey).toStdString();
}
} // namespace quillmere::platform
