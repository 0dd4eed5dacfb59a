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

    QMListView {
        id: list

        anchors.fill: parent
        visible: view.results.count > 0
        model: view.results
        currentIndex: view.highlighted
        Accessible.name: qsTranslate("Quillmere", "Search results")

        delegate: SearchResultRow {
            required property int index
            required property var model

            width: list.rowWidth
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
        topPadding: Theme.spacing.section
        bottomPadding: Theme.spacing.section
        spacing: Theme.spacing.small
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTranslate("Quillmere", "No matches. Press Return to ask the AI")

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "magnifyingglass"
            size: Theme.size.rowSymbol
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
            opacity: Theme.strength.hint
        }
    }
}
