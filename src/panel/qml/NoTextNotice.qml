pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// Shown when a tool was chosen with nothing selected. Escape (Dismiss) hides it; the panel stays.
PanelNotice {
    id: notice

    signal dismissed

    objectName: "noTextNotice"

    iconSymbol: "character.cursor.ibeam"
    accessibleText: qsTranslate("Quillmere", "No text selected. Select text in another application to continue.")

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTranslate("Quillmere", "No text selected")
        font: Theme.headline
        color: Theme.primaryText
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTranslate("Quillmere", "Select text to continue.")
        font: Theme.callout
        color: Theme.secondaryText
    }
    NoticeButton {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTranslate("Quillmere", "Dismiss")
        iconSymbol: "xmark"
        prominent: true
        onClicked: notice.dismissed()
    }
}
