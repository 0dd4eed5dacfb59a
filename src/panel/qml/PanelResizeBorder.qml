pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// Handles along the edges and corners of the item it fills, for resizing a frameless window with
// the window manager's help.
Item {
    id: border

    // How far the handles reach beyond the edge and into the item.
    property int outside
    property int inside

    signal resizeRequested(int edges)

    readonly property int thickness: outside + inside
    // A corner handle is longer than the edges are thick, so that a corner is easy to catch.
    readonly property int corner: 2 * thickness + Theme.spacing.xSmall

    component Handle: MouseArea {
        required property int edges

        onPressed: border.resizeRequested(edges)
    }

    // Edges
    Handle {
        edges: Qt.TopEdge
        x: border.corner - border.outside
        y: -border.outside
        width: border.width - 2 * (border.corner - border.outside)
        height: border.thickness
        cursorShape: Qt.SizeVerCursor
    }
    Handle {
        edges: Qt.BottomEdge
        x: border.corner - border.outside
        y: border.height - border.inside
        width: border.width - 2 * (border.corner - border.outside)
        height: border.thickness
        cursorShape: Qt.SizeVerCursor
    }
    Handle {
        edges: Qt.LeftEdge
        x: -border.outside
        y: border.corner - border.outside
        width: border.thickness
        height: border.height - 2 * (border.corner - border.outside)
        cursorShape: Qt.SizeHorCursor
    }
    Handle {
        edges: Qt.RightEdge
        x: border.width - border.inside
        y: border.corner - border.outside
        width: border.thickness
        height: border.height - 2 * (border.corner - border.outside)
        cursorShape: Qt.SizeHorCursor
    }
    // Corners
    Handle {
        edges: Qt.TopEdge | Qt.LeftEdge
        x: -border.outside
        y: -border.outside
        width: border.corner
        height: border.corner
        cursorShape: Qt.SizeFDiagCursor
    }
    Handle {
        edges: Qt.TopEdge | Qt.RightEdge
        x: border.width - border.corner + border.outside
        y: -border.outside
        width: border.corner
        height: border.corner
        cursorShape: Qt.SizeBDiagCursor
    }
    Handle {
        edges: Qt.BottomEdge | Qt.LeftEdge
        x: -border.outside
        y: border.height - border.corner + border.outside
        width: border.corner
        height: border.corner
        cursorShape: Qt.SizeBDiagCursor
    }
    Handle {
        edges: Qt.BottomEdge | Qt.RightEdge
        x: border.width - border.corner + border.outside
        y: border.height - border.corner + border.outside
        width: border.corner
        height: border.corner
        cursorShape: Qt.SizeFDiagCursor
    }
}
