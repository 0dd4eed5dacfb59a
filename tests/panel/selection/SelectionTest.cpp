// Capturing the user's selection and replacing it, against an in-memory clipboard, a scripted
// application and a clock the tests move by hand.

#include "panel/selection/ChordSender.h"
#include "panel/selection/ClipboardSwap.h"
#include "panel/selection/SelectionCapture.h"
#include "panel/selection/SelectionReplacement.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryClipboard.h"
#include "platform/fake/RecordingKeySynthesizer.h"
#include "platform/fake/ScriptedAccessibility.h"
#include "platform/fake/ScriptedWindowManager.h"
#include "text/Graphemes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quillmere;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using panel::CaptureSource;
using panel::SelectionReplacement;
using platform::ClipboardContents;
using platform::KeyChord;

namespace {

// An ordinary editor whose window class is sent both the copy and the paste chord.
const platform::ApplicationWindow editor{0x400001, 4242, u"Gedit"_s};

ClipboardContents userClipboard()
{
    // Text plus PNG and HTML formats, so every restore is checked against all formats, not just
    // text.
    return {platform::plainTextFormat(u"A"_s),
            {u"image/png"_s, QByteArray("\x89PNG\r\n\x1a\n-pixels-", 17)},
            {u"text/html"_s, "<b>A</b>"}};
}

class Selection : public ::testing::Test {
protected:
    platform::ManualClock clock;
    platform::MemoryClipboard clipboard;
    platform::ScriptedAccessibility accessibility;
    platform::RecordingKeySynthesizer keys;
    platform::ScriptedWindowManager windowManager;
    // Members initialise in declaration order, so the fake clipboard, clock and keys exist before
    // the swap and chord sender that use them; capture and replacement share those two, letting a
    // replacement's pending restore affect a later capture.
    panel::ClipboardSwap swap{clipboard, clock};
    panel::ChordSender chords{keys, clock};
    panel::SelectionCapture capture{accessibility, windowManager, swap, chords, clock};
    panel::SelectionReplacement replacement{swap, chords, windowManager, clock};
    // Context object for every callback; resetting it stands for the panel going away.
    std::unique_ptr<QObject> controller = std::make_unique<QObject>();

    // Unset until copy()'s callback runs; an empty string means the callback ran with nothing
    // copied.
    std::optional<QString> captured;

    void copy(const panel::ChordTarget &target = {editor})
    {
        capture.copySelection(target, controller.get(), [this](const QString &text) { captured = text; });
    }
    void replace(const QString &result, bool selectionWasNonEmpty, const panel::ChordTarget &target = {editor})
    {
        // Cleared first so each table row sees only its own outcome.
        outcome.reset();
        replacement.replaceSelection(result, selectionWasNonEmpty, target, controller.get(),
                                     [this](SelectionReplacement::Outcome o) { outcome = o; });
    }
    std::optional<SelectionReplacement::Outcome> outcome;
    // The application copies `text` `after` the chord reached it.
    void applicationCopiesOnChord(const QString &text, std::chrono::milliseconds after = 20ms)
    {
        keys.onPost = [this, text, after](KeyChord) {
            // Each posted chord schedules an outside copy on the fake clock after the delay, so
            // the copy lands only when a test advances time.
            clock.runAfter(after, &clipboard, [this, text] { clipboard.copyTextFromOutside(text); });
        };
    }
};

TEST_F(Selection, theFocusedElementIsBelievedThenTheCopyChordThenTheApplicationsOwnHighlight)
{
    const platform::ApplicationWindow xterm{0x600001, 77, u"XTerm"_s};
    const platform::ApplicationWindow emacs{0x700001, 78, u"Emacs"_s};
    const platform::ApplicationWindow konsole{0x800001, 79, u"konsole"_s};
    using platform::FocusedText;
    // Order of belief: a focused element that reports text, even empty, is final; one that cannot
    // say, or a window not on the bus, gets the copy chord; XTerm and Emacs get no chord and use
    // the primary selection only when the target itself holds it.
    const struct {
        const char *name;
        std::optional<FocusedText> focused;
        platform::ApplicationWindow target;
        std::optional<platform::ApplicationWindow> primaryHolder; // the highlight is "stale word"
        QString copiedOnChord;                                    // empty: the application copies nothing
        // nullopt means the capture reports nothing selected.
        std::optional<panel::CapturedText> expected;
        std::vector<KeyChord> chords;
    } cases[] = {
        {"focused element's selection", FocusedText{u"word"_s}, editor, editor, {}, {{u"word"_s}}, {}},
        {"focused says nothing selected", FocusedText{u""_s}, editor, editor, u"x"_s, std::nullopt, {}},
        {"focused cannot say (Qt Quick)",
         FocusedText{std::nullopt},
         editor,
         editor,
         u"word"_s,
         {{u"word"_s, CaptureSource::copy}},
         {KeyChord::copy}},
        {"not on the bus: copied",
         std::nullopt,
         editor,
         editor,
         u"word"_s,
         {{u"word"_s, CaptureSource::copy}},
         {KeyChord::copy}},
        {"not on the bus, nothing copied: its highlight is stale",
         std::nullopt,
         editor,
         editor,
         {},
         std::nullopt,
         {KeyChord::copy}},
        {"terminal on the bus, nothing selected", FocusedText{u""_s, true}, konsole, konsole, {}, std::nullopt, {}},
        {"terminal on the bus, its selection",
         FocusedText{u"ls"_s, true},
         konsole,
         konsole,
         {},
         {{u"ls"_s, CaptureSource::accessibility, true}},
         {}},
        {"terminal by role only, cannot say",
         FocusedText{std::nullopt, true},
         {1, 1, u"SomeTerm"_s},
         std::nullopt,
         {},
         std::nullopt,
         {}},
        {"xterm holds the highlight",
         std::nullopt,
         xterm,
         xterm,
         {},
         {{u"stale word"_s, CaptureSource::highlight}},
         {}},
        {"xterm, the highlight is another application's", std::nullopt, xterm, editor, {}, std::nullopt, {}},
        {"xterm, nobody holds the highlight", std::nullopt, xterm, std::nullopt, {}, std::nullopt, {}},
        {"Emacs holds the highlight",
         std::nullopt,
         emacs,
         emacs,
         {},
         {{u"stale word"_s, CaptureSource::highlight}},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        accessibility.focused = c.focused;
        windowManager.primaryHolder = c.primaryHolder;
        // Every row offers the same primary selection; only primaryHolder decides whether it is
        // the target's.
        clipboard.primary = u"stale word"_s;
        keys.posted.clear();
        // An empty value clears onPost, so a chord produces no copy.
        if (c.copiedOnChord.isEmpty())
            keys.onPost = {};
        else
            applicationCopiesOnChord(c.copiedOnChord);
        // The outer optional records whether the callback ran at all, the inner one whether any
        // text was captured.
        std::optional<std::optional<panel::CapturedText>> result;
        capture.capture(c.target, controller.get(), [&](const std::optional<panel::CapturedText> &r) { result = r; });
        // Advancing to the deadline lets every path finish, including a chord that copies nothing.
        clock.advance(panel::SelectionCapture::copyDeadline);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, c.expected);
        EXPECT_EQ(keys.posted, c.chords);
    }
}

TEST_F(Selection, aLongSelectionIsCutToItsFirst32000CharactersOnEitherPath)
{
    // Each "é" is two UTF-16 units and one character.
    const QString longText = QString(u"e\u0301"_s).repeated(40'000);
    // 40,000 characters are 80,000 UTF-16 units; the expected 32,000 characters are 64,000 units,
    // so the cut counts graphemes, not units.
    const QString expected = QString(u"e\u0301"_s).repeated(32'000);

    accessibility.focused = platform::FocusedText{longText};
    std::optional<panel::CapturedText> read;
    capture.capture(editor, controller.get(), [&](const std::optional<panel::CapturedText> &r) { read = r; });
    // The focused element's result arrives only once the clock runs, even with no time passing.
    clock.advance(0ms);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, expected);

    applicationCopiesOnChord(longText);
    copy();
    // 20ms is applicationCopiesOnChord's default delay.
    clock.advance(20ms);
    ASSERT_TRUE(captured);
    EXPECT_EQ(*captured, expected);
    EXPECT_EQ(text::graphemeCount(*captured), 32'000);
}

TEST_F(Selection, theCopiedSelectionArrivesAndTheUsersWholeClipboardIsBackBeforeIt)
{
    clipboard.copyFromOutside(userClipboard());
    applicationCopiesOnChord(u"B"_s, 40ms);
    capture.copySelection({editor}, controller.get(), [this](const QString &text) {
        captured = text;
        // Checked inside the callback: the user's clipboard must already be restored when the text
        // is handed over.
        EXPECT_EQ(clipboard.contents(), userClipboard()) << "the clipboard is back before the panel sees the text";
    });
    EXPECT_EQ(keys.posted, std::vector{KeyChord::copy});
    clock.advance(30ms);
    EXPECT_FALSE(captured);
    // The copy lands 40ms after the chord and is delivered at once.
    clock.advance(10ms);
    EXPECT_EQ(captured, u"B"_s);
    EXPECT_EQ(clipboard.contents(), userClipboard());
}

TEST_F(Selection, nothingCopiedEndsAtTheDeadlineAndLeavesTheClipboardAlone)
{
    // Run once with an empty clipboard and once with a full one.
    for (const ClipboardContents &before : {ClipboardContents{}, userClipboard()}) {
        clipboard.copyFromOutside(before);
        const quint64 count = clipboard.changeCount();
        captured.reset();
        copy();
        clock.advance(290ms);
        EXPECT_FALSE(captured);
        // The deadline is 300ms: nothing at 290ms, then an empty string at 300ms.
        clock.advance(10ms);
        EXPECT_EQ(captured, u""_s);
        // The change count proves nothing was written back to the clipboard.
        EXPECT_EQ(clipboard.changeCount(), count) << "an unchanged clipboard stays with its owner";
    }
}

TEST_F(Selection, aCopyLandingAfterTheDeadlineIsNotReadAndStaysOnTheClipboard)
{
    clipboard.copyTextFromOutside(u"A"_s);
    applicationCopiesOnChord(u"late"_s, 400ms);
    copy();
    clock.advance(300ms);
    EXPECT_EQ(captured, u""_s);
    clock.advance(100ms);
    // The late copy is neither read nor overwritten by a restore.
    EXPECT_EQ(clipboard.string(), u"late"_s);
}

TEST_F(Selection, ourOwnClipboardWritesDuringTheWaitAreNotTakenForTheCopy)
{
    clipboard.copyTextFromOutside(u"A"_s);
    applicationCopiesOnChord(u"B"_s, 50ms);
    copy();
    clock.advance(10ms);
    // This program's own write at 10ms changes the clipboard but must not be taken for the
    // application's copy, which lands at 50ms.
    swap.swapClipboard(u"dictated"_s); // dictation typing meanwhile
    clock.advance(20ms);
    EXPECT_FALSE(captured);
    clock.advance(20ms);
    EXPECT_EQ(captured, u"B"_s);
}

TEST_F(Selection, noCopyChordGoesToATerminal)
{
    // The Konsole case: with nothing selected its Ctrl+Shift+C interrupts the running program.
    applicationCopiesOnChord(u"ls -l"_s);
    // XTerm and konsole by window class, SomeTerm only by the flag that the focused element is a
    // terminal.
    const panel::ChordTarget terminals[] = {
        {platform::ApplicationWindow{1, 1, u"XTerm"_s}},
        {platform::ApplicationWindow{2, 2, u"konsole"_s}},
        {platform::ApplicationWindow{3, 3, u"SomeTerm"_s}, true},
    };
    for (const panel::ChordTarget &terminal : terminals) {
        captured.reset();
        copy(terminal);
        // The empty result comes without waiting for a copy deadline.
        clock.advance(0ms);
        EXPECT_EQ(captured, u""_s) << terminal.window->windowClass.toStdString();
    }
    EXPECT_TRUE(keys.posted.empty());
}

TEST_F(Selection, aChordWaitsForTheShortcutsModifiersToBeReleasedButNotForever)
{
    keys.held = true;
    copy();
    // While the modifiers stay held the chord waits; it goes out soon after they are released.
    clock.advance(500ms);
    EXPECT_TRUE(keys.posted.empty());
    keys.held = false;
    clock.advance(10ms);
    EXPECT_EQ(keys.posted.size(), 1u);

    keys.held = true;
    copy();
    // Held from the start, the chord still goes out once a second has passed.
    clock.advance(990ms);
    EXPECT_EQ(keys.posted.size(), 1u);
    clock.advance(10ms);
    EXPECT_EQ(keys.posted.size(), 2u) << "a key held for a second is not the shortcut's any more";
}

TEST_F(Selection, aReplacedSelectionIsPastedAndTheWholeClipboardComesBackAfterTheTargetReadIt)
{
    clipboard.copyFromOutside(userClipboard());
    // The focus is on the panel's own window, so the editor must be activated before the paste.
    windowManager.focused = platform::ApplicationWindow{9, 9, u"Quillmere"_s};

    replace(u"result"_s, true);
    EXPECT_EQ(clipboard.string(), u"result"_s);
    EXPECT_TRUE(clipboard.contents().contains(
        platform::ClipboardFormat{QString::fromLatin1(platform::transientMimeType), platform::transientMarker}))
        << "kept out of clipboard histories while passing through";
    EXPECT_EQ(windowManager.activated, std::vector{editor});

    clock.advance(149ms);
    EXPECT_TRUE(keys.posted.empty());
    clock.advance(1ms);
    // The paste chord goes out 150ms after the replacement starts.
    EXPECT_EQ(keys.posted, std::vector{KeyChord::paste});

    // A slow application has not read it yet: the result must stay.
    clock.advance(1000ms);
    EXPECT_EQ(clipboard.string(), u"result"_s);
    EXPECT_FALSE(outcome);
    // The target reading the clipboard is what triggers the restore here and confirms the paste.
    clipboard.readFromOutside();
    EXPECT_EQ(clipboard.contents(), userClipboard());
    EXPECT_EQ(outcome, SelectionReplacement::Outcome::pasted);
    EXPECT_FALSE(swap.hasPendingRestore());
}

TEST_F(Selection, theRestoreComesNoSoonerThanAQuarterSecondAfterThePaste)
{
    clipboard.copyTextFromOutside(u"A"_s);
    replace(u"result"_s, true);
    clock.advance(150ms);
    clipboard.readFromOutside(); // a fast application
    // The paste went out at 150ms, so the restore is due at 400ms even though the read came at
    // once.
    clock.advance(249ms);
    EXPECT_EQ(clipboard.string(), u"result"_s);
    clock.advance(1ms);
    EXPECT_EQ(clipboard.string(), u"A"_s);
    EXPECT_EQ(outcome, SelectionReplacement::Outcome::pasted);
}

TEST_F(Selection, aPasteThatDidNotHappenLeavesTheResultAsTheUsersOwnCopy)
{
    // The Emacs and Vim case seen from here: Ctrl+V went out, nothing read the clipboard.
    const struct {
        const char *name;
        bool keysAccepted;
        std::chrono::milliseconds until;
    } cases[] = {
        {"nobody read it", true, 150ms + panel::ClipboardSwap::restoreLimit},
        {"the desktop refused the keys", false, 150ms},
    };
    // Without a read, notPasted comes restoreLimit after the paste; refused keys give it as soon
    // as the paste fails at 150ms.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.copyFromOutside(userClipboard());
        keys.accepts = c.keysAccepted;
        replace(u"result"_s, true);
        clock.advance(c.until - 1ms);
        EXPECT_FALSE(outcome);
        clock.advance(1ms);
        EXPECT_EQ(outcome, SelectionReplacement::Outcome::notPasted);
        EXPECT_EQ(clipboard.contents(), ClipboardContents{platform::plainTextFormat(u"result"_s)})
            << "an ordinary copy, and the user's clipboard is not put back over it";
        EXPECT_FALSE(swap.hasPendingRestore());
        // Nothing is scheduled any more, so the result stays as the user's copy.
        clock.advance(10s);
        EXPECT_EQ(clipboard.string(), u"result"_s);
    }
}

TEST_F(Selection, aClipboardChangedBeforeTheRestoreIsLeftAlone)
{
    const struct {
        const char *name;
        bool readFirst;
        SelectionReplacement::Outcome expected;
    } cases[] = {
        {"after the paste was read", true, SelectionReplacement::Outcome::pasted},
        {"before anything was read", false, SelectionReplacement::Outcome::unconfirmed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.copyTextFromOutside(u"A"_s);
        replace(u"result"_s, true);
        clock.advance(150ms);
        if (c.readFirst)
            clipboard.readFromOutside();
        clipboard.copyTextFromOutside(u"the user's new copy"_s);
        // The user's new copy, made before any restore, must survive; the outcome depends only on
        // whether the paste was read first.
        clock.advance(panel::ClipboardSwap::restoreLimit);
        EXPECT_EQ(clipboard.string(), u"the user's new copy"_s);
        EXPECT_EQ(outcome, c.expected);
        EXPECT_FALSE(swap.hasPendingRestore());
    }
}

TEST_F(Selection, theShortcutRightAfterAnInsertGivesTheClipboardBackBeforeCopying)
{
    clipboard.copyTextFromOutside(u"A"_s);
    replace(u"result"_s, true);
    // At 200ms the paste has gone out but its restore, due 250ms after it, is still pending.
    clock.advance(200ms);
    std::optional<QString> clipboardAtCopy;
    // Records the clipboard at the moment the copy chord is posted, then lets the application copy
    // "B".
    keys.onPost = [&](KeyChord) {
        clipboardAtCopy = clipboard.string();
        clipboard.copyTextFromOutside(u"B"_s);
    };
    copy();
    // The pending restore is done before the copy chord, so the application copies over the user's
    // own clipboard.
    EXPECT_EQ(clipboardAtCopy, u"A"_s);
    clock.advance(10ms);
    EXPECT_EQ(captured, u"B"_s);
    // After the capture the user's clipboard is put back again.
    EXPECT_EQ(clipboard.string(), u"A"_s);
}

TEST_F(Selection, whenNothingCanBePastedTheResultIsLeftAsAnOrdinaryCopy)
{
    const struct {
        const char *name;
        bool selectionWasNonEmpty;
        panel::ChordTarget target;
    } cases[] = {
        {"empty selection", false, {editor}},
        {"terminal without a paste chord", true, {platform::ApplicationWindow{3, 3, u"XTerm"_s}}},
        {"terminal known by its role only", true, {platform::ApplicationWindow{3, 3, u"SomeTerm"_s}, true}},
        {"Emacs", true, {platform::ApplicationWindow{4, 4, u"Emacs"_s}}},
        {"gvim", true, {platform::ApplicationWindow{5, 5, u"Gvim"_s}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.copyTextFromOutside(u"A"_s);
        keys.posted.clear();
        replace(u"result"_s, c.selectionWasNonEmpty, c.target);
        // Five seconds is long enough for any scheduled paste or restore to have run.
        clock.advance(5s);
        EXPECT_EQ(outcome, SelectionReplacement::Outcome::leftOnClipboard);
        EXPECT_TRUE(keys.posted.empty());
        EXPECT_EQ(clipboard.contents(), ClipboardContents{platform::plainTextFormat(u"result"_s)})
            << "text for the user to paste is not kept out of clipboard histories";
        EXPECT_FALSE(swap.hasPendingRestore());
    }
}

TEST_F(Selection, whenThePanelIsGoneBeforeThePasteTheClipboardComesBackAfterAQuarterSecond)
{
    clipboard.copyTextFromOutside(u"A"_s);
    replace(u"result"_s, true);
    // The controller goes before the paste at 150ms, so no paste chord goes out.
    controller.reset();
    clock.advance(150ms + 249ms);
    EXPECT_EQ(clipboard.string(), u"result"_s);
    clock.advance(1ms);
    // The restore still runs 250ms after the paste's planned time, though the outcome callback
    // never fires without its context object.
    EXPECT_EQ(clipboard.string(), u"A"_s);
    EXPECT_TRUE(keys.posted.empty());
    EXPECT_FALSE(outcome);
}

} // namespace
