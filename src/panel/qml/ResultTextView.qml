pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillmere.Style
import Quillmere.Panel

// The finished result, selectable, with proofread corrections underlined; its lines are spaced as
// the streamed text's, and it opens at its end, where the streamed text left off, so that the
// hand-over moves nothing. Over a correction the pointer learns what it replaced.
Item {
    id: view

    required property string text
    required property var highlights
    required property real bottomInset
    // Added below each line.
    required property real lineSpacing
    readonly property real topInset: Theme.spacing.content

    ProofreadMarkup {
        id: markup
        text: view.text
        highlights: view.highlights
        lineSpacing: view.lineSpacing
    }

    Flickable {
        id: flick

        objectName: "resultFlick"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: view.topInset + textEdit.height + view.bottomInset
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        TextEdit {
            id: textEdit

            x: Theme.spacing.content
            y: view.topInset
            width: flick.width - 2 * Theme.spacing.content
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.RichText
            text: markup.html
            font: Theme.body
            color: Theme.primaryText
            selectionColor: Theme.selectedContentBackground
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTranslate("Quillmere", "Suggestion: %1").arg(view.text)

            MouseArea {
                id: pointer

                property string explanation: ""

                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                hoverEnabled: true
                cursorShape: Qt.IBeamCursor
                onPositionChanged: mouse => explanation = markup.explanationAt(textEdit.positionAt(mouse.x, mouse.y))
                onExited: explanation = ""

                ToolTip {
                    objectName: "correctionTip"
                    x: pointer.mouseX + Theme.spacing.medium
                    y: pointer.mouseY + 2 * Theme.spacing.medium
                    visible: pointer.explanation !== ""
                    delay: Theme.duration.correctionTipDelay
                    text: pointer.explanation
                }
            }
        }
    }

    // Opens at the end, where the streamed text left off.
    onVisibleChanged: {
        if (visible)
            flick.contentY = Math.max(0, flick.contentHeight - flick.height);
    }

    EdgeFade {
        height: view.bottomInset
    }
}
