pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// SpringBehavior with the expand spring.
SpringBehavior {
    spring: Motion.expandSpring
    damping: Motion.expandDamping
}
