pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style
import Quillmere.Panel

// The floating panel's window: the frame (rounded, with a shadow where a compositor draws the
// desktop, else shaped to its corners by the C++ side), the entrance and exit, resizing and moving,
// and the content slot that the panel's views fill.
Window {
    id: window

    required property PanelViewModel viewModel
    required property PanelFrameState frameState
    // What fills the panel, made once for this window. Its root declares
    // `required property PanelViewModel viewModel` and draws no background of its own.
    property Component content: PanelRootView {}

    title: qsTranslate("Quillmere", "Quillmere")
    color: frameState.translucent ? "transparent" : background.color

    Item {
        id: panel

        anchors.fill: parent
        anchors.margins: window.frameState.shadowMargin
        // Scaled about the middle of its top edge. Without a compositor an opaque window cannot
        // fade: the frame stays and the content alone comes and goes.
        transformOrigin: Item.Top
        scale: window.frameState.translucent ? window.frameState.scale : 1
        opacity: window.frameState.translucent ? window.frameState.opacity : 1

        PanelShadow {
            anchors.fill: parent
            visible: window.frameState.translucent
            radius: window.frameState.cornerRadius
            spread: window.frameState.shadowMargin
        }

        Rectangle {
            id: background

            anchors.fill: parent
            radius: window.frameState.cornerRadius
            // Nearly opaque where a compositor draws behind: text on it stays readable.
            color: window.frameState.translucent && !Theme.reduceTransparency
                   ? Theme.withAlpha(Theme.windowBackground, Theme.strength.floatingSurface)
                   : Theme.windowBackground
            border.width: 1
            border.color: Theme.withAlpha(Theme.isDark ? "white" : "black", Theme.strength.frame)
        }

        // The panel moves by its background.
        MouseArea {
            anchors.fill: parent
            onPressed: window.startSystemMove()
        }

        Item {
            id: contentSlot

            anchors.fill: parent
            transformOrigin: Item.Top
            scale: window.frameState.translucent ? 1 : window.frameState.scale
            opacity: window.frameState.translucent ? 1 : window.frameState.opacity
        }

        PanelResizeBorder {
            anchors.fill: parent
            outside: window.frameState.translucent ? window.frameState.resizeBorder : 0
            inside: window.frameState.resizeBorder
            onResizeRequested: edges => window.startSystemResize(edges)
        }
    }

    Component.onCompleted: {
        const item = content.createObject(contentSlot, {
            viewModel: window.viewModel
        });
        if (item)
            item.anchors.fill = contentSlot;
        else
            console.error("The panel's content could not be made:", content.errorString());
    }
}
