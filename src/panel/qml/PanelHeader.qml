pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// The pane's title with its "Encrypted" badge, and the Library toggle.
Item {
    id: header

    required property bool isBrowsingLibrary
    signal libraryToggled

    implicitHeight: 12 + Math.max(titleGroup.height, libraryButton.height) + 10

    Row {
        id: titleGroup

        x: 14
        y: 12 + (libraryButton.height - height) / 2
        spacing: 8
        Accessible.role: Accessible.Heading
        Accessible.name: qsTranslate("Quillmere", "Quillmere, Encrypted")

        Text {
            text: qsTranslate("Quillmere", "Quillmere")
            font: Theme.weighted(Theme.callout, Font.DemiBold)
            color: Theme.primaryText
            Accessible.ignored: true
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "lock.fill"
                size: 10
                weight: Font.DemiBold
                color: Theme.secondaryText
            }
            Text {
                text: qsTranslate("Quillmere", "Encrypted")
                font: Theme.weighted(Theme.caption, Font.Medium)
                color: Theme.secondaryText
                Accessible.ignored: true
            }
        }
    }

    QMPressableButtonStyle {
        id: libraryButton

        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 12
        cornerRadius: 7
        text: qsTranslate("Quillmere", "Library")
        Accessible.name: text
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: header.isBrowsingLibrary
        onClicked: header.libraryToggled()
        contentItem: Rectangle {
            implicitWidth: 30
            implicitHeight: 24
            radius: 7
            color: header.isBrowsingLibrary ? Theme.accent : Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.14)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "books.vertical.fill"
                size: 14
                color: header.isBrowsingLibrary ? Theme.onAccent : Theme.accent
            }
        }
    }
}
