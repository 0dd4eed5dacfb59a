pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style
import Quillmere.Panel

// The user's tiles; the active one is kept in view.
QMListView {
    id: list

    objectName: "tileList"
    required property PanelViewModel viewModel
    required property bool showsSuggestionPane

    model: viewModel.panelTiles
    currentIndex: viewModel.panelTiles.activeRow
    Accessible.name: qsTranslate("Quillmere", "Writing tools")

    delegate: TileRow {
        required property int index
        required property var model
        required property bool isActive
        required property bool isFiring

        width: list.rowWidth
        tileTitle: model.title
        iconSymbol: model.icon
        tileColor: model.color
        active: isActive
        selected: list.showsSuggestionPane && isActive
        firing: isFiring
        onClicked: list.viewModel.runTileAt(index)
    }
}
