pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// The application's window. It is made once and only shown and hidden afterwards (by C++, which
// also keeps its frame).
Window {
    id: window

    title: "Quillmere"
    width: 900
    height: 660
    minimumWidth: 640
    minimumHeight: 480
    color: Theme.windowBackground

    PlaceholderPage {
        anchors.fill: parent
    }
}
