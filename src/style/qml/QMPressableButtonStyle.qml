pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style
import QtQuick.Templates as T

// A button whose caller draws the label (contentItem: its own background, padding and fonts); the
// style adds the feedback. While pressed the label shrinks a little about its centre and dims
// (with the expand spring); under the pointer it dims less (ease-out); with keyboard focus a ring
// in the accent colour, a small gap out from the label, fades in (ease-out). The
// style owns the label's scale and opacity: a label that dims itself (disabled) does so inside.
//     QMPressableButtonStyle { cornerRadius: Theme.radius.row; text: label.text; contentItem: Label { id: label … } }
T.AbstractButton {
    id: control

    required property real cornerRadius
    // The pointer is over the button, and the button is enabled.
    readonly property bool hovering: hovered && enabled

    // How pressed and how hovered the label looks, from 0 to 1, animated.
    readonly property real pressAmount: pressAnimation.value
    readonly property real hoverAmount: hoverAnimation.value
    readonly property real labelScale: 1 - Theme.strength.pressedShrink * pressAmount
    // Pressed wins over hovering.
    readonly property real labelOpacity: 1 - Theme.strength.pressedDim * pressAmount - Theme.strength.hoverDim * hoverAmount * (1 - pressAmount)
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
        x: (control.contentItem?.x ?? 0) - Theme.size.focusRingGap
        y: (control.contentItem?.y ?? 0) - Theme.size.focusRingGap
        width: (control.contentItem?.width ?? control.width) + 2 * Theme.size.focusRingGap
        height: (control.contentItem?.height ?? control.height) + 2 * Theme.size.focusRingGap
        opacity: control.focusRingOpacity
        visible: opacity > 0

        Rectangle {
            anchors.fill: parent
            anchors.margins: -Theme.size.focusRing
            radius: control.cornerRadius + Theme.size.focusRingGap + Theme.size.focusRing
            color: "transparent"
            border.width: 2 * Theme.size.focusRing
            border.color: Theme.withAlpha(Theme.accent, Theme.strength.focusHalo)
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -Theme.size.focusRing / 2
            radius: control.cornerRadius + Theme.size.focusRingGap + Theme.size.focusRing / 2
            color: "transparent"
            border.width: Theme.size.focusRing
            border.color: Theme.accent
        }
    }
}
