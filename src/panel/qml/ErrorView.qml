pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// A failed request: the message and a Retry button.
Item {
    id: view

    required property string message
    // Trying again can help (it cannot where the server said the tool needs an AI provider).
    required property bool canRetry
    signal retryRequested

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: Theme.spacing.large

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "exclamationmark.triangle"
            size: Theme.size.noticeSymbol
            color: Theme.warning
        }
        Text {
            x: Theme.spacing.xLarge
            width: parent.width - 2 * Theme.spacing.xLarge
            text: view.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.callout
            color: Theme.secondaryText
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTranslate("Quillmere", "Error: %1").arg(view.message)
        }
        NoticeButton {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.canRetry
            text: qsTranslate("Quillmere", "Retry")
            Accessible.description: qsTranslate("Quillmere", "Try the writing tool again")
            onClicked: view.retryRequested()
        }
    }
}
