pragma ComponentBehavior: Bound

import QtQuick
import Quillmere.Style
import Quillmere.Panel

// The prompt library by section (My Selection, the categories, the custom prompts), each
// collapsed until its header is pressed; every entry can be run or added to My Selection.
QMListView {
    id: browser

    required property PanelViewModel viewModel
    readonly property LibraryBrowserModel browserModel: rows

    signal runRequested(LibraryBrowserModel model, int row)

    objectName: "libraryBrowser"

    model: LibraryBrowserModel {
        id: rows
        viewModel: browser.viewModel
    }
    Accessible.name: qsTranslate("Quillmere", "Library")

    delegate: Item {
        id: rowItem

        required property int index
        required property bool isHeader
        required property string sectionId
        required property string title
        required property string icon
        required property color color
        required property bool isExpanded
        required property bool isAdded

        width: browser.rowWidth
        implicitHeight: isHeader ? headerRow.implicitHeight : entryRow.implicitHeight

        LibrarySectionHeader {
            id: headerRow
            width: parent.width
            visible: rowItem.isHeader
            sectionTitle: rowItem.title
            iconSymbol: rowItem.icon
            sectionColor: rowItem.color
            expanded: rowItem.isExpanded
            onClicked: rows.toggleCategory(rowItem.sectionId)
        }
        LibraryBrowseRow {
            id: entryRow
            width: parent.width
            visible: !rowItem.isHeader
            entryName: rowItem.title
            iconSymbol: rowItem.icon
            accentColor: rowItem.color
            added: rowItem.isAdded
            onFired: browser.runRequested(rows, rowItem.index)
            onToggleAdded: rows.toggleAdded(rowItem.index)
        }
    }
}
