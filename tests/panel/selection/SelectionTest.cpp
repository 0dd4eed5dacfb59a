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

const platform::ApplicationWindow editor{0x400001, 4242, u"Gedit"_s};

ClipboardContents userClipboard()
{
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
    panel::ClipboardSwap swap{clipboard, clock};
    panel::ChordSender chords{keys, clock};
    panel::SelectionCapture capture{accessibility, swap, chords, clock};
    panel::SelectionReplacement replacement{swap, chords, windowManager, clock};
    std::unique_ptr<QObject> controller = std::make_unique<QObject>();

    std::optional<QString> captured;

    void copy(const std::optional<platform::ApplicationWindow> &target = editor)
    {
        capture.copySelection(target, controller.get(), [this](const QString &text) { captured = text; });
    }
    // The application copies `text` `after` the chord reached it.
    void applicationCopiesOnChord(const QString &text, std::chrono::milliseconds after = 20ms)
    {
        keys.onPost = [this, text, after](KeyChord) {
            clock.runAfter(after, &clipboard, [this, text] { clipboard.copyTextFromOutside(text); });
        };
    }
};

TEST_F(Selection, readersAreAskedInOrderAndOnlyANonEmptySelectionCounts)
{
    using Readers = panel::SelectionCapture::Readers;
    const Readers both{panel::SelectionCapture::accessibilityReader, panel::SelectionCapture::highlightReader};
    const struct {
        const char *name;
        std::optional<QString> focused;
        std::optional<QString> highlighted;
        Readers readers;
        std::optional<QString> text;
        CaptureSource source;
    } cases[] = {
        {"focused element", u"word"_s, u"other"_s, both, u"word"_s, CaptureSource::accessibility},
        {"no accessible focus", std::nullopt, u"word"_s, both, u"word"_s, CaptureSource::highlight},
        // The highlight may belong to another window when the focused one says nothing is selected.
        {"focused says nothing selected", u""_s, u"stale"_s, both, std::nullopt, {}},
        {"neither knows", std::nullopt, std::nullopt, both, std::nullopt, {}},
        {"empty highlight", std::nullopt, u""_s, both, std::nullopt, {}},
        {"highlight only", u"word"_s, u"other"_s, panel::SelectionCapture::highlightReader, u"other"_s,
         CaptureSource::highlight},
        {"accessibility only",
         std::nullopt,
         u"other"_s,
         panel::SelectionCapture::accessibilityReader,
         std::nullopt,
         {}},
    };
    for (const auto &c : cases) {
        accessibility.focusedSelection = c.focused;
        clipboard.primary = c.highlighted;
        const auto read = capture.readSelectedText(c.readers);
        ASSERT_EQ(read.has_value(), c.text.has_value()) << c.name;
        if (read) {
            EXPECT_EQ(read->text, *c.text) << c.name;
            EXPECT_EQ(read->source, c.source) << c.name;
        }
    }
}

TEST_F(Selection, aLongSelectionIsCutToItsFirst32000CharactersOnEitherPath)
{
    // Each "é" is two UTF-16 units and one character.
    const QString longText = QString(u"e\u0301"_s).repeated(40'000);
    const QString expected = QString(u"e\u0301"_s).repeated(32'000);

    accessibility.focusedSelection = longText;
    EXPECT_EQ(capture.readSelectedText()->text, expected);

    applicationCopiesOnChord(longText);
    copy();
    clock.advance(20ms);
    ASSERT_TRUE(captured);
    EXPECT_EQ(*captured, expected);
    EXPECT_EQ(text::graphemeCount(*captured), 32'000);
}

TEST_F(Selection, theCopiedSelectionArrivesAndTheUsersWholeClipboardIsBackBeforeIt)
{
    clipboard.copyFromOutside(userClipboard());
    applicationCopiesOnChord(u"B"_s, 40ms);
    capture.copySelection(editor, controller.get(), [this](const QString &text) {
        captured = text;
        EXPECT_EQ(clipboard.contents(), userClipboard()) << "the clipboard is back before the panel sees the text";
    });
    EXPECT_EQ(keys.posted, std::vector{KeyChord::copy});
    clock.advance(30ms);
    EXPECT_FALSE(captured);
    clock.advance(10ms);
    EXPECT_EQ(captured, u"B"_s);
    EXPECT_EQ(clipboard.contents(), userClipboard());
}

TEST_F(Selection, nothingCopiedEndsAtTheDeadlineAndLeavesTheClipboardAlone)
{
    for (const ClipboardContents &before : {ClipboardContents{}, userClipboard()}) {
        clipboard.copyFromOutside(before);
        const quint64 count = clipboard.changeCount();
        captured.reset();
        copy();
        clock.advance(290ms);
        EXPECT_FALSE(captured);
        clock.advance(10ms);
        EXPECT_EQ(captured, u""_s);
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
    EXPECT_EQ(clipboard.string(), u"late"_s);
}

TEST_F(Selection, ourOwnClipboardWritesDuringTheWaitAreNotTakenForTheCopy)
{
    clipboard.copyTextFromOutside(u"A"_s);
    applicationCopiesOnChord(u"B"_s, 50ms);
    copy();
    clock.advance(10ms);
    swap.swapClipboard(u"dictated"_s); // dictation typing meanwhile
    clock.advance(20ms);
    EXPECT_FALSE(captured);
    clock.advance(20ms);
    EXPECT_EQ(captured, u"B"_s);
}

TEST_F(Selection, terminalsGetTheirOwnCopyChordOrNone)
{
    copy(platform::ApplicationWindow{1, 1, u"XTerm"_s});
    clock.advance(0ms);
    EXPECT_EQ(captured, u""_s);
    EXPECT_TRUE(keys.posted.empty()) << "Ctrl+Shift+C interrupts the program in this terminal";

    captured.reset();
    applicationCopiesOnChord(u"ls -l"_s);
    copy(platform::ApplicationWindow{2, 2, u"Gnome-terminal"_s});
    clock.advance(20ms);
    EXPECT_EQ(captured, u"ls -l"_s);
    EXPECT_EQ(keys.posted, std::vector{KeyChord::terminalCopy});
}

TEST_F(Selection, aChordWaitsForTheShortcutsModifiersToBeReleasedButNotForever)
{
    keys.held = true;
    copy();
    clock.advance(500ms);
    EXPECT_TRUE(keys.posted.empty());
    keys.held = false;
    clock.advance(10ms);
    EXPECT_EQ(keys.posted.size(), 1u);

    keys.held = true;
    copy();
    clock.advance(990ms);
    EXPECT_EQ(keys.posted.size(), 1u);
    clock.advance(10ms);
    EXPECT_EQ(keys.posted.size(), 2u) << "a key held for a second is not the shortcut's any more";
}

TEST_F(Selection, aReplacedSelectionIsPastedAndTheWholeClipboardComesBackAfterTheTargetReadIt)
{
    clipboard.copyFromOutside(userClipboard());
    windowManager.focused = platform::ApplicationWindow{9, 9, u"Quillmere"_s};
    std::optional<SelectionReplacement::Outcome> outcome;
    int restored = 0;
    QObject::connect(&swap, &panel::ClipboardSwap::restoreFinished, [&] { ++restored; });

    replacement.replaceSelection(u"result"_s, true, editor, controller.get(),
                                 [&](SelectionReplacement::Outcome o) { outcome = o; });
    EXPECT_EQ(clipboard.string(), u"result"_s);
    EXPECT_TRUE(clipboard.contents().contains(
        platform::ClipboardFormat{QString::fromLatin1(platform::transientMimeType), platform::transientMarker}))
        << "kept out of clipboard histories";
    EXPECT_EQ(windowManager.activated, std::vector{editor});

    clock.advance(149ms);
    EXPECT_TRUE(keys.posted.empty());
    clock.advance(1ms);
    EXPECT_EQ(keys.posted, std::vector{KeyChord::paste});
    EXPECT_EQ(outcome, SelectionReplacement::Outcome::pasted);

    // A slow application has not read it yet: the result must stay.
    clock.advance(1000ms);
    EXPECT_EQ(clipboard.string(), u"result"_s);
    clipboard.readFromOutside();
    EXPECT_EQ(clipboard.contents(), userClipboard());
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(swap.hasPendingRestore());
}

TEST_F(Selection, theRestoreComesNoSoonerThanAQuarterSecondAndNoLaterThanItsLimit)
{
    clipboard.copyTextFromOutside(u"A"_s);
    replacement.replaceSelection(u"result"_s, true, editor, controller.get());
    clock.advance(150ms);
    clipboard.readFromOutside(); // a fast application
    clock.advance(249ms);
    EXPECT_EQ(clipboard.string(), u"result"_s);
    clock.advance(1ms);
    EXPECT_EQ(clipboard.string(), u"A"_s);

    replacement.replaceSelection(u"result"_s, true, editor, controller.get());
    clock.advance(150ms);
    clock.advance(panel::ClipboardSwap::restoreLimit - 1ms);
    EXPECT_EQ(clipboard.string(), u"result"_s);
    clock.advance(1ms);
    EXPECT_EQ(clipboard.string(), u"A"_s) << "no read seen: given back at the limit";
}

TEST_F(Selection, aClipboardChangedByTheUserBeforeTheRestoreIsLeftAlone)
{
    clipboard.copyTextFromOutside(u"A"_s);
    replacement.replaceSelection(u"result"_s, true, editor, controller.get());
    clock.advance(150ms);
    clipboard.readFromOutside();
    clipboard.copyTextFromOutside(u"the user's new copy"_s);
    clock.advance(250ms);
    EXPECT_EQ(clipboard.string(), u"the user's new copy"_s);
    EXPECT_FALSE(swap.hasPendingRestore());
}

TEST_F(Selection, theShortcutRightAfterAnInsertGivesTheClipboardBackBeforeCopying)
{
    clipboard.copyTextFromOutside(u"A"_s);
    replacement.replaceSelection(u"result"_s, true, editor, controller.get());
    clock.advance(200ms);
    std::optional<QString> clipboardAtCopy;
    keys.onPost = [&](KeyChord) {
        clipboardAtCopy = clipboard.string();
        clipboard.copyTextFromOutside(u"B"_s);
    };
    copy();
    EXPECT_EQ(clipboardAtCopy, u"A"_s);
    clock.advance(10ms);
    EXPECT_EQ(captured, u"B"_s);
    EXPECT_EQ(clipboard.string(), u"A"_s);
}

TEST_F(Selection, whenNothingCanBePastedTheResultStaysOnTheClipboard)
{
    const struct {
        const char *name;
        bool selectionWasNonEmpty;
        platform::ApplicationWindow target;
    } cases[] = {
        {"empty selection", false, editor},
        {"terminal without clipboard chords", true, {3, 3, u"XTerm"_s}},
    };
    for (const auto &c : cases) {
        clipboard.copyTextFromOutside(u"A"_s);
        keys.posted.clear();
        std::optional<SelectionReplacement::Outcome> outcome;
        replacement.replaceSelection(u"result"_s, c.selectionWasNonEmpty, c.target, controller.get(),
                                     [&](SelectionReplacement::Outcome o) { outcome = o; });
        clock.advance(5s);
        EXPECT_EQ(outcome, SelectionReplacement::Outcome::leftOnClipboard) << c.name;
        EXPECT_TRUE(keys.posted.empty()) << c.name;
        EXPECT_EQ(clipboard.string(), u"result"_s) << c.name;
        EXPECT_FALSE(swap.hasPendingRestore()) << c.name;
    }
}

TEST_F(Selection, withoutAPasteTheClipboardComesBackAfterAQuarterSecond)
{
    // The panel's controller is gone before the paste delay, or the desktop refuses the keys.
    for (const bool controllerGone : {true, false}) {
        clipboard.copyTextFromOutside(u"A"_s);
        keys.posted.clear();
        keys.accepts = controllerGone;
        std::optional<SelectionReplacement::Outcome> outcome;
        replacement.replaceSelection(u"result"_s, true, editor, controller.get(),
                                     [&](SelectionReplacement::Outcome o) { outcome = o; });
        if (controllerGone)
            controller.reset();
        clock.advance(150ms + 249ms);
        EXPECT_EQ(clipboard.string(), u"result"_s);
        clock.advance(1ms);
        EXPECT_EQ(clipboard.string(), u"A"_s);
        EXPECT_TRUE(keys.posted.empty());
        EXPECT_EQ(outcome, controllerGone ? std::nullopt : std::optional(SelectionReplacement::Outcome::pasteFailed));
        controller = std::make_unique<QObject>();
    }
}

} // namespace
