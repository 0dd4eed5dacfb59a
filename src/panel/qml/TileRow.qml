pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// One tile: its symbol in its colour and its title, on a rounded highlight while active,
// hovered, selected or just pressed.
QMRowButtonStyle {
    id: row

    required property string tileTitle
    required property string iconSymbol
    required property string tileColor
    property bool active: false
    property bool selected: false
    property bool firing: false
    readonly property bool strong: firing || selected

    cornerRadius: 8
    text: tileTitle
    Accessible.name: tileTitle
    Accessible.description: qsTranslate("Quillmere", "Applies this writing tool to your text.")
    Accessible.role: Accessible.Button
    Accessible.selectable: true
    Accessible.selected: selected

    background: Rectangle {
        radius: 8
        color: row.strong ? Theme.accent
                          : (row.active || row.hovering) ? Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b,
                                                                   Theme.increaseContrast ? 0.16 : 0.09)
                                                         : "transparent"
        Behavior on color {
            ColorAnimation {
                duration: 120
                easing.type: Easing.OutCubic
            }
        }
    }

    contentItem: Row {
        leftPadding: 10
        rightPadding: 10
        topPadding: 7
        bottomPadding: 7
        spacing: 10

        Item {
            width: 26
            height: label.height
            SymbolIcon {
                anchors.centerIn: parent
                symbol: row.iconSymbol
                size: 18
                weight: Font.Medium
                color: row.strong ? "white" : row.tileColor
            }
        }
        Text {
            id: label
            width: row.width - 26 - 10 - 20
            text: row.tileTitle
            elide: Text.ElideRight
            font: Theme.weighted(Theme.body, Font.Medium)
            color: row.strong ? "white" : Theme.primaryText
        }
    }
}
