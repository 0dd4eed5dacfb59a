pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// The expand spring (response 0.25 s, damping fraction 0.7). Under reduce motion it does not
// animate: the value jumps to its end on the next frame.
SpringAnimation {
    spring: Theme.reduceMotion ? Motion.jumpSpring : Motion.expandSpring
    damping: Theme.reduceMotion ? Motion.jumpDamping : Motion.expandDamping
    // Pixel values may take Motion.pixelEpsilon.
    epsilon: Motion.fineEpsilon
}
