pragma ComponentBehavior: Bound
import QtQuick

// The expand spring (response 0.25 s, damping fraction 0.7). Under reduce motion it does not animate:
// the value jumps to its end.
SpringAnimation {
    spring: Theme.reduceMotion ? 0 : Springs.expandSpring
    damping: Springs.expandDamping
    // Small enough for scales and opacities; pixel values may take 0.25.
    epsilon: 0.001
}
