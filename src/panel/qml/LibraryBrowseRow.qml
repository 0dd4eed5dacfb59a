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
        anchors.leftMargin: 12
        radius: 8
        color: hover.hovered ? Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b, 0.09) : "transparent"
    }
    HoverHandler {
        id: hover
    }

    T.AbstractButton {
        id: fireButton

        x: 12
        width: parent.width - 12 - 8 - addButton.width
        implicitHeight: content.implicitHeight
        text: entry.entryName
        Accessible.name: entry.entryName
        Accessible.description: qsTranslate("Quillmere", "Applies this prompt to your text.")
        Accessible.role: Accessible.Button
        onClicked: entry.fired()

        contentItem: Row {
            id: content
            leftPadding: 10
            topPadding: 7
            bottomPadding: 7
            spacing: 8

            Item {
                width: 26
                height: label.height
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: entry.iconSymbol
                    size: 18
                    weight: Font.Medium
                    color: entry.accentColor
                }
            }
            Text {
                id: label
                width: fireButton.width - 26 - 8 - 10
                text: entry.entryName
                elide: Text.ElideRight
                font: Theme.body
                color: Theme.primaryText
            }
        }
    }

    T.AbstractButton {
        id: addButton

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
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
                size: 18
                color: entry.added ? Theme.secondaryText : Theme.accent
            }
        }
    }
}
