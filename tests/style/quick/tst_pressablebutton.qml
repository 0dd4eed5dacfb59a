pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Quillmere.Style
import Quillmere.Style.Testing

// TestCase itself is never visible: what the tests show lives under this root.
Item {
    id: root
    width: 300
    height: 200

    TestCase {
        name: "QMPressableButtonStyle"
        when: windowShown

        Component {
            id: buttonComponent
            QMPressableButtonStyle {
                x: 40
                y: 40
                cornerRadius: 10
                text: "Continue"
                contentItem: Rectangle {
                    implicitWidth: 120
                    implicitHeight: 40
                    color: "steelblue"
                }
            }
        }

        function init() {
            StyleFixture.reset()
            mouseMove(root, 290, 190) // the pointer away from every button
        }

        function near(actual, expected) {
            return Math.abs(actual - expected) < 0.002
        }

        function test_feedback_data() {
            return [
                { tag: "at rest", enabled: true, hover: false, press: "", scale: 1, opacity: 1 },
                { tag: "under the pointer", enabled: true, hover: true, press: "", scale: 1, opacity: 0.92 },
                { tag: "pressed with the mouse", enabled: true, hover: true, press: "mouse", scale: 0.97, opacity: 0.85 },
                { tag: "pressed with the keyboard", enabled: true, hover: false, press: "key", scale: 0.97, opacity: 0.85 },
                { tag: "disabled under the pointer", enabled: false, hover: true, press: "", scale: 1, opacity: 1 },
            ]
        }

        function test_feedback(data) {
            const button = createTemporaryObject(buttonComponent, root, { enabled: data.enabled })
            if (data.hover)
                mouseMove(button, 10, 10)
            if (data.press === "mouse")
                mousePress(button, 10, 10)
            if (data.press === "key") {
                button.forceActiveFocus(Qt.TabFocusReason)
                keyPress(Qt.Key_Space)
            }
            compare(button.hovering, data.hover && data.enabled)
            tryVerify(() => near(button.contentItem.opacity, data.opacity) && near(button.contentItem.scale, data.scale),
                      2000, "opacity " + button.contentItem.opacity + ", scale " + button.contentItem.scale)
            if (data.press === "mouse")
                mouseRelease(button, 10, 10)
            if (data.press === "key")
                keyRelease(Qt.Key_Space)
            tryVerify(() => near(button.contentItem.scale, 1))
        }

        function test_pressSpringsWithMotionAndJumpsWithout() {
            const button = createTemporaryObject(buttonComponent, root)
            const label = button.contentItem
            let smallest = 1
            const track = () => { smallest = Math.min(smallest, label.scale) }
            label.scaleChanged.connect(track)

            // The spring overshoots on its way in.
            mousePress(button, 10, 10)
            tryVerify(() => near(label.scale, 0.97) && smallest < 0.9695, 2000, "smallest scale " + smallest)
            mouseRelease(button, 10, 10)
            tryVerify(() => label.scale === 1)

            StyleFixture.desktopReducesMotion = true
            smallest = 1
            mousePress(button, 10, 10)
            tryCompare(label, "scale", 0.97)
            compare(smallest, 0.97)
            mouseRelease(button, 10, 10)
            tryCompare(label, "scale", 1)
            label.scaleChanged.disconnect(track)
        }

        function test_focusRingOnlyWithKeyboardFocus() {
            const button = createTemporaryObject(buttonComponent, root)
            const ring = findChild(button, "focusRing")
            mouseClick(button, 10, 10)
            verify(button.activeFocus && !button.visualFocus)
            tryCompare(ring, "visible", false)

            root.forceActiveFocus()
            button.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(ring, "opacity", 1)
            // 3 points outside the label on every side.
            const label = button.contentItem
            compare(ring.x, label.x - 3)
            compare(ring.y, label.y - 3)
            compare(ring.width, label.width + 6)
            compare(ring.height, label.height + 6)
            // Not scaled with the pressed label.
            keyPress(Qt.Key_Space)
            tryVerify(() => near(label.scale, 0.97))
            compare(ring.scale, 1)
            keyRelease(Qt.Key_Space)
        }
    }
}
