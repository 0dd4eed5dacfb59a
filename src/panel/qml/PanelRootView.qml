pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style
import Quillmere.Panel

// What the panel shows: the tile pane, and beside it the suggestion card while a result is being
// produced or shown. Fills the panel and pads itself; the window draws the background.
Item {
    id: root

    required property PanelViewModel viewModel
    readonly property bool showsSuggestionPane: viewModel.phase !== PanelViewModel.Tiles
    readonly property real padding: Theme.spacing.medium

    TilePane {
        id: tilePane

        viewModel: root.viewModel
        x: root.padding
        y: root.padding
        height: root.height - 2 * root.padding
        // The tiles keep the width they had when the panel grew.
        width: {
            const available = root.width - 2 * root.padding;
            if (!root.showsSuggestionPane)
                return Math.max(Theme.size.paneMinimumWidth, available);
            const frozen = root.viewModel.tilesPaneWidth;
            return frozen !== null && frozen !== undefined ? Math.min(frozen, available) : Math.max(Theme.size.paneMinimumWidth, available / 2);
        }
    }

    Rectangle {
        id: divider

        x: tilePane.x + tilePane.width + Theme.spacing.xSmall
        y: tilePane.y + Theme.spacing.large
        width: 1
        height: tilePane.height - 2 * Theme.spacing.large
        color: Theme.separator
        visible: root.showsSuggestionPane && opacity > 0
        transformOrigin: Item.Top
        opacity: root.viewModel.suggestionPaneReady ? 1 : 0
        scale: Theme.reduceMotion || root.viewModel.suggestionPaneReady ? 1 : 0
        FadeBehavior on opacity {
            duration: Theme.duration.textFade
        }
        Behavior on scale {
            EaseOutAnimation {
                duration: Theme.duration.textFade
            }
        }
    }

    Item {
        id: suggestionPane

        objectName: "suggestionPane"
        readonly property bool ready: root.viewModel.suggestionPaneReady

        x: divider.x + divider.width + Theme.spacing.xSmall
        y: root.padding
        width: Math.max(0, root.width - x - root.padding)
        height: tilePane.height
        visible: root.showsSuggestionPane
        clip: true
        transformOrigin: Item.Left
        opacity: ready ? 1 : 0
        scale: ready || Theme.reduceMotion ? 1 : 1 - Theme.strength.enterShrink
        transform: Translate {
            x: suggestionPane.ready || Theme.reduceMotion ? 0 : Theme.spacing.small
            Behavior on x {
                PanelSpringAnimation {
                    epsilon: Motion.pixelEpsilon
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
            actionBarHeight: Theme.size.actionBar
            actionBarBottomPadding: Theme.spacing.large
        }
    }
}
