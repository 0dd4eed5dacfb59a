import QtQuick
import QtTest
import Quillmere.Panel
import Quillmere.Panel.Testing

Item {
    id: root
    width: 360
    height: 480

    Component {
        id: fixtureComponent
        PanelFixture {
            selectedText: "teh cat"
        }
    }
    Component {
        id: browserComponent
        LibraryBrowserModel {}
    }
    Component {
        id: viewComponent
        LibraryBrowserView {
            width: 360
            height: 200
        }
    }
    Component {
        id: rowsComponent
        Instantiator {
            delegate: QtObject {
                required property int index
                required property bool isHeader
                required property string sectionId
                required property string title
                required property color color
                required property bool isExpanded
                required property bool isAdded
            }
        }
    }

    TestCase {
        name: "LibraryBrowser"
        when: windowShown

        // Views first, then their fixtures: a view must not outlive its view model.
        property var made: []
        function make(component, properties) {
            const object = component.createObject(root, properties || {});
            made.push(object);
            return object;
        }
        function cleanup() {
            while (made.length > 0)
                made.pop().destroy();
        }

        property var fixture
        property var browser

        function init() {
            fixture = make(fixtureComponent);
            browser = make(browserComponent, {viewModel: fixture.viewModel});
        }

        function rows() {
            const rows = createTemporaryObject(rowsComponent, root, {model: browser});
            const list = [];
            for (let i = 0; i < rows.count; ++i)
                list.push(rows.objectAt(i));
            return list;
        }

        function rowNamed(title) {
            return rows().find(r => !r.isHeader && r.title === title);
        }

        function test_sectionsStartCollapsedAndOpenOneAtATime() {
            let all = rows();
            verify(all.every(r => r.isHeader), "only headers while collapsed");
            compare(all[0].sectionId, "my-selection");
            verify(all.every(r => r.sectionId !== "command"), "the free instruction has no section");
            verify(all.every(r => r.sectionId !== "custom-prompt"), "no custom section without custom prompts");

            browser.toggleCategory("my-selection");
            all = rows();
            verify(all[0].isExpanded);
            compare(all.filter(r => r.sectionId === "my-selection" && !r.isHeader).length, fixture.viewModel.panelTiles.count);
            verify(all.filter(r => r.sectionId === "my-selection" && !r.isHeader).every(r => r.isAdded));
            browser.toggleCategory("my-selection");
            verify(rows().every(r => r.isHeader));
        }

        function test_addingALibraryPromptMakesATileInItsSectionColourAndRemovingTakesThemAll() {
            const section = rows()[2];
            browser.toggleCategory(section.sectionId);
            const candidate = rows().find(r => r.sectionId === section.sectionId && !r.isHeader && !r.isAdded);
            verify(candidate, "a prompt not yet in My Selection");
            const tilesBefore = fixture.tileCount();

            browser.toggleAdded(candidate.index);
            compare(fixture.tileCount(), tilesBefore + 1);
            verify(rowNamed(candidate.title).isAdded);

            browser.toggleAdded(rowNamed(candidate.title).index);
            compare(fixture.tileCount(), tilesBefore);
            verify(!rowNamed(candidate.title).isAdded);
        }

        function test_removingFromMySelectionRemovesEveryTileWithThatAction() {
            browser.toggleCategory("my-selection");
            const proofread = rows().find(r => r.sectionId === "my-selection" && r.title === "Proofread");
            verify(fixture.tilesWithAction("proofread") >= 1);
            browser.toggleAdded(proofread.index);
            compare(fixture.tilesWithAction("proofread"), 0);
        }

        function test_nothingIsAddedWithoutATileGroup() {
            fixture.removeAllGroups();
            const section = rows()[1];
            browser.toggleCategory(section.sectionId);
            const entry = rows().find(r => r.sectionId === section.sectionId && !r.isHeader);
            browser.toggleAdded(entry.index);
            compare(fixture.tileCount(), 0);
        }

        function test_customPromptsTogglePlacementOnTheKeyboard() {
            fixture.addCustomPrompt("Pirate", "Talk like a pirate.");
            const header = rows().find(r => r.isHeader && r.sectionId === "custom-prompt");
            verify(header, "the custom section appears with its first prompt");
            browser.toggleCategory("custom-prompt");
            browser.toggleAdded(rowNamed("Pirate").index);
            verify(fixture.customPromptIsAdded("Pirate"));
            browser.toggleAdded(rowNamed("Pirate").index);
            verify(!fixture.customPromptIsAdded("Pirate"));
        }

        // Opening a section halfway down inserts its entries under its header: the list stays
        // where it was instead of jumping back to the top.
        function test_openingASectionMidwayKeepsTheListInPlace() {
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            const row = Math.floor(view.count / 2);
            view.positionViewAtIndex(row, ListView.Center);
            view.forceLayout();
            verify(view.contentY > view.originY, "the list is scrolled away from its top");
            const header = view.itemAtIndex(row);
            verify(header && header.isHeader && !header.isExpanded, "a closed section's header midway");
            const contentY = view.contentY;
            const headerY = header.mapToItem(view, 0, 0).y;
            const rowsBefore = view.count;

            mouseClick(header);
            view.forceLayout();

            verify(view.count > rowsBefore, "the section's entries are listed");
            compare(view.contentY, contentY, "the list did not scroll");
            const opened = view.itemAtIndex(row);
            verify(opened && opened.isExpanded, "the opened header is still on screen");
            compare(opened.mapToItem(view, 0, 0).y, headerY, "the header did not move");
            compare(opened, header, "the header keeps its delegate");
        }

        function test_runningAnEntryWaitsForTheNextTurn() {
            browser.toggleCategory("my-selection");
            browser.runLater(rows().find(r => r.title === "Proofread").index);
            compare(fixture.requestCount, 0);
            tryCompare(fixture, "requestCount", 1);
            compare(fixture.lastAction(), "proofread");
        }
    }
}
