pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillmere.Style
import Quillmere.Panel

// The answer as it streams in: each settled block is laid out once, only the growing tail is
// redrawn (its newest glyphs fading in), and the view keeps to the end of the text.
Flickable {
    id: view

    required property StreamedText streamedText
    required property real bottomInset
    required property real lineHeight

    clip: true
    topMargin: Theme.spacing.content
    contentWidth: width
    contentHeight: column.height
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTranslate("Quillmere", "Suggestion: %1").arg(streamedText.text)

    // Keeps to the end as the text grows.
    onContentHeightChanged: contentY = Math.max(-topMargin, contentHeight - height)

    Column {
        id: column

        width: view.width

        Repeater {
            model: view.streamedText

            Text {
                required property var model
                x: Theme.spacing.content
                width: view.width - 2 * Theme.spacing.content
                text: model.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.body
                color: Theme.primaryText
                lineHeight: view.lineHeight
                lineHeightMode: Text.FixedHeight
            }
        }
        Text {
            x: Theme.spacing.content
            width: view.width - 2 * Theme.spacing.content
            text: reveal.styledText
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            font: Theme.body
            color: Theme.primaryText
            lineHeight: view.lineHeight
            lineHeightMode: Text.FixedHeight
        }
        // The text ends above the action bar.
        Item {
            width: view.width
            height: view.bottomInset
        }
    }

    StreamRevealText {
        id: reveal
        text: view.streamedText.tail
        color: Theme.primaryText
        revealWindow: Theme.reduceMotion ? 0 : Motion.streamRevealWindow
    }

    // Over the viewport, not scrolled with the text.
    EdgeFade {
        parent: view
        height: view.bottomInset
    }
}
