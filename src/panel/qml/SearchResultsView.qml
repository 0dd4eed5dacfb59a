pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style
import Quillmere.Panel

// The search results with the highlighted one kept in view, or "No matches".
Item {
    id: view

    required property PanelSearchResults results
    required property int selectedIndex
    readonly property int highlighted: Math.min(selectedIndex, results.count - 1)

    signal hoveredRow(int index)
    signal activated(int index)

    RevealingListView {
        id: list

        anchors.fill: parent
        visible: view.results.count > 0
        model: view.results
        spacing: 2
        leftMargin: 10
        rightMargin: 10
        bottomMargin: 10
        currentIndex: view.highlighted
        Accessible.role: Accessible.List
        Accessible.name: qsTranslate("Quillmere", "Search results")

        delegate: SearchResultRow {
            required property int index
            required property var model

            width: ListView.view.width - list.leftMargin - list.rightMargin
            resultTitle: model.title
            iconSymbol: model.icon
            selected: index === view.highlighted
            onHoveringChanged: {
                if (hovering)
                    view.hoveredRow(index);
            }
            onClicked: view.activated(index)
        }
    }

    Column {
        id: noMatches

        visible: view.results.count === 0
        width: parent.width
        topPadding: 24
        bottomPadding: 24
        spacing: 6
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTranslate("Quillmere", "No matches") + ". " + qsTranslate("Quillmere", "Press Return to ask the AI")

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "magnifyingglass"
            size: 18
            color: Theme.secondaryText
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Quillmere", "No matches")
            font: Theme.callout
            color: Theme.secondaryText
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Quillmere", "Press Return to ask the AI")
            font: Theme.caption
            color: Theme.secondaryText
            opacity: 0.7
        }
    }
}
