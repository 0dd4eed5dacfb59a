pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Quillmere.Style

// Two secondary actions in one chip, the number of corrections, and the first action at the
// trailing edge: Insert, or Copy where the result is better copied (a terminal pastes at its
// cursor), Insert then taking Copy's place in the chip. Each button's tooltip names its keys.
Item {
    id: bar

    required property bool canCopy
    required property bool canRetry
    required property bool canInsert
    required property int correctionCount
    // Copy comes first, and Return copies.
    required property bool prefersCopy
    readonly property string correctionsText: correctionCount === 1 ? qsTranslate("Quillmere", "1 correction")
                                                                    : qsTranslate("Quillmere", "%1 corrections").arg(correctionCount)

    signal copyRequested
    signal retryRequested
    signal insertRequested

    // A button's name with the keys that do the same.
    function withKeys(name, keys) {
        return qsTranslate("Quillmere", "%1 (%2)").arg(name).arg(keys);
    }

    component Action: QtObject {
        required property string name
        required property string symbol
        required property string hint
        required property bool enabled
        required property string keys
        signal triggered
    }

    Action {
        id: copyAction
        name: qsTranslate("Quillmere", "Copy")
        symbol: "doc.on.doc"
        hint: qsTranslate("Quillmere", "Copy the suggestion to the clipboard")
        enabled: bar.canCopy
        keys: bar.prefersCopy ? qsTranslate("Quillmere", "Return") : qsTranslate("Quillmere", "Ctrl+C")
        onTriggered: bar.copyRequested()
    }
    Action {
        id: insertAction
        name: bar.prefersCopy ? qsTranslate("Quillmere", "Insert at the cursor") : qsTranslate("Quillmere", "Insert")
        symbol: "checkmark"
        hint: qsTranslate("Quillmere", "Replace the original text with the suggestion")
        enabled: bar.canInsert
        keys: bar.prefersCopy ? qsTranslate("Quillmere", "Ctrl+Return") : qsTranslate("Quillmere", "Return")
        onTriggered: bar.insertRequested()
    }

    Rectangle {
        id: chip

        anchors.verticalCenter: parent.verticalCenter
        width: chipRow.width
        height: Theme.size.barHeight
        radius: height / 2
        color: Theme.controlBackground
        border.width: Theme.size.hairline
        border.color: Theme.separator

        Row {
            id: chipRow
            ChipButton {
                objectName: bar.prefersCopy ? "insertButton" : "copyButton"
                barAction: bar.prefersCopy ? insertAction : copyAction
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.size.hairline
                height: Theme.size.barDivider
                color: Theme.separator
            }
            ChipButton {
                objectName: "regenerateButton"
                barAction: Action {
                    name: qsTranslate("Quillmere", "Regenerate")
                    symbol: "arrow.clockwise"
                    hint: qsTranslate("Quillmere", "Run the same writing tool again")
                    enabled: bar.canRetry
                    keys: qsTranslate("Quillmere", "Ctrl+R")
                    onTriggered: bar.retryRequested()
                }
            }
        }
    }

    Text {
        id: corrections

        anchors.left: chip.right
        anchors.leftMargin: Theme.spacing.rowHorizontal
        anchors.right: first.left
        anchors.rightMargin: Theme.spacing.medium
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.correctionCount >= 1
        text: bar.correctionsText
        font: Theme.caption
        color: Theme.secondaryText
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: Theme.caption.pointSize * Theme.strength.fitText
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    QMPressableButtonStyle {
        id: first

        readonly property Action barAction: bar.prefersCopy ? copyAction : insertAction

        objectName: bar.prefersCopy ? "copyButton" : "insertButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        cornerRadius: Theme.size.barHeight / 2
        enabled: barAction.enabled
        text: barAction.name
        Accessible.name: text
        Accessible.description: barAction.hint
        Accessible.role: Accessible.Button
        T.ToolTip.visible: hovered
        T.ToolTip.delay: Theme.duration.toolTipDelay
        T.ToolTip.text: bar.withKeys(barAction.name, barAction.keys)
        onClicked: barAction.triggered()

        contentItem: Rectangle {
            implicitWidth: Theme.size.barPrimaryWidth
            implicitHeight: Theme.size.barHeight
            radius: height / 2
            color: Theme.accent
            SymbolIcon {
                anchors.centerIn: parent
                symbol: first.barAction.symbol
                size: Theme.size.barSymbol
                weight: Font.DemiBold
                color: Theme.onAccent
                opacity: first.enabled ? 1 : Theme.strength.disabled
            }
        }
    }

    component ChipButton: T.AbstractButton {
        id: chipButton

        required property Action barAction

        implicitWidth: Theme.size.barButtonWidth
        implicitHeight: Theme.size.barHeight
        hoverEnabled: true
        enabled: barAction.enabled
        text: barAction.name
        Accessible.name: text
        Accessible.description: barAction.hint
        Accessible.role: Accessible.Button
        T.ToolTip.visible: hovered
        T.ToolTip.delay: Theme.duration.toolTipDelay
        T.ToolTip.text: bar.withKeys(barAction.name, barAction.keys)
        onClicked: barAction.triggered()

        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                symbol: chipButton.barAction.symbol
                size: Theme.size.barSymbol
                weight: Font.Medium
                color: chipButton.enabled ? Theme.primaryText : Theme.secondaryText
                opacity: chipButton.enabled ? (chipButton.down ? Theme.strength.pressedSymbol : 1) : Theme.strength.disabled
            }
        }
    }
}
