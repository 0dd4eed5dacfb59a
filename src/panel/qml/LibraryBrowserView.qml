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

    objectName: "libraryBrowser"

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

        width: ListView.view.width - browser.leftMargin - browser.rightMargin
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
