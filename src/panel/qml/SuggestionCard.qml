pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillmere.Style
import Quillmere.Panel

// The right pane: the dots until text arrives, the text as it streams, the result with its
// corrections, or the error; below, what Insert does where it does not simply replace, and Copy,
// Retry and Insert; over the bar, the "Copied" toast.
Item {
    id: card

    required property PanelViewModel viewModel
    readonly property bool isLoading: viewModel.phase === PanelViewModel.Loading
    readonly property bool isSuggestion: viewModel.phase === PanelViewModel.Suggestion
    readonly property bool isError: viewModel.phase === PanelViewModel.Error
    required property real actionBarHeight
    required property real actionBarBottomPadding
    readonly property real bottomInset: Math.max(1, actionBarHeight + actionBarBottomPadding + insertHint.reserved)
    readonly property bool streamingEmpty: viewModel.streamedText.isEmpty
    // The streamed text and the result space their lines alike, so that the hand-over moves none.
    readonly property real lineSpacing: Theme.spacing.lineGap
    property bool showCopyToast: false

    FontMetrics {
        id: bodyMetrics
        font: Theme.body
    }

    Item {
        id: contentArea

        width: parent.width
        height: parent.height

        AnalyzingIndicator {
            anchors.centerIn: parent
            height: parent.height - card.bottomInset
            active: card.isLoading && card.streamingEmpty
            label: card.viewModel.progressLabel
        }

        // Gone in the frame the result takes its place: the two never show at once.
        StreamingTextView {
            objectName: "streamingText"
            anchors.fill: parent
            visible: card.isLoading && opacity > 0
            opacity: card.isLoading && !card.streamingEmpty ? 1 : 0
            streamedText: card.viewModel.streamedText
            bottomInset: card.bottomInset
            lineHeight: bodyMetrics.lineSpacing + card.lineSpacing
            FadeBehavior on opacity {
                duration: Theme.duration.textFade
            }
        }

        ResultTextView {
            anchors.fill: parent
            visible: card.isSuggestion
            text: card.viewModel.resultText
            highlights: card.viewModel.proofreadHighlights
            bottomInset: card.bottomInset
            lineSpacing: card.lineSpacing
        }

        ErrorView {
            anchors.fill: parent
            anchors.bottomMargin: card.bottomInset
            visible: card.isError
            message: card.viewModel.errorMessage
            canRetry: card.viewModel.canRetry
            onRetryRequested: card.viewModel.retry()
        }
    }

    // A right click on the text offers Copy, also of the text streamed so far.
    MouseArea {
        width: contentArea.width
        height: contentArea.height - card.bottomInset
        acceptedButtons: Qt.RightButton
        enabled: card.isLoading || card.isSuggestion
        onClicked: mouse => contextMenu.popup()

        Menu {
            id: contextMenu

            MenuItem {
                objectName: "copyMenuItem"
                text: qsTranslate("Quillmere", "Copy")
                enabled: card.viewModel.canCopy
                onTriggered: card.viewModel.copyResult()
            }
        }
    }

    // Where Insert does not replace the selection, it says so above the bar.
    Text {
        id: insertHint

        readonly property real reserved: visible ? height + Theme.spacing.small : 0

        objectName: "insertHint"
        x: Theme.spacing.content
        y: actionBar.y - height - Theme.spacing.small
        width: parent.width - 2 * Theme.spacing.content
        visible: text !== "" && (card.isSuggestion || card.isLoading)
        text: card.viewModel.insertHint
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideLeft
        font: Theme.caption
        color: Theme.secondaryText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    ActionBar {
        id: actionBar

        x: Theme.spacing.content
        y: parent.height - card.actionBarBottomPadding - height
        width: parent.width - 2 * Theme.spacing.content
        height: card.actionBarHeight
        canCopy: card.isSuggestion && card.viewModel.canCopy
        canRetry: card.isSuggestion && card.viewModel.canRetry
        canInsert: card.isSuggestion
        prefersCopy: card.viewModel.prefersCopy
        correctionCount: card.isSuggestion ? card.viewModel.proofreadCorrectionCount : 0
        onCopyRequested: card.viewModel.copyResult()
        onRetryRequested: card.viewModel.retry()
        onInsertRequested: card.viewModel.confirmResult()
    }

    // The bar's keys besides Return: Copy and Regenerate. A selection in the result keeps its own
    // Ctrl+C.
    Shortcut {
        sequence: "Ctrl+C"
        enabled: card.isSuggestion
        onActivated: card.viewModel.copyResult()
    }
    Shortcut {
        sequence: "Ctrl+R"
        enabled: card.isSuggestion && card.viewModel.canRetry
        onActivated: card.viewModel.retry()
    }

    // Pops up from a little smaller and shrinks a little as it leaves, at the bottom over the bar;
    // under reduce motion it only fades.
    Rectangle {
        id: toast

        objectName: "copiedToast"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - card.actionBarBottomPadding - (card.actionBarHeight + height) / 2
        width: toastLabel.implicitWidth + 2 * Theme.spacing.large
        height: toastLabel.implicitHeight + 2 * Theme.spacing.medium
        radius: height / 2
        color: Theme.isDark ? Theme.withAlpha(Theme.controlBackground, Theme.strength.floatingDark)
                            : Theme.withAlpha("black", Theme.strength.floatingLight)
        visible: opacity > 0
        opacity: card.showCopyToast ? 1 : 0
        scale: 1 - Theme.strength.popShrink
        Accessible.ignored: true
        Behavior on opacity {
            SpringAnimation {
                spring: Motion.toastSpring
                damping: Motion.toastDamping
                epsilon: Motion.fineEpsilon
            }
        }
        Behavior on scale {
            id: toastScaleBehavior
            SpringAnimation {
                spring: Motion.toastSpring
                damping: Motion.toastDamping
                epsilon: Motion.fineEpsilon
            }
        }
        Connections {
            target: card
            function onShowCopyToastChanged() {
                if (card.showCopyToast) {
                    // From where it comes in, whatever it did last.
                    toastScaleBehavior.enabled = false;
                    toast.scale = 1 - Theme.strength.popShrink;
                    toastScaleBehavior.enabled = !Theme.reduceMotion;
                    toast.scale = 1;
                } else {
                    toastScaleBehavior.enabled = !Theme.reduceMotion;
                    toast.scale = 1 - Theme.strength.leaveShrink;
                }
            }
        }

        Text {
            id: toastLabel
            anchors.centerIn: parent
            text: qsTranslate("Quillmere", "Copied")
            font: Theme.weighted(Theme.callout, Font.DemiBold)
            color: Theme.onAccent
        }
    }

    Timer {
        id: toastTimer
        interval: Theme.duration.toast
        onTriggered: card.showCopyToast = false
    }

    Announcer {
        id: announcer
    }

    Connections {
        target: card.viewModel
        function onCopied() {
            announcer.announce(qsTranslate("Quillmere", "Copied"));
            card.showCopyToast = true;
            toastTimer.restart();
        }
    }
    Connections {
        target: card
        function onIsSuggestionChanged() {
            if (card.isSuggestion)
                announcer.announce(qsTranslate("Quillmere", "Result ready"));
        }
    }
}
