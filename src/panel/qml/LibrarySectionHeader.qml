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
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    text: sectionTitle
    Accessible.name: sectionTitle
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: expanded

    background: Rectangle {
        radius: Theme.radius.row
        color: header.hovered ? Theme.hoverFill : "transparent"
    }

    contentItem: IconTitleRow {
        // A header stands a little taller than the entries under it.
        topPadding: Theme.spacing.medium
        bottomPadding: Theme.spacing.medium
        spacing: Theme.spacing.rowHorizontal
        symbol: header.iconSymbol
        symbolColor: header.sectionColor
        title: header.sectionTitle
        titleFont: Theme.weighted(Theme.body, Font.Medium)

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.right"
            size: Theme.size.chevron
            weight: Font.Bold
            color: Theme.tertiaryText
            rotation: header.expanded ? 90 : 0
            Behavior on rotation {
                ExpandSpringAnimation {}
            }
        }
    }
}
