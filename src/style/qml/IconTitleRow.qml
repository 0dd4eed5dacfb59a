pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// What a list row shows: a symbol centred in a column of fixed width, so that titles line up
// whatever the symbol, and a title that elides. Items declared inside follow the title at the end
// of the row (a chevron, say); the title leaves them their room.
Row {
    id: row

    required property string symbol
    required property string title
    property color symbolColor: Theme.accent
    property int symbolWeight: Font.Medium
    property font titleFont: Theme.body
    property color titleColor: Theme.primaryText
    // The symbol drawn larger about its centre, across and up (a highlighted row's, say).
    property real symbolXScale: 1
    property real symbolYScale: 1
    // The room the items after the title take.
    readonly property real trailingWidth: {
        let width = 0;
        for (let i = 2; i < children.length; ++i)
            width += children[i].width + spacing;
        return width;
    }

    leftPadding: Theme.spacing.rowHorizontal
    rightPadding: Theme.spacing.rowHorizontal
    topPadding: Theme.spacing.rowVertical
    bottomPadding: Theme.spacing.rowVertical
    spacing: Theme.spacing.medium

    Item {
        width: Theme.size.symbolColumn
        height: label.height
        SymbolIcon {
            id: icon
            anchors.centerIn: parent
            symbol: row.symbol
            size: Theme.size.rowSymbol
            weight: row.symbolWeight
            color: row.symbolColor
            transform: Scale {
                origin.x: icon.width / 2
                origin.y: icon.height / 2
                xScale: row.symbolXScale
                yScale: row.symbolYScale
            }
        }
    }
    Text {
        id: label
        width: row.width - row.leftPadding - row.rightPadding - Theme.size.symbolColumn - row.spacing - row.trailingWidth
        text: row.title
        elide: Text.ElideRight
        font: row.titleFont
        color: row.titleColor
    }
}
