pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Quillmere.Style

// A library section's header: its symbol, title and a chevron that turns down while expanded.
T.AbstractButton {
    id: header

    required property string sectionTitle
    required property string iconSymbol
    required property color sectionColor
    required property bool expanded

    hoverEnabled: true
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight
    text: sectionTitle
    Accessible.name: sectionTitle
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: expanded

    background: Rectangle {
        radius: 8
        color: header.hovered ? Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b, 0.06) : "transparent"
    }

    contentItem: Row {
        id: content

        leftPadding: 10
        rightPadding: 10
        topPadding: 8
        bottomPadding: 8
        spacing: 10

        Item {
            width: 26
            height: label.height
            SymbolIcon {
                anchors.centerIn: parent
                symbol: header.iconSymbol
                size: 18
                weight: Font.Medium
                color: header.sectionColor
            }
        }
        Text {
            id: label
            width: header.width - 26 - 20 - 20 - chevron.width
            text: header.sectionTitle
            elide: Text.ElideRight
            font: Theme.weighted(Theme.body, Font.Medium)
            color: Theme.primaryText
        }
        SymbolIcon {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.right"
            size: 11
            weight: Font.Bold
            color: Theme.tertiaryText
            rotation: header.expanded ? 90 : 0
            Behavior on rotation {
                ExpandSpringAnimation {}
            }
        }
    }
}
