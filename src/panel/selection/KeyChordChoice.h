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

// Terminals read Ctrl+C as "interrupt the running program" and Ctrl+V as a literal character:
// the ones with their own clipboard chords get those, and the ones without any (whose
// Ctrl+Shift+C still interrupts) get none. Other applications get the plain chords.
[[nodiscard]] KeyChords keyChordsFor(const std::optional<platform::ApplicationWindow> &window);

} // namespace quillmere::panel
