pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Quillmere.Style
import Quillmere.Style.Testing

// TestCase itself is never visible: what the tests show lives under this root.
Item {
    id: root
    width: 340
    height: 240

    TestCase {
        name: "QMAmbientMesh"
        when: windowShown

        Component {
            id: sceneComponent
            Rectangle {
                property alias mesh: mesh
                width: 320
                height: 240
                color: "black"
                QMAmbientMesh {
                    id: mesh
                    anchors.fill: parent
                    intensity: 1
                }
            }
        }

        function init() {
            StyleFixture.reset()
        }

        // Seconds since 1 January 2001, as the mesh counts them.
        function meshTimeNow() {
            return (Date.now() - Date.UTC(2001, 0, 1)) / 1000
        }

        function test_movesWithTheClock() {
            const scene = createTemporaryObject(sceneComponent, root)
            tryVerify(() => Math.abs(scene.mesh.time - meshTimeNow()) < 5, 2000, "time " + scene.mesh.time)
            const first = scene.mesh.time
            tryVerify(() => scene.mesh.time > first, 2000)
            const centre = grabImage(scene).pixel(160, 120)
            verify(centre.r + centre.g + centre.b > 0.5, "the mesh shows over black: " + centre)
        }

        function test_standsStillAtTimeZeroUnderReduceMotion() {
            StyleFixture.desktopReducesMotion = true
            const scene = createTemporaryObject(sceneComponent, root)
            waitForRendering(scene)
            compare(scene.mesh.time, 0)
            const before = grabImage(scene)
            // Other things animating keep frames coming; the mesh does not move with them.
            const spinner = createTemporaryQmlObject("import QtQuick; Rectangle { x: 330; width: 4; height: 4; RotationAnimation on rotation { from: 0; to: 360; loops: Animation.Infinite; duration: 500 } }", root)
            let frames = 0
            const countFrame = () => { frames += 1 }
            root.Window.window.frameSwapped.connect(countFrame)
            tryVerify(() => frames >= 5, 3000)
            root.Window.window.frameSwapped.disconnect(countFrame)
            spinner.destroy()
            compare(scene.mesh.time, 0)
            verify(before.equals(grabImage(scene)))
            verify(before.pixel(160, 120).r > 0.1)
        }

        function test_drawsNothingUnderReduceTransparency() {
            StyleFixture.desktopReducesTransparency = true
            const scene = createTemporaryObject(sceneComponent, root)
            waitForRendering(scene)
            const image = grabImage(scene)
            for (const [x, y] of [[5, 5], [160, 120], [300, 220]])
                compare(image.pixel(x, y), Qt.rgba(0, 0, 0, 1))
        }

        function test_intensityIsItsOpacity() {
            StyleFixture.desktopReducesMotion = true // the same mesh in both pictures
            const scene = createTemporaryObject(sceneComponent, root)
            waitForRendering(scene)
            const full = grabImage(scene).pixel(160, 120)
            scene.mesh.intensity = 0.13
            waitForRendering(scene)
            const faint = grabImage(scene).pixel(160, 120)
            fuzzyCompare(faint.r, full.r * 0.13, 0.02)
            fuzzyCompare(faint.b, full.b * 0.13, 0.02)
        }

        function test_takesNoInput() {
            const scene = createTemporaryObject(sceneComponent, root)
            const underneath = createTemporaryQmlObject("import QtQuick; MouseArea { z: -1; width: 320; height: 240; property int clicks: 0; onClicked: clicks += 1 }", scene)
            mouseClick(scene, 100, 100)
            compare(underneath.clicks, 1)
        }
    }
}
