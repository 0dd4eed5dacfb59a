pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Quillmere.Style

// Copy and Retry in one chip, the number of corrections, and Insert at the trailing edge.
Item {
    id: bar

    required property bool canCopy
    required property bool canRetry
    required property bool canInsert
    required property int correctionCount
    readonly property string correctionsText: correctionCount === 1 ? qsTranslate("Quillmere", "1 correction")
                                                                    : qsTranslate("Quillmere", "%1 corrections").arg(correctionCount)

    signal copyRequested
    signal retryRequested
    signal insertRequested

    Rectangle {
        id: chip

        anchors.verticalCenter: parent.verticalCenter
        width: chipRow.width
        height: 26
        radius: 13
        color: Theme.controlBackground
        border.width: 0.5
        border.color: Theme.separator

        Row {
            id: chipRow
            ChipButton {
                objectName: "copyButton"
                iconSymbol: "doc.on.doc"
                text: qsTranslate("Quillmere", "Copy")
                Accessible.description: qsTranslate("Quillmere", "Copy the suggestion to the clipboard")
                enabled: bar.canCopy
                onClicked: bar.copyRequested()
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 0.5
                height: 16
                color: Theme.separator
            }
            ChipButton {
                objectName: "regenerateButton"
                iconSymbol: "arrow.clockwise"
                text: qsTranslate("Quillmere", "Regenerate")
                Accessible.description: qsTranslate("Quillmere", "Run the same writing tool again")
                enabled: bar.canRetry
                onClicked: bar.retryRequested()
            }
        }
    }

    Text {
        id: corrections

        anchors.left: chip.right
        anchors.leftMargin: 10
        anchors.right: insert.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.correctionCount >= 1
        text: bar.correctionsText
        font: Theme.caption
        color: Theme.secondaryText
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: Theme.caption.pointSize * 0.8
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    QMPressableButtonStyle {
        id: insert

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        cornerRadius: 13
        enabled: bar.canInsert
        text: qsTranslate("Quillmere", "Insert")
        Accessible.name: text
        Accessible.description: qsTranslate("Quillmere", "Replace the original text with the suggestion")
        Accessible.role: Accessible.Button
        onClicked: bar.insertRequested()

        contentItem: Rectangle {
            implicitWidth: 38
            implicitHeight: 26
            radius: 13
            color: Theme.accent
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "checkmark"
                size: 15
                weight: Font.DemiBold
                color: "white"
                opacity: insert.enabled ? 1 : 0.45
            }
        }
    }

    component ChipButton: T.AbstractButton {
        id: chipButton

        property string iconSymbol

        implicitWidth: 36
        implicitHeight: 26
        hoverEnabled: true
        Accessible.name: text
        Accessible.role: Accessible.Button

        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                symbol: chipButton.iconSymbol
                size: 15
                weight: Font.Medium
                color: chipButton.enabled ? Theme.primaryText : Theme.secondaryText
                opacity: chipButton.enabled ? (chipButton.down ? 0.6 : 1) : 0.45
            }
        }
    }
}
