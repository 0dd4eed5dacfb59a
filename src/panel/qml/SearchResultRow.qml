pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Quillmere.Style

// One search result: its symbol (a little larger while highlighted) and its title, on an accent
// highlight while selected.
T.AbstractButton {
    id: row

    required property string resultTitle
    required property string iconSymbol
    property bool selected: false
    readonly property bool hovering: hovered && enabled

    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    text: resultTitle
    Accessible.name: resultTitle
    Accessible.description: qsTranslate("Quillmere", "Applies this prompt to your text.")
    Accessible.role: Accessible.Button
    Accessible.selectable: true
    Accessible.selected: selected

    background: Rectangle {
        radius: Theme.radius.row
        color: row.selected ? Theme.selectedFill : row.hovering ? Theme.hoverFill : "transparent"
        Behavior on color {
            ColorAnimation {
                duration: Theme.duration.stateChange
                easing.type: Easing.OutCubic
            }
        }
    }

    contentItem: IconTitleRow {
        symbol: row.iconSymbol
        title: row.resultTitle
        // Pressed, the row gives a little; highlighted, its symbol grows a little.
        scale: row.down ? 1 - Theme.strength.rowPressedShrink : 1
        symbolXScale: row.hovering || row.selected ? 1 + Theme.strength.symbolGrowthX : 1
        symbolYScale: row.hovering || row.selected ? 1 + Theme.strength.symbolGrowthY : 1
        Behavior on scale {
            EaseOutAnimation {}
        }
    }
}
