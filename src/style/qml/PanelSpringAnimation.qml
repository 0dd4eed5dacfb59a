pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// The panel spring (response 0.34 s, damping fraction 0.9). Under reduce motion it does not
// animate: the value jumps to its end on the next frame.
SpringAnimation {
    spring: Theme.reduceMotion ? Motion.jumpSpring : Motion.panelSpring
    damping: Theme.reduceMotion ? Motion.jumpDamping : Motion.panelDamping
    // Pixel values may take Motion.pixelEpsilon.
    epsilon: Motion.fineEpsilon
}
