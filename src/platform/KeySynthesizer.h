#pragma once

namespace quillmere::platform {

// A copy or paste shortcut sent to the focused application as if typed.
enum class KeyChord {
    copy,          // Ctrl+C (Command-C on a Mac)
    paste,         // Ctrl+V
    terminalPaste, // Ctrl+Shift+V: terminals keep Ctrl+V for typing the next key literally
};

class KeySynthesizer {
public:
    virtual ~KeySynthesizer() = default;

    // Some modifier key (Shift, Control, Alt, Super…) is held down right now.
    [[nodiscard]] virtual bool modifiersHeld() const = 0;
    // Presses and releases the chord; false when the desktop would not take the events.
    virtual bool post(KeyChord chord) = 0;
};

} // namespace quillmere::platform
