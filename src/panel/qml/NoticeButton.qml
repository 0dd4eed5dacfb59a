pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// A capsule button of the notices, filled with the accent colour when prominent.
QMPressableButtonStyle {
    id: button

    property bool prominent: false
    property string iconSymbol

    cornerRadius: Theme.size.buttonHeight / 2
    Accessible.name: text
    Accessible.role: Accessible.Button

    contentItem: Capsule {}

    // Its own component, so that the ids inside do not make the deferred contentItem immediate.
    component Capsule: Rectangle {
        implicitWidth: row.implicitWidth + 2 * Theme.spacing.content
        implicitHeight: Theme.size.buttonHeight
        radius: height / 2
        color: button.prominent ? Theme.accent : Theme.controlBackground
        border.width: button.prominent ? 0 : Theme.size.hairline
        border.color: Theme.separator

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.spacing.small
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconSymbol !== ""
                symbol: button.iconSymbol
                size: Theme.size.buttonSymbol
                weight: Font.DemiBold
                color: button.prominent ? Theme.onAccent : Theme.primaryText
            }
            Text {
                text: button.text
                font: Theme.weighted(Theme.body, Font.Medium)
                color: button.prominent ? Theme.onAccent : Theme.primaryText
            }
        }
    }
}
