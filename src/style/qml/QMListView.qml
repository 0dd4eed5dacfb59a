pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// Every list of rows: inset from its pane and spaced by the theme, clipped, not overscrolling; it
// brings its current row into view with a short ease (a jump under reduce motion) and fades out at
// the bottom while more rows lie below. Delegates take `rowWidth`.
ListView {
    id: list

    readonly property real rowWidth: width - leftMargin - rightMargin
    readonly property bool moreBelow: contentHeight > 0 && contentY + height < contentHeight - bottomMargin - 1

    spacing: Theme.spacing.listGap
    leftMargin: Theme.spacing.listMargin
    rightMargin: Theme.spacing.listMargin
    bottomMargin: Theme.spacing.listMargin
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    highlightFollowsCurrentItem: false
    Accessible.role: Accessible.List

    onCurrentIndexChanged: {
        if (currentIndex < 0)
            return;
        const from = contentY;
        positionViewAtIndex(currentIndex, ListView.Contain);
        const to = contentY;
        if (Theme.reduceMotion || from === to)
            return;
        contentY = from;
        reveal.to = to;
        reveal.restart();
    }

    EaseOutAnimation {
        id: reveal
        target: list
        property: "contentY"
        duration: Theme.duration.reveal
    }

    // Over the viewport, not scrolled with the rows.
    EdgeFade {
        parent: list
        visible: list.moreBelow
    }
}
