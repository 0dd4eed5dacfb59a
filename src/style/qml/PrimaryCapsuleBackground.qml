pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style
import QtQuick.Templates as T

// The primary buttons' look: the label (contentItem, with its padding) in white on a capsule of
// the accent colour. Controls inside take the white from the palette; a Text or SymbolIcon binds
// its colour to `foreground`.
T.Control {
    id: capsule

    readonly property color foreground: Theme.onAccent

    padding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    palette.windowText: foreground
    palette.buttonText: foreground
    palette.text: foreground

    background: Rectangle {
        radius: height / 2
        color: Theme.accent
    }
}
