pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style
import Quillmere.Panel

// The left pane: header, the search-or-ask field and one list (search results, the library
// browser or the tiles), or one of the two notices in their place.
Item {
    id: pane

    required property PanelViewModel viewModel
    readonly property bool showsTiles: viewModel.phase === PanelViewModel.Tiles
    readonly property alias searchField: searchField
    readonly property string query: searchField.text.trim()
    readonly property bool showsNotice: viewModel.showPermissionOverlay || viewModel.showNoTextOverlay
    // What the user last typed and asked, to offer again should its request fail.
    property string askedInstruction: ""

    // Every run started here first clears the field and leaves the browser.
    function leaveForRun() {
        askedInstruction = "";
        searchField.unfocus();
        searchField.clear();
        viewModel.isBrowsingLibrary = false;
    }

    function activateSearchResult(row) {
        results.runLater(row);
        leaveForRun();
    }

    function askAI() {
        const instruction = pane.query;
        if (instruction === "")
            return;
        searchField.unfocus();
        searchField.clear();
        askedInstruction = instruction;
        Qt.callLater(() => pane.viewModel.runInstruction(instruction));
    }

    function toggleLibraryBrowsing() {
        if (viewModel.isBrowsingLibrary) {
            viewModel.isBrowsingLibrary = false;
            return;
        }
        searchField.clear();
        searchField.unfocus();
        viewModel.activeTile = null;
        viewModel.isBrowsingLibrary = true;
    }

    clip: true

    PanelSearchResults {
        id: results
        viewModel: pane.viewModel
        query: pane.query
    }

    PanelHeader {
        id: header
        width: pane.width
        isBrowsingLibrary: pane.viewModel.isBrowsingLibrary
        connectionLabel: pane.viewModel.connectionLabel
        connectionSymbol: pane.viewModel.connectionSymbol
        onLibraryToggled: pane.toggleLibraryBrowsing()
    }

    Item {
        id: mainContent

        y: header.height
        width: pane.width
        height: pane.height - header.height
        visible: opacity > 0
        opacity: pane.showsNotice ? 0 : 1
        Behavior on opacity {
            FadeSpringAnimation {}
        }

        SearchField {
            id: searchField

            objectName: "searchField"
            x: Theme.spacing.listMargin
            width: parent.width - 2 * Theme.spacing.listMargin
            viewModel: pane.viewModel
            resultCount: results.count
            onActivateRequested: index => pane.activateSearchResult(index)
            onAskRequested: pane.askAI()
        }

        Item {
            id: listArea

            y: searchField.height + Theme.spacing.large
            width: parent.width
            height: parent.height - y

            SearchResultsView {
                anchors.fill: parent
                visible: opacity > 0
                opacity: pane.query !== "" ? 1 : 0
                results: results
                selectedIndex: searchField.selectedIndex
                onHoveredRow: index => searchField.selectedIndex = index
                onActivated: index => pane.activateSearchResult(index)
                FadeBehavior on opacity {}
            }

            LibraryBrowserView {
                anchors.fill: parent
                visible: pane.query === "" && pane.viewModel.isBrowsingLibrary
                viewModel: pane.viewModel
                onRunRequested: (model, row) => {
                    model.runLater(row);
                    pane.leaveForRun();
                }
            }

            TileListView {
                anchors.fill: parent
                visible: opacity > 0
                opacity: pane.query === "" && !pane.viewModel.isBrowsingLibrary ? 1 : 0
                viewModel: pane.viewModel
                showsSuggestionPane: !pane.showsTiles
                FadeBehavior on opacity {}
            }
        }
    }

    PermissionNotice {
        y: header.height
        width: pane.width
        height: pane.height - header.height
        shown: pane.viewModel.showPermissionOverlay
        onDismissed: pane.viewModel.showPermissionOverlay = false
    }

    NoTextNotice {
        y: header.height
        width: pane.width
        height: pane.height - header.height
        shown: pane.viewModel.showNoTextOverlay && !pane.viewModel.showPermissionOverlay
        onDismissed: pane.viewModel.showNoTextOverlay = false
    }

    // Typing goes to the field from the start, except while a notice covers it; an instruction
    // that failed comes back to it, to change or send again.
    Component.onCompleted: searchField.takeKeyboard()
    onShowsNoticeChanged: {
        if (showsNotice)
            searchField.unfocus();
        else if (showsTiles)
            searchField.takeKeyboard();
    }
    Connections {
        target: pane.viewModel
        function onStateChanged() {
            const phase = pane.viewModel.phase;
            const typedAndFailed = pane.askedInstruction !== "" && pane.viewModel.failedInstruction === pane.askedInstruction;
            if (phase === PanelViewModel.Error && typedAndFailed)
                searchField.offer(pane.askedInstruction);
            else if (phase !== PanelViewModel.Tiles)
                searchField.unfocus();
            if (phase === PanelViewModel.Suggestion)
                pane.askedInstruction = "";
        }
    }
}
