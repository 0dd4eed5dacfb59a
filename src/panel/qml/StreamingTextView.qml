// Not bound: Qt 6.4 cannot make a ListView's footer from a bound component ("outside its creation
// context"); the footer reaches the view by id instead.

import QtQuick
import QtQuick.Controls
import Quillmere.Style
import Quillmere.Panel

// The answer as it streams in: each settled block is laid out once, only the growing tail is
// redrawn (its newest glyphs fading in), and the view keeps to the end of the text.
ListView {
    id: view

    required property StreamedText streamedText
    required property real bottomInset
    required property real lineHeight

    model: streamedText
    clip: true
    topMargin: 14
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTranslate("Quillmere", "Suggestion: ") + reveal.text

    delegate: Text {
        required property var model
        x: 14
        text: model.text
        width: ListView.view.width - 28
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.body
        color: Theme.primaryText
        lineHeight: view.lineHeight
        lineHeightMode: Text.FixedHeight
    }

    footer: Column {
        width: view.width
        Text {
            x: 14
            width: view.width - 28
            text: reveal.styledText
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            font: Theme.body
            color: Theme.primaryText
            lineHeight: view.lineHeight
            lineHeightMode: Text.FixedHeight
        }
        // The end marker: the text ends above the action bar.
        Item {
            width: 1
            height: view.bottomInset
        }
    }

    onContentHeightChanged: Qt.callLater(view.positionViewAtEnd)

    StreamRevealText {
        id: reveal
        text: view.streamedText.tail
        color: Theme.primaryText
        revealWindow: Theme.reduceMotion ? 0 : 14
    }

    BottomFade {
        height: view.bottomInset
    }
}
