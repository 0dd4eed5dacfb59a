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

    contentItem: Rectangle {
        implicitWidth: label.implicitWidth + 2 * Theme.spacing.content + (icon.visible ? icon.width + row.spacing : 0)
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
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconSymbol !== ""
                symbol: button.iconSymbol
                size: Theme.size.buttonSymbol
                weight: Font.DemiBold
                color: button.prominent ? Theme.onAccent : Theme.primaryText
            }
            Text {
                id: label
                text: button.text
                font: Theme.weighted(Theme.body, Font.Medium)
                color: button.prominent ? Theme.onAccent : Theme.primaryText
            }
        }
    }
}
