pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// A soft shadow around a rounded rectangle the size of this item: rings that fade outwards, so
// that it draws the same with every scene graph backend (no shader effect).
Item {
    id: shadow

    property int radius
    // How far the shadow reaches beyond the edge.
    property int spread
    // Opacity right at the edge.
    property real strength: Theme.strength.shadow
    property color color: "black"

    readonly property int ringWidth: Theme.size.focusBorder

    Repeater {
        model: Math.floor(shadow.spread / shadow.ringWidth)

        Rectangle {
            required property int index

            readonly property int reach: (index + 1) * shadow.ringWidth
            // A Gaussian falloff, nearly gone at the far end.
            readonly property real fade: Math.exp(-4.5 * Math.pow(index * shadow.ringWidth / shadow.spread, 2))

            x: -reach
            y: -reach
            width: shadow.width + 2 * reach
            height: shadow.height + 2 * reach
            radius: shadow.radius + reach
            color: "transparent"
            border.width: shadow.ringWidth
            border.color: Theme.withAlpha(shadow.color, shadow.strength * fade)
        }
    }
}
