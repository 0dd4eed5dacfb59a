#pragma once

#include "PanelSearch.h"

#include "model/AITile.h"

namespace quillmere::panel {

class PanelViewModel;

// Runs a prompt or tile chosen in the tile pane on the next turn of the event loop, so that the
// pane's own changes (field cleared, browser closed) are drawn before the panel changes state.
// Nothing runs when the view model is gone by then.
void runLater(PanelViewModel &viewModel, PanelSearchResult result);
void runTileLater(PanelViewModel &viewModel, model::AITile tile);

} // namespace quillmere::panel
