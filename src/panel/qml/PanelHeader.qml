pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// The pane's title with a badge saying how the text travels ("Encrypted", "On this computer"; none
// where there is nothing reassuring to say), and the Library toggle.
Item {
    id: header

    required property bool isBrowsingLibrary
    required property string connectionLabel
    required property string connectionSymbol
    signal libraryToggled

    implicitHeight: Theme.spacing.large + Math.max(titleGroup.height, libraryButton.height) + Theme.spacing.listMargin

    Row {
        id: titleGroup

        x: Theme.spacing.content
        y: Theme.spacing.large + (libraryButton.height - height) / 2
        spacing: Theme.spacing.medium
        Accessible.role: Accessible.Heading
        Accessible.name: header.connectionLabel === "" ? qsTranslate("Quillmere", "Quillmere")
                                                       : qsTranslate("Quillmere", "Quillmere, %1").arg(header.connectionLabel)

        Text {
            text: qsTranslate("Quillmere", "Quillmere")
            font: Theme.weighted(Theme.callout, Font.DemiBold)
            color: Theme.primaryText
            Accessible.ignored: true
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            visible: header.connectionLabel !== ""
            spacing: Theme.spacing.tiny
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: header.connectionSymbol
                size: Theme.size.badgeSymbol
                weight: Font.DemiBold
                color: Theme.secondaryText
            }
            Text {
                objectName: "connectionLabel"
                text: header.connectionLabel
                font: Theme.weighted(Theme.caption, Font.Medium)
                color: Theme.secondaryText
                Accessible.ignored: true
            }
        }
    }

    QMPressableButtonStyle {
        id: libraryButton

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.content
        y: Theme.spacing.large
        cornerRadius: Theme.radius.small
        text: qsTranslate("Quillmere", "Library")
        Accessible.name: text
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: header.isBrowsingLibrary
        onClicked: header.libraryToggled()
        contentItem: Rectangle {
            implicitWidth: Theme.size.toggleWidth
            implicitHeight: Theme.size.toggleHeight
            radius: Theme.radius.small
            color: header.isBrowsingLibrary ? Theme.accent : Theme.withAlpha(Theme.accent, Theme.strength.tint)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "books.vertical.fill"
                size: Theme.size.toggleSymbol
                color: header.isBrowsingLibrary ? Theme.onAccent : Theme.accent
            }
        }
    }
}
