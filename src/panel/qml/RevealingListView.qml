pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style

// A list that brings its current row into view with a short ease (a jump under reduce motion),
// and fades out at the bottom while more rows lie below.
ListView {
    id: list

    readonly property bool moreBelow: contentHeight > 0 && contentY + height < contentHeight - bottomMargin - 1

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    highlightFollowsCurrentItem: false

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
        duration: 150
    }

    BottomFade {
        height: 24
        visible: list.moreBelow
    }
}
