pragma ComponentBehavior: Bound
import QtQuick

// SpringBehavior with the panel spring.
SpringBehavior {
    spring: Springs.panelSpring
    damping: Springs.panelDamping
}
