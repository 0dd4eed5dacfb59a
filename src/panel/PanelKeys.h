#pragma once

#include "PanelState.h"

namespace quillmere::panel {

// The keys the panel itself answers while it has the keyboard; every other key goes to its views.
// insertKey is Ctrl+Return: Insert also where Return copies.
enum class PanelKey { returnKey, insertKey, escape, down, up, other };

// What the panel shows when a key arrives. "The field" is the tile pane's search-or-ask field.
struct PanelKeySituation {
    bool noTextNoticeShown = false;
    bool permissionNoticeShown = false;
    PanelState::Kind state = PanelState::Kind::Tiles;
    bool browsingLibrary = false;
    bool fieldFocused = false;
    bool fieldHasText = false;
    bool hasActiveTile = false;
    // Return copies the result instead of inserting it (a terminal pastes at its cursor).
    bool prefersCopy = false;
};

enum class PanelKeyEffect {
    none,
    hideNoTextNotice,
    hidePermissionNotice,
    closeLibraryBrowser,
    runActiveTile,
    confirmResult,
    copyResult,
    dismiss,
    moveSelectionDown,
    moveSelectionUp,
};

struct PanelKeyOutcome {
    PanelKeyEffect effect = PanelKeyEffect::none;
    // A consumed key goes no further; otherwise the focused view gets it.
    bool consumed = false;

    friend bool operator==(const PanelKeyOutcome &, const PanelKeyOutcome &) = default;
};

// What a key does in a situation: the first rule that matches, top to bottom.
[[nodiscard]] PanelKeyOutcome panelKeyOutcome(PanelKey key, const PanelKeySituation &situation);

} // namespace quillmere::panel
