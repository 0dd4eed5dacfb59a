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
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight
    text: resultTitle
    Accessible.name: resultTitle
    Accessible.description: qsTranslate("Quillmere", "Applies this prompt to your text.")
    Accessible.role: Accessible.Button
    Accessible.selectable: true
    Accessible.selected: selected

    background: Rectangle {
        radius: 8
        color: row.selected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, Theme.increaseContrast ? 0.34 : 0.22)
                            : row.hovering ? Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b,
                                                     Theme.increaseContrast ? 0.16 : 0.10)
                                           : "transparent"
        Behavior on color {
            ColorAnimation {
                duration: 120
                easing.type: Easing.OutCubic
            }
        }
    }

    contentItem: Row {
        id: content

        leftPadding: 10
        rightPadding: 10
        topPadding: 7
        bottomPadding: 7
        spacing: 8
        scale: row.down ? 0.96 : 1
        Behavior on scale {
            EaseOutAnimation {
                duration: 120
            }
        }

        Item {
            width: 26
            height: label.height
            SymbolIcon {
                anchors.centerIn: parent
                symbol: row.iconSymbol
                size: 18
                weight: Font.Medium
                color: Theme.accent
                transform: Scale {
                    origin.x: 9
                    origin.y: 9
                    xScale: row.hovering || row.selected ? 1.08 : 1
                    yScale: row.hovering || row.selected ? 1.07 : 1
                }
            }
        }
        Text {
            id: label
            width: row.width - 26 - 8 - 20
            text: row.resultTitle
            elide: Text.ElideRight
            font: Theme.body
            color: Theme.primaryText
        }
    }
}
