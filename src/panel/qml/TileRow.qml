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

    cornerRadius: Theme.radius.row
    text: tileTitle
    Accessible.name: tileTitle
    Accessible.description: qsTranslate("Quillmere", "Applies this writing tool to your text.")
    Accessible.role: Accessible.Button
    Accessible.selectable: true
    Accessible.selected: selected

    background: Rectangle {
        radius: Theme.radius.row
        color: row.strong ? Theme.accent : (row.active || row.hovering) ? Theme.hoverFill : "transparent"
        Behavior on color {
            ColorAnimation {
                duration: Theme.duration.stateChange
                easing.type: Easing.OutCubic
            }
        }
    }

    contentItem: IconTitleRow {
        spacing: Theme.spacing.rowHorizontal
        symbol: row.iconSymbol
        symbolColor: row.strong ? Theme.onAccent : row.tileColor
        title: row.tileTitle
        titleFont: Theme.weighted(Theme.body, Font.Medium)
        titleColor: row.strong ? Theme.onAccent : Theme.primaryText
    }
}
