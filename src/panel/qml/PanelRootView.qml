pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style
import Quillmere.Panel

// What the panel shows: the tile pane, and beside it the suggestion card while a result is being
// produced or shown. Fills the panel and pads itself; the window draws the background.
Item {
    id: root

    required property PanelViewModel viewModel
    readonly property alias phase: phase
    readonly property bool showsSuggestionPane: phase.showsSuggestionPane
    readonly property real padding: 8

    PanelPhase {
        id: phase
        state: root.viewModel.state
    }

    TilePane {
        id: tilePane

        viewModel: root.viewModel
        phase: phase
        x: root.padding
        y: root.padding
        height: root.height - 2 * root.padding
        // The tiles keep the width they had when the panel grew.
        width: {
            const available = root.width - 2 * root.padding;
            if (!root.showsSuggestionPane)
                return Math.max(260, available);
            const frozen = root.viewModel.tilesPaneWidth;
            return frozen !== null && frozen !== undefined ? Math.min(frozen, available) : Math.max(260, available / 2);
        }
    }

    Rectangle {
        id: divider

        x: tilePane.x + tilePane.width + 4
        y: tilePane.y + 12
        width: 1
        height: tilePane.height - 24
        color: Theme.separator
        visible: root.showsSuggestionPane && opacity > 0
        transformOrigin: Item.Top
        opacity: root.viewModel.suggestionPaneReady ? 1 : 0
        scale: Theme.reduceMotion || root.viewModel.suggestionPaneReady ? 1 : 0
        Behavior on opacity {
            EaseOutAnimation {
                duration: 280
            }
        }
        Behavior on scale {
            EaseOutAnimation {
                duration: 280
            }
        }
    }

    Item {
        id: suggestionPane

        objectName: "suggestionPane"
        readonly property bool ready: root.viewModel.suggestionPaneReady

        x: divider.x + divider.width + 4
        y: root.padding
        width: Math.max(0, root.width - x - root.padding)
        height: tilePane.height
        visible: root.showsSuggestionPane
        clip: true
        transformOrigin: Item.Left
        opacity: ready ? 1 : 0
        scale: ready || Theme.reduceMotion ? 1 : 0.97
        transform: Translate {
            x: suggestionPane.ready || Theme.reduceMotion ? 0 : 6
            Behavior on x {
                PanelSpringAnimation {
                    epsilon: 0.25
                }
            }
        }
        Behavior on opacity {
            FadeSpringAnimation {}
        }
        Behavior on scale {
            PanelSpringAnimation {}
        }

        SuggestionCard {
            anchors.fill: parent
            viewModel: root.viewModel
            phase: phase
            actionBarHeight: 32
            actionBarBottomPadding: 12
        }
    }
}
