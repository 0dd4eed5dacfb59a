pragma ComponentBehavior: Bound
import QtQuick

// The standard ease-out curve (fast start, gentle stop) over a duration in milliseconds.
NumberAnimation {
    duration: 120
    easing.type: Easing.BezierSpline
    easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
}
