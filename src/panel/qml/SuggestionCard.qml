pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillmere.Style
import Quillmere.Panel

// The right pane: the dots until text arrives, the text as it streams, the result with its
// corrections, or the error; below, Copy, Retry and Insert; over it, the "Copied" toast.
Item {
    id: card

    required property PanelViewModel viewModel
    required property PanelPhase phase
    required property real actionBarHeight
    required property real actionBarBottomPadding
    readonly property real bottomInset: Math.max(1, actionBarHeight + actionBarBottomPadding)
    readonly property bool streamingEmpty: viewModel.streamedText.isEmpty
    property bool showCopyToast: false

    function copy() {
        viewModel.copyResult();
        announcer.announce(qsTranslate("Quillmere", "Copied"));
        showCopyToast = true;
        toastTimer.restart();
    }

    function retry() {
        if (viewModel.activeTile)
            viewModel.runTile(viewModel.activeTile);
    }

    Item {
        id: contentArea

        width: parent.width
        height: parent.height

        AnalyzingIndicator {
            anchors.centerIn: parent
            height: parent.height - card.bottomInset
            active: card.phase.isLoading && card.streamingEmpty
            label: card.viewModel.progressLabel
        }

        StreamingTextView {
            anchors.fill: parent
            visible: opacity > 0
            opacity: card.phase.isLoading && !card.streamingEmpty ? 1 : 0
            streamedText: card.viewModel.streamedText
            bottomInset: card.bottomInset
            Behavior on opacity {
                EaseOutAnimation {
                    duration: 280
                }
            }
        }

        ResultTextView {
            anchors.fill: parent
            visible: card.phase.isSuggestion
            text: card.viewModel.resultText
            highlights: card.viewModel.proofreadHighlights
            bottomInset: card.bottomInset
        }

        ErrorView {
            anchors.fill: parent
            anchors.bottomMargin: card.bottomInset
            visible: card.phase.isError
            message: card.phase.errorMessage
            onRetryRequested: card.retry()
        }
    }

    // A right click on the text offers Copy, also of the text streamed so far.
    MouseArea {
        width: contentArea.width
        height: contentArea.height - card.bottomInset
        acceptedButtons: Qt.RightButton
        enabled: card.phase.isLoading || card.phase.isSuggestion
        onClicked: mouse => contextMenu.popup()

        Menu {
            id: contextMenu

            MenuItem {
                objectName: "copyMenuItem"
                text: qsTranslate("Quillmere", "Copy")
                enabled: card.phase.isSuggestion ? card.viewModel.resultText !== "" : !card.streamingEmpty
                onTriggered: card.copy()
            }
        }
    }

    ActionBar {
        x: 14
        y: parent.height - card.actionBarBottomPadding - height
        width: parent.width - 28
        height: card.actionBarHeight
        canCopy: card.phase.isSuggestion
        canRetry: card.phase.isSuggestion && !!card.viewModel.activeTile
        canInsert: card.phase.isSuggestion
        correctionCount: card.phase.isSuggestion ? card.viewModel.proofreadCorrectionCount : 0
        onCopyRequested: card.copy()
        onRetryRequested: card.retry()
        onInsertRequested: card.viewModel.confirmResult()
    }

    Rectangle {
        id: toast

        anchors.centerIn: parent
        width: toastLabel.implicitWidth + 24
        height: toastLabel.implicitHeight + 16
        radius: height / 2
        color: Theme.isDark ? Qt.rgba(Theme.controlBackground.r, Theme.controlBackground.g, Theme.controlBackground.b, 0.92)
                            : Qt.rgba(0, 0, 0, 0.78)
        visible: opacity > 0
        opacity: card.showCopyToast ? 1 : 0
        scale: card.showCopyToast || Theme.reduceMotion ? 1 : 0.88
        Behavior on opacity {
            SpringAnimation {
                spring: 4.4
                damping: 0.6
                epsilon: 0.01
            }
        }
        Behavior on scale {
            SpringAnimation {
                spring: 4.4
                damping: 0.6
                epsilon: 0.01
            }
        }

        Text {
            id: toastLabel
            anchors.centerIn: parent
            text: qsTranslate("Quillmere", "Copied")
            font: Theme.weighted(Theme.callout, Font.DemiBold)
            color: "white"
        }
    }

    Timer {
        id: toastTimer
        interval: 1200
        onTriggered: card.showCopyToast = false
    }

    Announcer {
        id: announcer
    }

    Connections {
        target: card.phase
        function onIsSuggestionChanged() {
            if (card.phase.isSuggestion)
                announcer.announce(qsTranslate("Quillmere", "Result ready"));
        }
    }
}
