pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// An opacity coming and going on the ease-out curve over `duration` milliseconds. A fade is not
// motion: it stays under reduce motion. Pair it with `visible: opacity > 0`, so that a view faded
// out takes no input and no place in the accessibility tree:
//     visible: opacity > 0
//     opacity: shown ? 1 : 0
//     FadeBehavior on opacity {}
Behavior {
    id: fade

    property int duration: Theme.duration.crossfade

    EaseOutAnimation {
        duration: fade.duration
    }
}
