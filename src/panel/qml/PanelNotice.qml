pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// A notice that takes the whole pane: a large symbol, its texts and its buttons, centred.
Item {
    id: notice

    required property bool shown
    required property string iconSymbol
    // The whole notice as one sentence for assistive technology.
    required property string accessibleText
    default property alias body: column.data

    visible: opacity > 0
    opacity: shown ? 1 : 0
    scale: shown || Theme.reduceMotion ? 1 : 1 - Theme.strength.enterShrink
    Behavior on opacity {
        FadeSpringAnimation {}
    }
    Behavior on scale {
        PanelSpringAnimation {}
    }

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xLarge
        spacing: Theme.spacing.large
        Accessible.role: Accessible.AlertMessage
        Accessible.name: notice.accessibleText

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: notice.iconSymbol
            size: Theme.size.noticeSymbol
            color: Theme.secondaryText
        }
    }
}
