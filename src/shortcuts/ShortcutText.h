#pragma once

#include "platform/GlobalHotkeys.h"

#include <QString>

#include <variant>

namespace quillmere::shortcuts {

// A shortcut as the preferences and the settings write it: modifiers and a key joined by '+',
// "Super+W", "Ctrl+Alt+F5". Modifiers are Super (or Meta), Ctrl (or Control), Alt and Shift, in
// any order and any case; the key is a letter, a digit, F1 to F24 or Space. At least one of Super,
// Ctrl and Alt is needed: a chord of Shift and a letter would take that letter from every
// application.
//
// The chord, or why the text is none (English, for the log).
[[nodiscard]] std::variant<platform::Hotkey, QString> parseShortcut(const QString &text);

// The chord in the same form, modifiers in a fixed order: "Super+Ctrl+Alt+Shift+W".
[[nodiscard]] QString shortcutText(const platform::Hotkey &hotkey);

} // namespace quillmere::shortcuts
