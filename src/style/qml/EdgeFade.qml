pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// Content fades out at the bottom of its pane: a strip going from clear to the window's background.
Rectangle {
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: Theme.size.edgeFade
    gradient: Gradient {
        GradientStop {
            position: 0
            color: Theme.withAlpha(Theme.windowBackground, 0)
        }
        GradientStop {
            position: 1
            color: Theme.windowBackground
        }
    }
}
