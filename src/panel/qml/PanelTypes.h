#pragma once

// The panel's C++ types as QML sees them. The view model and what comes with it only C++ makes;
// the views get them as properties. The views make their own library and search lists.

#include "panel/LibraryBrowserModel.h"
#include "panel/PanelSearchResults.h"
#include "panel/PanelTileModel.h"
#include "panel/PanelViewModel.h"
#include "panel/StreamedText.h"

#include <QtQml/qqml.h>

namespace quillmere::panel::qml {

struct PanelViewModelForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::panel::PanelViewModel)
    QML_NAMED_ELEMENT(PanelViewModel)
    QML_UNCREATABLE("The panel's controller makes one view model per opening.")
    // The phases' names for its phase: PanelViewModel.Suggestion.
    QML_EXTENDED_NAMESPACE(quillmere::panel::PanelState)
};

struct PanelTileModelForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::panel::PanelTileModel)
    QML_NAMED_ELEMENT(PanelTileModel)
    QML_UNCREATABLE("A view model's tiles come with it.")
};

struct StreamedTextForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::panel::StreamedText)
    QML_NAMED_ELEMENT(StreamedText)
    QML_UNCREATABLE("A view model's streamed text comes with it.")
};

struct LibraryBrowserModelForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::panel::LibraryBrowserModel)
    QML_NAMED_ELEMENT(LibraryBrowserModel)
};

struct PanelSearchResultsForeign {
    Q_GADGET
    QML_FOREIGN(quillmere::panel::PanelSearchResults)
    QML_NAMED_ELEMENT(PanelSearchResults)
};

} // namespace quillmere::panel::qml
