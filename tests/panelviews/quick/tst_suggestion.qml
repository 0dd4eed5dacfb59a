import QtQuick
import QtTest
import QtQuick.Templates as T
import Quillmere.Panel
import Quillmere.Panel.Testing

Item {
    id: root
    width: 760
    height: 460

    Component {
        id: fixtureComponent
        PanelFixture {
            selectedText: "Their going too the park"
        }
    }
    Component {
        id: viewComponent
        PanelRootView {
            anchors.fill: parent
        }
    }
    Component {
        id: barComponent
        ActionBar {
            width: 400
            height: 32
            canCopy: true
            canRetry: true
            canInsert: true
            prefersCopy: false
        }
    }
    Component {
        id: markupComponent
        ProofreadMarkup {}
    }
    Component {
        id: revealComponent
        StreamRevealText {}
    }

    TestCase {
        name: "SuggestionCard"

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

        function test_theCorrectionsLabel_data() {
            return [
                {tag: "none", count: 0, shown: false, text: ""},
                {tag: "one", count: 1, shown: true, text: "1 correction"},
                {tag: "three", count: 3, shown: true, text: "3 corrections"},
            ];
        }

        function test_theCorrectionsLabel(data) {
            const bar = createTemporaryObject(barComponent, root, {correctionCount: data.count});
            const labels = [];
            for (let i = 0; i < bar.children.length; ++i)
                if (bar.children[i].visible && bar.children[i].text !== undefined && bar.children[i].text.indexOf("correction") >= 0)
                    labels.push(bar.children[i].text);
            compare(labels.length, data.shown ? 1 : 0);
            if (data.shown)
                compare(labels[0], data.text);
        }

        function test_onlyRangesInsideTheTextAndAfterTheLastOneAreUnderlined() {
            const markup = createTemporaryObject(markupComponent, root, {
                text: "abc def ghi",
                highlights: [{location: 4, length: 3}, {location: 0, length: 3}, {location: 2, length: 3},
                             {location: 9, length: 9}, {location: 8, length: 0}]
            });
            verify(markup.isMarked);
            compare(markup.html.split("<span").length - 1, 2, markup.html);
            verify(markup.html.indexOf(">abc</span>") > 0);
            verify(markup.html.indexOf(">def</span>") > 0);
            markup.highlights = [{location: 20, length: 1}];
            verify(!markup.isMarked, "nothing to underline: plain text");
            markup.text = "a < b";
            markup.highlights = [{location: 0, length: 1}];
            verify(markup.html.indexOf("&lt;") > 0, "the text is not read as markup");
        }

        function test_theNewestGlyphsFadeInUnlessMotionIsReduced() {
            const reveal = createTemporaryObject(revealComponent, root, {text: "Hello <world>", color: "black", revealWindow: 14});
            // Laid out once per frame, however many pieces arrived.
            tryVerify(() => reveal.styledText !== "");
            const styled = reveal.styledText;
            verify(styled.indexOf("#00000000") > 0, "the newest glyph is invisible: " + styled);
            verify(styled.indexOf("&lt;") >= 0);
            compare(styled.split("<font").length - 1, 12, "every glyph but the space fades");
            reveal.revealWindow = 0;
            tryCompare(reveal, "styledText", "Hello &lt;world&gt;");
        }

        function test_aProofreadShowsItsCorrectionsAndInsertHandsOverTheResult() {
            const fixture = make(fixtureComponent);
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            verify(fixture.runTileWithAction("proofread"));
            fixture.viewModel.suggestionPaneReady = true;
            fixture.sendDelta("They're going ");
            fixture.sendDelta("to the park");
            fixture.finish("They're going to the park");
            compare(fixture.viewModel.proofreadCorrectionCount, 2);
            let confirmed = "";
            fixture.viewModel.confirmRequested.connect(text => confirmed = text);
            fixture.viewModel.confirmResult();
            compare(confirmed, "They're going to the park");
        }

        function test_theBarOffersOnlyWhatTheStateAllows() {
            const fixture = make(fixtureComponent);
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            fixture.viewModel.suggestionPaneReady = true;
            const copy = findChild(view, "copyButton");
            const regenerate = findChild(view, "regenerateButton");

            // A free instruction streams: nothing to act on yet but the text so far, by right click.
            fixture.viewModel.runInstruction("Make it rhyme");
            fixture.sendDelta("Roses are red");
            verify(!copy.enabled && !regenerate.enabled);
            mouseClick(view, view.width - 100, 100, Qt.RightButton);
            const copyItem = findChild(view, "copyMenuItem");
            tryVerify(() => copyItem.visible);
            verify(copyItem.enabled);
            mouseClick(copyItem);
            compare(fixture.clipboardText, "Roses are red");

            // Done: Copy, but no Regenerate without a tile to run again.
            fixture.finish("Roses are red, violets are blue");
            verify(copy.enabled);
            verify(!regenerate.enabled);
        }

        function test_badAnswersEndInAStateTheUserCanLeave() {
            const fixture = make(fixtureComponent);
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            fixture.viewModel.suggestionPaneReady = true;

            // An error in the middle of the stream: the message and Retry, which runs the tool again.
            verify(fixture.runTileWithAction("proofread"));
            fixture.sendDelta("They're go");
            fixture.failWithNetworkError();
            compare(fixture.viewModel.errorMessage, "Couldn't reach the server. Check your internet connection and try again.");
            wait(50);
            const retry = findChild(view, "retryButton");
            verify(retry && retry.visible);
            mouseClick(retry);
            compare(fixture.requestCount, 2);

            // A very long answer is shown whole.
            const longAnswer = "word ".repeat(20000);
            fixture.sendDelta(longAnswer);
            fixture.finish(longAnswer);
            verify(fixture.viewModel.resultText.length >= 99990);
            const copy = findChild(view, "copyButton");
            verify(copy.enabled);
            mouseClick(copy);
            compare(fixture.clipboardText.length, fixture.viewModel.resultText.length);
        }

        function test_theHeaderSaysHowTheTextTravels_data() {
            return [
                {tag: "TLS", reach: "encrypted", label: "Encrypted", name: "Quillmere, Encrypted"},
                {tag: "loopback", reach: "thisComputer", label: "On this computer", name: "Quillmere, On this computer"},
                {tag: "plain over a network", reach: "unprotected", label: "", name: "Quillmere"},
            ];
        }

        function test_theHeaderSaysHowTheTextTravels(data) {
            const fixture = make(fixtureComponent, {backendReach: data.reach});
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            const label = findChild(view, "connectionLabel");
            compare(label.text, data.label);
            compare(label.parent.visible, data.label !== "", "the badge shows only with something to say");
        }

        function test_whereInsertDoesNotReplaceTheBarSaysSoAndATerminalOffersCopyFirst() {
            const fixture = make(fixtureComponent);
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            fixture.viewModel.suggestionPaneReady = true;
            fixture.setInsertRoute("Pastes at the terminal's cursor", true);
            verify(fixture.runTileWithAction("proofread"));
            fixture.finish("Their going to the park");
            const hint = findChild(view, "insertHint");
            verify(hint.visible);
            compare(hint.text, "Pastes at the terminal's cursor");
            const first = findChild(view, "copyButton");
            compare(first.Accessible.name, "Copy");
            compare(first.T.ToolTip.text, "Copy (Return)");
            compare(findChild(view, "insertButton").T.ToolTip.text, "Insert at the cursor (Ctrl+Return)");
            mouseClick(first);
            compare(fixture.clipboardText, "Their going to the park");
            const toast = findChild(view, "copiedToast");
            tryCompare(toast, "opacity", 1);

            fixture.setInsertRoute("", false);
            verify(!hint.visible);
            compare(findChild(view, "insertButton").T.ToolTip.text, "Insert (Return)");
        }

        // Where text is drawn in the suggestion pane: the first and the last row with ink, and how
        // many rows have some.
        function inkedRows(image) {
            const left = Math.round(image.width / 2) + 20;
            let first = -1, last = -1, count = 0;
            for (let y = 0; y < image.height - 60; ++y) {
                let inked = false;
                for (let x = left; x < image.width - 20 && !inked; x += 2)
                    inked = image.pixel(x, y).r < 0.5;
                if (inked) {
                    if (first < 0)
                        first = y;
                    last = y;
                    ++count;
                }
            }
            return [first, last, count];
        }

        function test_theResultTakesTheStreamedTextsPlaceWithoutMovingALine() {
            const fixture = make(fixtureComponent);
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            fixture.viewModel.suggestionPaneReady = true;
            verify(fixture.runTileWithAction("paraphrase")); // no corrections underlined
            const text = "They're going to the park, where the children play until the evening comes and the lights go on.";
            fixture.sendDelta(text);
            const streaming = findChild(view, "streamingText");
            tryVerify(() => streaming.visible && streaming.contentHeight > 0);
            // Drawn in full: the pane and the text have faded in.
            tryCompare(findChild(view, "suggestionPane"), "opacity", 1);
            tryCompare(streaming, "opacity", 1);
            const streamedHeight = streaming.topMargin + streaming.contentHeight;
            const streamedRows = inkedRows(grabImage(view));
            fixture.finish(text);
            verify(!streaming.visible, "the streamed text is gone in the frame the result comes");
            const result = findChild(view, "resultFlick");
            verify(result.visible);
            fuzzyCompare(result.contentHeight, streamedHeight, 1, "the same lines, the same spacing");
            verify(streamedRows[2] > 20, "the streamed text is drawn: " + streamedRows);
            compare(inkedRows(grabImage(view)), streamedRows, "every line of text where it was");
        }

        function test_aCorrectionTellsWhatItReplaced() {
            const markup = createTemporaryObject(markupComponent, root, {
                text: "The cat sat on the mat",
                highlights: [{location: 0, length: 3, original: "Teh"}, {location: 15, length: 3, original: ""}]
            });
            compare(markup.explanationAt(1), "Corrected from “Teh”");
            compare(markup.explanationAt(16), "Added");
            compare(markup.explanationAt(5), "");
        }

        function test_aToolThatNeedsAProviderSaysHowToGetOneAndOffersNoRetry() {
            const fixture = make(fixtureComponent);
            const view = make(viewComponent, {viewModel: fixture.viewModel});
            fixture.viewModel.suggestionPaneReady = true;
            const area = findChild(view, "searchArea");
            area.text = "zebra quartz";
            keyClick(Qt.Key_Return);
            tryCompare(fixture, "requestCount", 1);
            fixture.failNeedingAProvider();
            verify(fixture.viewModel.errorMessage.indexOf("needs an AI provider") >= 0, fixture.viewModel.errorMessage);
            verify(!findChild(view, "retryButton").visible, "retrying cannot help");
            compare(area.text, "zebra quartz", "the instruction comes back to change or send again");
            tryVerify(() => area.activeFocus);

            // Other failures keep their Retry.
            verify(fixture.runTileWithAction("proofread"));
            fixture.failWithNetworkError();
            tryVerify(() => findChild(view, "retryButton").visible);
        }
    }
}
