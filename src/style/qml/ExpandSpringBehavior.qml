pragma ComponentBehavior: Bound
import QtQuick

// SpringBehavior with the expand spring.
SpringBehavior {
    spring: Springs.expandSpring
    damping: Springs.expandDamping
}
