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
        name: "QMRowButtonStyle"
        when: windowShown

        Component {
            id: rowComponent
            QMRowButtonStyle {
                x: 20
                y: 20
                width: 240
                cornerRadius: 6
                text: "My prompt"
                contentItem: Item {
                    implicitWidth: 200
                    implicitHeight: 36
                }
            }
        }

        function init() {
            StyleFixture.reset()
            mouseMove(root, 290, 190)
        }

        function test_fill_data() {
            // Pressed outranks hover, which outranks focus.
            return [
                { tag: "at rest", hover: false, focus: false, press: false, fill: 0 },
                { tag: "focused", hover: false, focus: true, press: false, fill: 0.04 },
                { tag: "hovered", hover: true, focus: false, press: false, fill: 0.05 },
                { tag: "hovered with focus", hover: true, focus: true, press: false, fill: 0.05 },
                { tag: "pressed", hover: true, focus: true, press: true, fill: 0.08 },
            ]
        }

        function test_fill(data) {
            const row = createTemporaryObject(rowComponent, root)
            if (data.focus)
                row.forceActiveFocus(Qt.TabFocusReason)
            if (data.hover)
                mouseMove(row, 10, 10)
            if (data.press)
                mousePress(row, 10, 10)
            tryVerify(() => Math.abs(row.fillOpacity - data.fill) < 0.0005, 1000, "fill " + row.fillOpacity)
            // In the primary colour.
            fuzzyCompare(row.background.color.a, data.fill, 0.002)
            fuzzyCompare(row.background.color.r, Theme.primaryText.r, 0.002)
            if (data.press)
                mouseRelease(row, 10, 10)
        }

        function test_focusRingLiesInsideTheRowsEdge() {
            const row = createTemporaryObject(rowComponent, root)
            const ring = findChild(row, "focusRing")
            compare(ring.visible, false)
            row.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(ring, "opacity", 1)
            const inRow = ring.mapToItem(row, 0, 0)
            compare(inRow.x, 0)
            compare(inRow.y, 0)
            compare(ring.width, row.width)
            compare(ring.height, row.height)
            compare(ring.border.width, 2)
            compare(ring.radius, 6)
            compare(ring.border.color, Theme.accent)
        }

        function test_followsTheDarkAppearance() {
            const row = createTemporaryObject(rowComponent, root)
            mouseMove(row, 10, 10)
            tryVerify(() => row.fillOpacity > 0.049)
            verify(row.background.color.r < 0.1) // dark fill on a light theme
            StyleFixture.desktopColorScheme = "dark"
            verify(row.background.color.r > 0.9) // light fill on a dark theme
        }
    }
}
