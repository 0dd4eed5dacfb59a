pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Quillmere.Style

// One library entry, indented under its section: press it to run it; the button at its end adds
// it to My Selection or removes it.
Item {
    id: entry

    required property string entryName
    required property string iconSymbol
    required property color accentColor
    required property bool added

    signal fired
    signal toggleAdded

    implicitHeight: fireButton.implicitHeight

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.large
        radius: Theme.radius.row
        color: hover.hovered ? Theme.hoverFill : "transparent"
    }
    HoverHandler {
        id: hover
    }

    T.AbstractButton {
        id: fireButton

        x: Theme.spacing.large
        width: parent.width - x - Theme.spacing.medium - addButton.width
        implicitHeight: implicitContentHeight
        text: entry.entryName
        Accessible.name: entry.entryName
        Accessible.description: qsTranslate("Quillmere", "Applies this prompt to your text.")
        Accessible.role: Accessible.Button
        onClicked: entry.fired()

        contentItem: IconTitleRow {
            rightPadding: 0
            symbol: entry.iconSymbol
            symbolColor: entry.accentColor
            title: entry.entryName
        }
    }

    T.AbstractButton {
        id: addButton

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.size.symbolButton
        height: Theme.size.symbolButton
        text: entry.added ? qsTranslate("Quillmere", "Remove from My Selection") : qsTranslate("Quillmere", "Add to My Selection")
        Accessible.name: text
        Accessible.role: Accessible.Button
        hoverEnabled: true
        T.ToolTip.visible: hovered
        T.ToolTip.text: text
        onClicked: entry.toggleAdded()

        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                symbol: entry.added ? "minus.circle.fill" : "plus.circle"
                size: Theme.size.rowSymbol
                color: entry.added ? Theme.secondaryText : Theme.accent
            }
        }
    }
}
