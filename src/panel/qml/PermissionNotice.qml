pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// Shown when the desktop does not let Quillmere read and replace selected text. Escape (Cancel) and
// Return (OK) hide it through the panel's keys; the panel stays open.
PanelNotice {
    id: notice

    readonly property string purpose: qsTranslate("Quillmere", "Quillmere uses Accessibility to read and replace selected text, providing writing assistance for all users and users with dyslexia, cognitive disabilities, and language barriers.")
    readonly property string remedy: qsTranslate("Quillmere", "On Linux this needs an X11 session, the accessibility bus (AT-SPI) and the XTEST extension. Log in to an X11 session with accessibility turned on, then open the panel again.")

    signal dismissed

    objectName: "permissionNotice"

    iconSymbol: "lock.shield"
    accessibleText: qsTranslate("Quillmere", "Accessibility permission required. %1 %2").arg(purpose).arg(remedy)

    Text {
        width: parent.width
        text: notice.purpose
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: Theme.callout
        color: Theme.secondaryText
    }
    Text {
        width: parent.width
        text: notice.remedy
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: Theme.footnote
        color: Theme.primaryText
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacing.large
        NoticeButton {
            text: qsTranslate("Quillmere", "Cancel")
            onClicked: notice.dismissed()
        }
        NoticeButton {
            text: qsTranslate("Quillmere", "OK")
            prominent: true
            onClicked: notice.dismissed()
        }
    }
}
