pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style
import Quillmere.Panel

// The user's tiles; the active one is kept in view.
RevealingListView {
    id: list

    objectName: "tileList"
    required property PanelViewModel viewModel
    required property bool showsSuggestionPane

    model: viewModel.panelTiles
    spacing: 2
    leftMargin: 10
    rightMargin: 10
    bottomMargin: 10
    currentIndex: viewModel.panelTiles.activeRow
    Accessible.role: Accessible.List
    Accessible.name: qsTranslate("Quillmere", "Writing tools")

    delegate: TileRow {
        required property var tile
        required property var model
        required property bool isActive
        required property bool isFiring

        width: ListView.view.width - list.leftMargin - list.rightMargin
        tileTitle: model.title
        iconSymbol: model.icon
        tileColor: model.color
        active: isActive
        selected: list.showsSuggestionPane && isActive
        firing: isFiring
        onClicked: list.viewModel.runTile(tile)
    }
}
