pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style
import QtQuick.Templates as T

// A row-shaped button whose caller draws the label (contentItem); the style puts it on a rounded
// background in the primary colour at the button strengths (pressed, else under the pointer, else
// with keyboard focus, else clear), and outlines it inside its edge in the accent colour while it
// has keyboard focus. Every change eases out.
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
        property real value: control.down ? Theme.strength.buttonPressed
                                          : control.hovering ? Theme.strength.buttonHover
                                                             : control.visualFocus ? Theme.strength.buttonFocus : 0
        Behavior on value {
            EaseOutAnimation {}
        }
    }
    QtObject {
        id: focusAnimation
        property real value: control.visualFocus ? 1 : 0
        Behavior on value {
            EaseOutAnimation {}
        }
    }

    background: Rectangle {
        radius: control.cornerRadius
        color: Theme.withAlpha(Theme.primaryText, control.fillOpacity)

        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            radius: control.cornerRadius
            color: "transparent"
            border.width: Theme.size.focusBorder
            border.color: Theme.accent
            opacity: control.focusRingOpacity
            visible: opacity > 0
        }
    }
}
