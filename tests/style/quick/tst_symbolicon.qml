pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Quillmere.Style

// TestCase itself is never visible: what the tests show lives under this root.
Item {
    id: root
    width: 200
    height: 200

    TestCase {
        name: "SymbolIcon"
        when: windowShown

        Component {
            id: iconComponent
            Rectangle {
                property alias icon: icon
                width: 64
                height: 64
                color: "white"
                SymbolIcon {
                    id: icon
                    anchors.centerIn: parent
                    symbol: "checkmark.circle.fill"
                    size: 48
                    color: "#FF0000"
                }
            }
        }

        function test_tintedInItsColour() {
            const scene = createTemporaryObject(iconComponent, root)
            compare(scene.icon.implicitWidth, 48)
            waitForRendering(scene)
            // The filled circle, inside its left edge, in the tint.
            const pixel = grabImage(scene).pixel(16, 32)
            compare(pixel, Qt.rgba(1, 0, 0, 1))
            scene.icon.color = "#0000FF"
            waitForRendering(scene)
            compare(grabImage(scene).pixel(16, 32), Qt.rgba(0, 0, 1, 1))
        }

        function test_brandGradientRunsFromTopLeftToBottomRight() {
            const scene = createTemporaryObject(iconComponent, root)
            scene.icon.brandGradient = true
            waitForRendering(scene)
            const image = grabImage(scene)
            const topLeft = image.pixel(20, 20), bottomRight = image.pixel(44, 44)
            // Purple at the start, sky blue at the end.
            verify(topLeft.r > topLeft.g, "top left " + topLeft)
            verify(bottomRight.b > bottomRight.r && bottomRight.g > bottomRight.r, "bottom right " + bottomRight)
        }

        function test_unknownNameDrawsANeutralIcon() {
            ignoreWarning(new RegExp("no icon for the symbol name .*quite.unknown.symbol"))
            const scene = createTemporaryObject(iconComponent, root)
            scene.icon.symbol = "quite.unknown.symbol"
            waitForRendering(scene)
            const image = grabImage(scene)
            let tinted = 0
            for (let x = 8; x < 56; ++x)
                if (image.pixel(x, 32).g < 0.5)
                    tinted += 1
            verify(tinted > 0, "something is drawn")
        }
    }
}
