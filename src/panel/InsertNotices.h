#pragma once

#include "panel/selection/KeyChordChoice.h"
#include "panel/selection/SelectionReplacement.h"

#include <QString>

namespace quillmere::panel {

// What the panel says beside Insert where Insert does not simply replace the selection; empty
// where it does.
[[nodiscard]] QString insertHint(const InsertRoute &route);

// What the user is told once the panel has closed, where the result did not land in the
// application: it waits on the clipboard. Empty when there is nothing to tell.
[[nodiscard]] QString insertOutcomeNotice(const InsertRoute &route, SelectionReplacement::Outcome outcome);

} // namespace quillmere::panel
