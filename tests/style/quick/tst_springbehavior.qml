pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Quillmere.Style
import Quillmere.Style.Testing

// TestCase itself is never visible: what the tests show lives under this root.
Item {
    id: root
    width: 200
    height: 200

    TestCase {
        id: testCase
        name: "SpringBehavior"
        when: windowShown

        Component {
            id: subjectComponent
            QtObject {
                property real value: 0
                property real largest: 0
                property int changes: 0
                onValueChanged: {
                    largest = Math.max(largest, value)
                    changes += 1
                }
                PanelSpringBehavior on value {
                    reducedDuration: testCase.reducedDuration
                }
            }
        }
        property int reducedDuration: 180

        function init() {
            StyleFixture.reset()
        }

        function test_springsWithMotion() {
            const subject = createTemporaryObject(subjectComponent, root)
            subject.value = 100
            verify(subject.value < 100)
            // The panel spring overshoots a little before it settles.
            tryVerify(() => subject.value === 100 && subject.largest > 100.05, 3000, "largest " + subject.largest)
        }

        function test_easesOutUnderReduceMotion() {
            StyleFixture.desktopReducesMotion = true
            reducedDuration = 180
            const subject = createTemporaryObject(subjectComponent, root)
            subject.value = 100
            verify(subject.value < 100)
            tryCompare(subject, "value", 100, 3000)
            compare(subject.largest, 100) // an ease-out never passes its end
            verify(subject.changes > 2)
        }

        function test_jumpsUnderReduceMotionWithoutADuration() {
            StyleFixture.desktopReducesMotion = true
            reducedDuration = 0
            const subject = createTemporaryObject(subjectComponent, root)
            subject.value = 100
            tryCompare(subject, "value", 100)
            compare(subject.changes, 1)
        }
    }
}
