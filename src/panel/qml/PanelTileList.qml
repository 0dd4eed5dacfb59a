pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Panel

// What the panel shows until its views arrive: the tiles as a plain list, and beside them the
// answer as plain text.
Item {
    id: content

    required property PanelViewModel viewModel

    SystemPalette {
        id: colors
    }

    ListView {
        id: tiles

        x: 8
        y: 8
        width: Math.min(content.width, content.viewModel.tilesPaneWidth ?? content.width) - 16
        height: content.height - 16
        clip: true
        model: content.viewModel.panelTiles
        currentIndex: content.viewModel.panelTiles.activeRow

        delegate: Rectangle {
            id: row

            required property string title
            required property bool isActive
            required property var tile

            width: ListView.view.width
            height: 32
            radius: 8
            color: isActive ? colors.highlight : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: title
            Accessible.onPressAction: content.viewModel.runTile(tile)

            Text {
                x: 10
                width: parent.width - 20
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                elide: Text.ElideRight
                color: row.isActive ? colors.highlightedText : colors.windowText
            }

            MouseArea {
                anchors.fill: parent
                onClicked: content.viewModel.runTile(row.tile)
            }
        }
    }

    Text {
        x: tiles.x + tiles.width + 16
        y: 16
        width: content.width - x - 16
        height: content.height - 32
        visible: content.viewModel.suggestionPaneReady
        text: content.viewModel.resultText !== "" ? content.viewModel.resultText : content.viewModel.streamingText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        color: colors.windowText
    }
}
