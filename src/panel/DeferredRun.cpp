/*
 * Queues a chosen prompt or tile on the view model's event loop, with the view model as the
 * context object of the queued call.
 */
#include "DeferredRun.h"

#include "PanelViewModel.h"

#include <QMetaObject>

namespace quillmere::panel {

void runLater(PanelViewModel &viewModel, PanelSearchResult result)
{
    QMetaObject::invokeMethod(
        &viewModel,
        [&viewModel, result = std::move(result)] {
            // A custom prompt is run by its id, so the view model looks it up at run time; any
            // other result is run as a library prompt.
            if (const auto *custom = std::get_if<model::CustomPrompt>(&result.prompt))
                viewModel.runCustomPromptWithId(custom->id);
            else
                viewModel.runLibraryPrompt(std::get<model::LibraryPrompt>(result.prompt));
        },
        Qt::QueuedConnection);
}

void runTileLater(PanelViewModel &viewModel, model::AITile tile)
{
    // The tile is moved into the call, so a later change to the caller's tile has no effect on
    // what runs.
    QMetaObject::invokeMethod(
        &viewModel, [&viewModel, tile = std::move(tile)] { viewModel.runTile(tile); }, Qt::QueuedConnection);
}

} // namespace quillmere::panel
