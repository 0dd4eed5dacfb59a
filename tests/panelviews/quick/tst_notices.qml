import QtQuick
import QtTest
import Quillmere.Panel
import Quillmere.Panel.Testing
import Quillmere.Style.Testing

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
    // The panel at the size it first opens at.
    Component {
        id: firstSizeComponent
        PanelRootView {
            width: 280
            height: 300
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

        // Under reduce motion a notice still fades (a fade is no motion); only its scale stays put.
        function test_underReduceMotionANoticeFadesWithoutGrowing() {
            StyleFixture.desktopReducesMotion = true;
            const fixture = make(fixtureComponent, {selectedText: ""});
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            const notice = findChild(view, "noTextNotice");
            // Every opacity drawn, not only those a poll happens to see: a loaded machine skips polls.
            let between = false;
            let firstFrameAfter = -1;
            const started = Date.now();
            const record = () => {
                if (firstFrameAfter < 0)
                    firstFrameAfter = Date.now() - started;
                between = between || (notice.opacity > 0.05 && notice.opacity < 0.95);
            };
            notice.opacityChanged.connect(record);
            verify(fixture.runTileWithAction("proofread"));
            tryVerify(() => {
                compare(notice.scale, 1);
                return notice.opacity === 1;
            });
            notice.opacityChanged.disconnect(record);
            StyleFixture.reset();
            // A spring animation steps through the time a frame took: when the first frame comes after
            // the short fade is over (a sanitizer build on a busy machine), no frame can show it.
            if (!between && firstFrameAfter > 250)
                skip("the first frame came " + firstFrameAfter + " ms late, after the fade would have ended");
            verify(between, "it passed through the opacities between, not at one go");
        }

        // At the size the panel first opens at not every tile fits: the list fades where it goes on,
        // and not once it is scrolled to its end.
        function test_aListThatGoesOnBelowFadesAtItsBottom() {
            const fixture = make(fixtureComponent, {selectedText: "teh cat"});
            const view = make(firstSizeComponent, {viewModel: fixture.viewModel});
            const list = findChild(view, "tileList");
            tryVerify(() => list.moreBelow, 1000, "more tiles than fit");
            list.positionViewAtEnd();
            tryVerify(() => !list.moreBelow);
        }
    }
}
