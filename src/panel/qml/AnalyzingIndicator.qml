pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// Three accent dots pulsing in turn while the first characters are awaited; still under reduce
// motion.
Item {
    id: indicator

    required property bool active
    required property string label

    width: 69 + 32
    visible: opacity > 0
    opacity: active ? 1 : 0
    scale: active || Theme.reduceMotion ? 1 : 0.92
    Accessible.role: Accessible.Indicator
    Accessible.name: label
    Behavior on opacity {
        EaseOutAnimation {
            duration: 200
        }
    }
    Behavior on scale {
        EaseOutAnimation {
            duration: 200
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 8
        Repeater {
            model: 3
            Rectangle {
                id: dot

                required property int index
                property real pulse: Theme.reduceMotion ? 1 : 0

                width: 12
                height: 12
                radius: 6
                color: Theme.accent
                opacity: 0.4 + 0.6 * pulse
                scale: 0.5 + 0.5 * pulse

                SequentialAnimation on pulse {
                    running: indicator.active && indicator.visible && !Theme.reduceMotion
                    loops: Animation.Infinite
                    PauseAnimation {
                        duration: 200 * dot.index
                    }
                    SequentialAnimation {
                        loops: Animation.Infinite
                        NumberAnimation {
                            from: 0
                            to: 1
                            duration: 600
                            easing.type: Easing.InOutQuad
                        }
                        NumberAnimation {
                            from: 1
                            to: 0
                            duration: 600
                            easing.type: Easing.InOutQuad
                        }
                    }
                }
            }
        }
    }
}
