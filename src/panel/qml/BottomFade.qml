pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// The text fades out under the action bar: a strip going from clear to the panel's background.
Rectangle {
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    gradient: Gradient {
        GradientStop {
            position: 0
            color: Qt.rgba(Theme.windowBackground.r, Theme.windowBackground.g, Theme.windowBackground.b, 0)
        }
        GradientStop {
            position: 1
            color: Theme.windowBackground
        }
    }
}
