pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// Three accent dots pulsing in turn while the first characters are awaited; still under reduce
// motion.
Item {
    id: indicator

    required property bool active
    required property string label

    width: dots.implicitWidth + 2 * Theme.spacing.section
    visible: opacity > 0
    opacity: active ? 1 : 0
    scale: active || Theme.reduceMotion ? 1 : 1 - Theme.strength.leaveShrink
    Accessible.role: Accessible.Indicator
    Accessible.name: label
    FadeBehavior on opacity {
        duration: Theme.duration.indicatorFade
    }
    Behavior on scale {
        EaseOutAnimation {
            duration: Theme.duration.indicatorFade
        }
    }

    Row {
        id: dots
        anchors.centerIn: parent
        spacing: Theme.spacing.medium
        Repeater {
            model: 3
            Rectangle {
                id: dot

                required property int index
                property real pulse: Theme.reduceMotion ? 1 : 0

                width: Theme.size.dot
                height: Theme.size.dot
                radius: width / 2
                color: Theme.accent
                opacity: Theme.strength.dotRestOpacity + (1 - Theme.strength.dotRestOpacity) * pulse
                scale: Theme.strength.dotRestScale + (1 - Theme.strength.dotRestScale) * pulse

                SequentialAnimation on pulse {
                    running: indicator.active && indicator.visible && !Theme.reduceMotion
                    loops: Animation.Infinite
                    PauseAnimation {
                        duration: Theme.duration.pulseStagger * dot.index
                    }
                    SequentialAnimation {
                        loops: Animation.Infinite
                        NumberAnimation {
                            from: 0
                            to: 1
                            duration: Theme.duration.pulse
                            easing.type: Easing.InOutQuad
                        }
                        NumberAnimation {
                            from: 1
                            to: 0
                            duration: Theme.duration.pulse
                            easing.type: Easing.InOutQuad
                        }
                    }
                }
            }
        }
    }
}
