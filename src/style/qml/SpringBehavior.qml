pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// A Behavior that moves a number with a spring, or under reduce motion with an ease-out of
// `reducedDuration` milliseconds (0: no animation). Use ExpandSpringBehavior or PanelSpringBehavior:
//     PanelSpringBehavior on height { reducedDuration: 180 }
Behavior {
    id: behavior

    required property real spring
    required property real damping
    property int reducedDuration: 0
    property real epsilon: Motion.fineEpsilon

    // A Behavior's animation cannot be swapped, so both run side by side and only one writes: the
    // spring stands still without a spring constant, and the ease-out writes to a spare property
    // unless motion is reduced.
    readonly property QtObject spare: QtObject {
        property real value
    }

    ParallelAnimation {
        SpringAnimation {
            spring: Theme.reduceMotion ? 0 : behavior.spring
            damping: behavior.damping
            epsilon: behavior.epsilon
        }
        EaseOutAnimation {
            target: Theme.reduceMotion ? null : behavior.spare
            property: Theme.reduceMotion ? "" : "value"
            duration: Theme.reduceMotion ? behavior.reducedDuration : 0
        }
    }
}
