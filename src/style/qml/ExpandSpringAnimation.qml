pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// The expand spring (response 0.25 s, damping fraction 0.7). Under reduce motion it does not
// animate: the value jumps to its end on the next frame.
SpringAnimation {
    spring: Theme.reduceMotion ? Springs.jumpSpring : Springs.expandSpring
    damping: Theme.reduceMotion ? Springs.jumpDamping : Springs.expandDamping
    // Small enough for scales and opacities; pixel values may take 0.25.
    epsilon: 0.001
}
