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
            selectedText: "teh cat sat on the mat"
        }
    }
    Component {
        id: viewComponent
        PanelRootView {
            anchors.fill: parent
        }
    }
    Component {
        id: resultsComponent
        PanelSearchResults {}
    }
    Component {
        id: titlesComponent
        Instantiator {
            delegate: QtObject {
                required property string title
                required property string identifier
                required property bool isCustom
            }
        }
    }

    TestCase {
        name: "Search"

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
        when: windowShown

        property var fixture
        property var view

        function init() {
            fixture = make(fixtureComponent);
        }

        function rowsOf(results) {
            const rows = createTemporaryObject(titlesComponent, root, {model: results});
            const list = [];
            for (let i = 0; i < rows.count; ++i)
                list.push(rows.objectAt(i));
            return list;
        }

        function openView() {
            view = make(viewComponent, {viewModel: fixture.viewModel});
            const area = findChild(view, "searchArea");
            area.forceActiveFocus();
            return area;
        }

        function test_resultsAreSortedByTitleAcrossLibraryAndCustomPrompts() {
            fixture.addCustomPrompt("Aardvark mail", "Write it as an email to an aardvark.");
            fixture.addCustomPrompt("Zebra note", "Turn it into an email for zebras.");
            const results = createTemporaryObject(resultsComponent, root, {viewModel: fixture.viewModel, query: "  EMAIL \n"});
            const rows = rowsOf(results);
            verify(rows.length >= 3, "the library's email prompt and both custom prompts");
            compare(rows[0].title, "Aardvark mail");
            compare(rows[rows.length - 1].title, "Zebra note");
            verify(rows[0].identifier.startsWith("custom:"));
            const titles = rows.map(r => r.title);
            const sorted = titles.slice().sort((a, b) => a.localeCompare(b));
            compare(titles, sorted);
            const identifiers = new Set(rows.map(r => r.identifier));
            compare(identifiers.size, rows.length, "each prompt once");
        }

        function test_blankQueriesFindNothingAndFreeInstructionsAreNeverListed() {
            const results = createTemporaryObject(resultsComponent, root, {viewModel: fixture.viewModel, query: " \n\t"});
            compare(results.count, 0);
            // The library's free-instruction prompt ("Ask AI") runs as the field itself.
            results.query = "Ask AI";
            verify(rowsOf(results).every(r => r.title !== "Ask AI"));
        }

        function test_arrowsMoveTheHighlightWithinTheResultsAndReturnRunsIt() {
            const area = openView();
            const field = findChild(view, "searchField");
            area.text = "translate to";
            verify(field.resultCount >= 3);
            keyClick(Qt.Key_Up);
            compare(field.selectedIndex, 0, "Up at the first result stays there");
            for (let i = 0; i < field.resultCount + 2; ++i)
                keyClick(Qt.Key_Down);
            compare(field.selectedIndex, field.resultCount - 1, "Down at the last result stays there");
            keyClick(Qt.Key_Up);
            compare(field.selectedIndex, field.resultCount - 2);

            keyClick(Qt.Key_Return);
            compare(area.text, "", "running clears the field");
            tryCompare(fixture, "requestCount", 1);
            verify(fixture.lastAction().startsWith("translate"), fixture.lastAction());
            compare(fixture.lastPrompt(), "teh cat sat on the mat");
        }

        function test_whenResultsShrinkReturnRunsTheLastOne() {
            fixture.addCustomPrompt("Qxv first", "Say it once.");
            fixture.addCustomPrompt("Qxv second", "Say it twice.");
            fixture.addCustomPrompt("Qxv third", "Say it thrice.");
            const area = openView();
            const field = findChild(view, "searchField");
            area.text = "qxv";
            compare(field.resultCount, 3);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            fixture.removeCustomPrompt("Qxv third");
            compare(field.resultCount, 2);
            compare(field.effectiveIndex, 1);
            keyClick(Qt.Key_Return);
            tryCompare(fixture, "requestCount", 1);
            compare(fixture.lastInstruction(), "Say it twice.");
        }

        function test_returnAsksTheAIWhenNothingMatchesAndShiftReturnBreaksTheLine() {
            const area = openView();
            area.text = "zebra quartz";
            area.cursorPosition = area.length;
            keyClick(Qt.Key_Return, Qt.ShiftModifier);
            compare(area.text, "zebra quartz\n");
            wait(0);
            compare(fixture.requestCount, 0, "Shift+Return runs nothing");
            keyClick(Qt.Key_Return);
            compare(area.text, "");
            tryCompare(fixture, "requestCount", 1);
            compare(fixture.lastAction(), "command");
            verify(fixture.lastPrompt().indexOf("Instruction:\nzebra quartz\n\nText:\nteh cat sat on the mat") > 0,
                   fixture.lastPrompt());
        }

        function test_blankTextShowsTheTilesAndReturnDoesNothing() {
            const area = openView();
            area.text = "   \n ";
            compare(fixture.viewModel.hasSearchText, false);
            keyClick(Qt.Key_Return);
            wait(0);
            compare(fixture.requestCount, 0);
        }

        function test_theFieldHasTheKeyboardFromTheStartAndLeavesTheTilesOnlyWhenTheUserMovesThere() {
            view = make(viewComponent, {viewModel: fixture.viewModel});
            const area = findChild(view, "searchArea");
            tryVerify(() => area.activeFocus, 1000, "typing goes to the field as the panel opens");
            tryCompare(fixture.viewModel, "isCommandFieldFocused", true);
            verify(fixture.viewModel.activeTile, "Return still runs the first tile");
            keyClick("m");
            keyClick("a");
            keyClick("i");
            keyClick("l");
            compare(area.text, "mail");
            compare(fixture.viewModel.hasSearchText, true);

            area.text = "";
            area.focus = false;
            tryCompare(fixture.viewModel, "isCommandFieldFocused", false);
            mouseClick(area);
            tryCompare(fixture.viewModel, "isCommandFieldFocused", true);
            verify(!fixture.viewModel.activeTile, "clicking into the field leaves the tiles");
        }

        function test_aNoticeTakesTheKeyboardFromTheFieldAndGivesItBack() {
            const empty = make(fixtureComponent, {selectedText: ""});
            view = make(viewComponent, {viewModel: empty.viewModel});
            const area = findChild(view, "searchArea");
            tryVerify(() => area.activeFocus);
            verify(empty.runTileWithAction("proofread"));
            verify(empty.viewModel.showNoTextOverlay);
            verify(!area.activeFocus);
            keyClick("x");
            compare(area.text, "", "nothing typed into a field the notice covers");
            empty.viewModel.showNoTextOverlay = false; // Dismiss
            tryVerify(() => area.activeFocus);
            keyClick("x");
            compare(area.text, "x");
        }
    }
}
