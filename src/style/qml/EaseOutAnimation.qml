pragma ComponentBehavior: Bound
import QtQuick
import Quillmere.Style

// The ease-out curve of the motion table (fast start, gentle stop), by default over its duration.
NumberAnimation {
    duration: Motion.easeOutDuration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: Motion.easeOutCurve
}
