pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// The panel spring (response 0.34 s, damping fraction 0.9). Under reduce motion it does not
// animate: the value jumps to its end on the next frame.
SpringAnimation {
    spring: Theme.reduceMotion ? Springs.jumpSpring : Springs.panelSpring
    damping: Theme.reduceMotion ? Springs.jumpDamping : Springs.panelDamping
    // Small enough for scales and opacities; pixel values may take 0.25.
    epsilon: 0.001
}
