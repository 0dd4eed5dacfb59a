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
        PanelFixture {}
    }
    Component {
        id: viewComponent
        PanelRootView {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "Notices"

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

        function buttonNamed(item, text) {
            if (item.text === text && item.clicked !== undefined)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = buttonNamed(item.children[i], text);
                if (found)
                    return found;
            }
            return null;
        }

        function test_aNoticeReplacesTheListsUntilDismissed_data() {
            return [
                {tag: "no permission", trusted: false, selection: "teh cat", notice: "permissionNotice", button: "Cancel", flag: "showPermissionOverlay"},
                {tag: "no permission, OK", trusted: false, selection: "teh cat", notice: "permissionNotice", button: "OK", flag: "showPermissionOverlay"},
                {tag: "no text", trusted: true, selection: "", notice: "noTextNotice", button: "Dismiss", flag: "showNoTextOverlay"},
            ];
        }

        function test_aNoticeReplacesTheListsUntilDismissed(data) {
            const fixture = make(fixtureComponent, {selectedText: data.selection, trusted: data.trusted});
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            const notice = findChild(view, data.notice);
            const field = findChild(view, "searchField");
            verify(!notice.visible);

            verify(fixture.runTileWithAction("custom_prompt") || fixture.runTileWithAction("proofread"));
            compare(fixture.viewModel[data.flag], true);
            tryVerify(() => notice.opacity === 1);
            tryVerify(() => !field.visible, 2000, "the field and lists give way to the notice");
            compare(fixture.requestCount, 0);

            mouseClick(buttonNamed(notice, data.button));
            compare(fixture.viewModel[data.flag], false);
            tryVerify(() => !notice.visible);
            tryVerify(() => field.visible);
        }
    }
}
