#pragma once

// The panel's C++ types as QML sees them. Only C++ makes them; the views get them as properties.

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

} // namespace quillmere::panel::qml
