#pragma once

#include "platform/KeySynthesizer.h"
#include "platform/WindowManager.h"

#include <optional>

namespace quillmere::panel {

// The chords that copy and paste in one application; none where no chord is safe.
struct KeyChords {
    std::optional<platform::KeyChord> copy;
    std::optional<platform::KeyChord> paste;

    friend bool operator==(const KeyChords &, const KeyChords &) = default;
};

// What is known of the application the chords would go to.
struct ChordTarget {
    std::optional<platform::ApplicationWindow> window;
    // Its focused element says it is a terminal, whatever its window class.
    bool focusedIsTerminal = false;
};

// Terminals read Ctrl+C as "interrupt the running program", and in many of them Ctrl+Shift+C too
// when nothing is selected: no copy chord ever goes to one. Those with their own paste chord get
// it. Editors whose Ctrl+C and Ctrl+V are other commands (Emacs, Vim) get none. Other
// applications get the plain chords.
[[nodiscard]] KeyChords keyChordsFor(const ChordTarget &target);

} // namespace quillmere::panel
