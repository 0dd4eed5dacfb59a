pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// SpringBehavior with the panel spring.
SpringBehavior {
    spring: Motion.panelSpring
    damping: Motion.panelDamping
}
