pragma ComponentBehavior: Bound
import QtQuick

// The panel spring (response 0.34 s, damping fraction 0.9). Under reduce motion it does not animate:
// the value jumps to its end.
SpringAnimation {
    spring: Theme.reduceMotion ? 0 : Springs.panelSpring
    damping: Springs.panelDamping
    // Small enough for scales and opacities; pixel values may take 0.25.
    epsilon: 0.001
}
