pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style
import QtQuick.Templates as T

// A button whose caller draws the label (contentItem: its own background, padding and fonts); the
// style adds the feedback. While pressed the label shrinks to 0.97 about its centre and dims to 0.85
// (with the expand spring); under the pointer it dims to 0.92 (ease-out 0.12 s); with keyboard
// focus a ring in the accent colour, 3 points out from the label, fades in (ease-out 0.12 s). The
// style owns the label's scale and opacity: a label that dims itself (disabled) does so inside.
//     QMPressableButtonStyle { cornerRadius: 10; text: label.text; contentItem: Label { id: label … } }
T.AbstractButton {
    id: control

    required property real cornerRadius
    // The pointer is over the button, and the button is enabled.
    readonly property bool hovering: hovered && enabled

    // How pressed and how hovered the label looks, from 0 to 1, animated.
    readonly property real pressAmount: pressAnimation.value
    readonly property real hoverAmount: hoverAnimation.value
    readonly property real labelScale: 1 - 0.03 * pressAmount
    // Pressed wins over hovering.
    readonly property real labelOpacity: 1 - 0.15 * pressAmount - 0.08 * hoverAmount * (1 - pressAmount)
    readonly property real focusRingOpacity: focusAnimation.value

    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    QtObject {
        id: pressAnimation
        property real value: control.down ? 1 : 0
        Behavior on value {
            ExpandSpringAnimation {}
        }
    }
    QtObject {
        id: hoverAnimation
        property real value: control.hovering ? 1 : 0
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

    Binding {
        target: control.contentItem
        property: "scale"
        value: control.labelScale
        when: control.contentItem !== null
    }
    Binding {
        target: control.contentItem
        property: "opacity"
        value: control.labelOpacity
        when: control.contentItem !== null
    }

    // Over the label and not scaled with it; each stroke centred on the ring's outline, as a
    // Rectangle's border lies inside its edge.
    Item {
        id: focusRing
        objectName: "focusRing"
        z: 1
        x: (control.contentItem?.x ?? 0) - 3
        y: (control.contentItem?.y ?? 0) - 3
        width: (control.contentItem?.width ?? control.width) + 6
        height: (control.contentItem?.height ?? control.height) + 6
        opacity: control.focusRingOpacity
        visible: opacity > 0

        Rectangle {
            anchors.fill: parent
            anchors.margins: -2.5
            radius: control.cornerRadius + 3 + 2.5
            color: "transparent"
            border.width: 5
            border.color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.35)
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -1.25
            radius: control.cornerRadius + 3 + 1.25
            color: "transparent"
            border.width: 2.5
            border.color: Theme.accent
        }
    }
}
