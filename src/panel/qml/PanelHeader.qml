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

    implicitHeight: 12 + Math.max(titleGroup.height, libraryButton.height) + 10

    Row {
        id: titleGroup

        x: 14
        y: 12 + (libraryButton.height - height) / 2
        spacing: 8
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
            spacing: 3
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: header.connectionSymbol
                size: 10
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
