pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Quillmere.Style
import Quillmere.Panel

// The prompt library by section (My Selection, the categories, the custom prompts), each
// collapsed until its header is pressed; every entry can be run or added to My Selection.
ListView {
    id: browser

    required property PanelViewModel viewModel
    readonly property LibraryBrowserModel browserModel: rows

    signal runRequested(LibraryBrowserModel model, int row)

    model: LibraryBrowserModel {
        id: rows
        viewModel: browser.viewModel
    }
    spacing: 2
    leftMargin: 10
    rightMargin: 10
    bottomMargin: 10
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.List
    Accessible.name: qsTranslate("Quillmere", "Library")

    delegate: Loader {
        id: rowLoader

        required property int index
        required property bool isHeader
        required property string sectionId
        required property string title
        required property string icon
        required property color color
        required property bool isExpanded
        required property bool isAdded

        width: ListView.view.width - browser.leftMargin - browser.rightMargin
        sourceComponent: isHeader ? headerRow : entryRow

        Component {
            id: headerRow
            LibrarySectionHeader {
                sectionTitle: rowLoader.title
                iconSymbol: rowLoader.icon
                sectionColor: rowLoader.color
                expanded: rowLoader.isExpanded
                onClicked: rows.toggleCategory(rowLoader.sectionId)
            }
        }
        Component {
            id: entryRow
            LibraryBrowseRow {
                entryName: rowLoader.title
                iconSymbol: rowLoader.icon
                accentColor: rowLoader.color
                added: rowLoader.isAdded
                onFired: browser.runRequested(rows, rowLoader.index)
                onToggleAdded: rows.toggleAdded(rowLoader.index)
            }
        }
    }
}
