pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillmere.Style
import Quillmere.Panel

// The finished result, selectable, with proofread corrections underlined; opens at its end, where
// the streamed text left off.
Item {
    id: view

    required property string text
    required property var highlights
    required property real bottomInset

    ProofreadMarkup {
        id: markup
        text: view.text
        highlights: view.highlights
    }

    Flickable {
        id: flick

        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: textEdit.height + view.bottomInset
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        TextEdit {
            id: textEdit

            x: 14
            y: 14
            width: flick.width - 28
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: markup.isMarked ? TextEdit.RichText : TextEdit.PlainText
            text: markup.isMarked ? markup.html : view.text
            font: Theme.body
            color: Theme.primaryText
            selectionColor: Theme.selectedContentBackground
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTranslate("Quillmere", "Suggestion: ") + view.text
        }

    }

    // Opens at the end, where the streamed text left off.
    onVisibleChanged: {
        if (visible)
            flick.contentY = Math.max(0, flick.contentHeight - flick.height);
    }

    BottomFade {
        height: view.bottomInset
    }
}
