pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// For opacities that come and go with the panel spring: under reduce motion they still fade (a
// short spring without overshoot) rather than jump, since a fade is not motion.
SpringAnimation {
    spring: Theme.reduceMotion ? Motion.reducedFadeSpring : Motion.panelSpring
    damping: Theme.reduceMotion ? Motion.reducedFadeDamping : Motion.panelDamping
    epsilon: Motion.fineEpsilon
}
