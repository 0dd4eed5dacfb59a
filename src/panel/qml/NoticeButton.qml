pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// A capsule button of the notices, filled with the accent colour when prominent.
QMPressableButtonStyle {
    id: button

    property bool prominent: false
    property string iconSymbol

    cornerRadius: 14
    Accessible.name: text
    Accessible.role: Accessible.Button

    contentItem: Rectangle {
        implicitWidth: label.implicitWidth + 28 + (icon.visible ? icon.width + 6 : 0)
        implicitHeight: 28
        radius: 14
        color: button.prominent ? Theme.accent : Theme.controlBackground
        border.width: button.prominent ? 0 : 0.5
        border.color: Theme.separator

        Row {
            anchors.centerIn: parent
            spacing: 6
            SymbolIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconSymbol !== ""
                symbol: button.iconSymbol
                size: 12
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
