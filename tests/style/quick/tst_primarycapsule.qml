pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Quillmere.Style
import Quillmere.Style.Testing

// TestCase itself is never visible: what the tests show lives under this root.
Item {
    id: root
    width: 200
    height: 200

    TestCase {
        name: "PrimaryCapsuleBackground"
        when: windowShown

        Component {
            id: capsuleComponent
            PrimaryCapsuleBackground {
                contentItem: Label {
                    text: "Continue"
                    padding: 12
                }
            }
        }

        function init() {
            StyleFixture.reset()
        }

        function test_whiteLabelOnAnAccentCapsule() {
            for (const scheme of ["light", "dark"]) {
                StyleFixture.desktopColorScheme = scheme
                const capsule = createTemporaryObject(capsuleComponent, root)
                compare(capsule.contentItem.color, Qt.color("white"), scheme)
                compare(capsule.background.color, Theme.accent, scheme)
                compare(capsule.background.radius, capsule.height / 2, scheme)
                compare(capsule.width, capsule.contentItem.implicitWidth)
            }
        }
    }
}
