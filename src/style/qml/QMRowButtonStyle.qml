pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style
import QtQuick.Templates as T

// A row-shaped button whose caller draws the label (contentItem); the style puts it on a rounded
// background in the primary colour at 0.08 opacity while pressed, else 0.05 under the pointer, else
// 0.04 with keyboard focus, else clear, and outlines it inside its edge in the accent colour while it
// has keyboard focus. Every change eases out over 0.12 s.
T.AbstractButton {
    id: control

    required property real cornerRadius
    // The pointer is over the button, and the button is enabled.
    readonly property bool hovering: hovered && enabled
    readonly property real fillOpacity: fillAnimation.value
    readonly property real focusRingOpacity: focusAnimation.value

    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    QtObject {
        id: fillAnimation
        property real value: control.down ? 0.08 : control.hovering ? 0.05 : control.visualFocus ? 0.04 : 0
        Behavior on value {
            EaseOutAnimation {
                duration: 120
            }
        }
    }
    QtObject {
        id: focusAnimation
        property real value: control.visualFocus ? 1 : 0
        Behavior on value {
            EaseOutAnimation {
                duration: 120
            }
        }
    }

    background: Rectangle {
        radius: control.cornerRadius
        color: Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b, control.fillOpacity)

        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            radius: control.cornerRadius
            color: "transparent"
            border.width: 2
            border.color: Theme.accent
            opacity: control.focusRingOpacity
            visible: opacity > 0
        }
    }
}
