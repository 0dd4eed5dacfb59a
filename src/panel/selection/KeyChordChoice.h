#pragma once

#include "platform/KeySynthesizer.h"
#include "platform/WindowManager.h"

#include <QString>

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

// Where Insert puts a result in the application the selection came from.
struct InsertRoute {
    enum class Kind {
        replacesSelection,      // pasted over the selection
        pastesAtTerminalCursor, // a terminal pastes at its cursor, not over its highlight
        leavesOnClipboard,      // nothing was selected, or no chord pastes there: the user pastes
    };
    Kind kind = Kind::replacesSelection;
    // How the user pastes there themselves, in the application's own words ("C-y" in Emacs); empty
    // when not known.
    QString pasteKeys;

    friend bool operator==(const InsertRoute &, const InsertRoute &) = default;
};

[[nodiscard]] InsertRoute insertRouteFor(const ChordTarget &target, bool selectionWasNonEmpty);

} // namespace quillmere::panel
