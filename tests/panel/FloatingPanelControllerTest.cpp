// The floating panel's controller on fake windows, screens and desktop, with a clock the tests
// move frame by frame.

#include "panel/FloatingPanelController.h"

#include "FakePanelWindows.h"
#include "PanelTestPrinters.h"

#include "panel/selection/ChordSender.h"
#include "panel/selection/ClipboardSwap.h"
#include "platform/fake/MemoryClipboard.h"
#include "platform/fake/RecordingKeySynthesizer.h"
#include "platform/fake/ScriptedAccessibility.h"
#include "platform/fake/ScriptedKeyboardHold.h"
#include "platform/fake/ScriptedWindowManager.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/panel/ScriptedRewriteService.h"
#include "support/panel/StoreOnFakes.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::panel;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using platform::KeyChord;
using quillmere::testing::FakePanelWindow;

namespace {

// The application the panel acts on, and what activated must equal after an insert; its frame is
// left unset.
const platform::ApplicationWindow editor{0x400001, 4242, u"Gedit"_s};
// Sixteen milliseconds, about one frame at the 60 Hz the fake screens report, so 8 frames are
// 0.128 s.
constexpr std::chrono::milliseconds frame{16};

class FloatingPanel : public ::testing::Test {
protected:
    FloatingPanel()
    {
        // Each test starts with an editor focused whose selection accessibility can read as "teh
        // cat", and with user content on the clipboard that tests expect to find restored.
        windowManager.focused = editor;
        accessibility.focused = platform::FocusedText{u"teh cat"_s};
        clipboard.copyTextFromOutside(u"user's clipboard"_s);
    }

    // The window of the open panel.
    [[nodiscard]] FakePanelWindow &window() const { return *windows.last; }
    // Valid only while a panel exists, since the view model belongs to the open panel.
    PanelViewModel &model() { return *controller.viewModel(); }

    // Moves time on a frame at a time, letting queued work (the view model's state settling) run.
    void advanceFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Queued work runs before the clock moves, so it sees the time of the frame that
            // queued it.
            QCoreApplication::processEvents();
            fakes.clock.advance(frame);
        }
    }
    // 120 frames are 1.92 s, longer than any entrance, exit or resize in these tests.
    void settle() { advanceFrames(120); }
    // Runs the first tile and lets its loading state reach the controller.
    void runFirstTile()
    {
        model().runTile(model().panelTiles().first());
        QCoreApplication::processEvents();
    }
    [[nodiscard]] std::optional<QString> stored(const char *group) const
    {
        // Sizes are stored as "WxH" strings under one key per group, such as
        // floatingPanelSize.tiles or floatingPanelSize.results.
        return fakes.preferences.string(u"floatingPanelSize."_s + QLatin1String(group));
    }

    quillmere::testing::StoreOnFakes fakes;
    quillmere::testing::ScriptedRewriteService rewrite;
    platform::ScriptedAccessibility accessibility;
    platform::MemoryClipboard clipboard;
    platform::RecordingKeySynthesizer keys;
    platform::ScriptedWindowManager windowManager;
    platform::ScriptedKeyboardHold keyboard;
    // Every selection helper shares the fake clock, so advancing it drives copy timing, paste
    // delays and clipboard restores.
    ClipboardSwap swap{clipboard, fakes.clock};
    ChordSender chords{keys, fakes.clock, &keyboard};
    SelectionCapture capture{accessibility, windowManager, swap, chords, fakes.clock};
    SelectionReplacement replacement{swap, chords, windowManager, fakes.clock};
    quillmere::testing::FakeScreens screens;
    quillmere::testing::FakePanelWindows windows;
    // Read through a lambda at each presentation, so a test can switch it between panels.
    bool reduceMotion = false;
    // Counts warm-up calls; each presentPanel makes one.
    int warmUps = 0;
    // Declared after everything it refers to, so its dependencies are built before it.
    FloatingPanelController controller{{{rewrite, fakes.store, accessibility, clipboard, fakes.clock},
                                        capture,
                                        replacement,
                                        windowManager,
                                        fakes.preferences,
                                        screens,
                                        windows,
                                        keyboard,
                                        [this] { ++warmUps; },
                                        [this] { return reduceMotion; },
                                        [this](const QString &notice) { notices.append(notice); }}};
    QStringList notices;
};

TEST_F(FloatingPanel, opensAtTheTopCentreOfThePointersScreenWithTheSelectionAndTheKeyboard)
{
    // The pointer is on the second screen, whose area starts at x 1280, y 24 and is 1920 wide: x =
    // 1280 + (1920 − 280) / 2 = 2100 and y = 24 + 12 = 36.
    screens.areas = {QRect(0, 0, 1280, 800), QRect(1280, 24, 1920, 1056)};
    screens.pointer = {2000, 500};
    controller.presentPanel();
    advanceFrames(1); // the focused element's answer arrives on the next turn

    ASSERT_TRUE(controller.isPanelOpen());
    EXPECT_EQ(warmUps, 1);
    EXPECT_TRUE(window().shown);
    EXPECT_EQ(window().frame(), QRect(2100, 36, 280, 300));
    EXPECT_EQ(window().minimumSize, QSize(280, 300));
    EXPECT_EQ(window().keyboardRequests, 1);
    // The selection came through accessibility, so no copy was needed.
    EXPECT_FALSE(model().isCapturingSelection());
    runFirstTile();
    EXPECT_EQ(rewrite.lastCall().request.prompt, u"teh cat"_s);
}

TEST_F(FloatingPanel, entersGrowingAndFadingInAndUnderReduceMotionOnlyFades)
{
    // Both modes run in one fixture; the second presentPanel replaces the first panel.
    for (const bool reduced : {false, true}) {
        reduceMotion = reduced;
        controller.presentPanel();
        // The panel starts invisible, and slightly shrunk unless motion is reduced.
        EXPECT_DOUBLE_EQ(window().presentation.scale, reduced ? 1.0 : 0.96);
        EXPECT_EQ(window().presentation.opacity, 0);
        advanceFrames(8); // 0.128 s: faded in
        EXPECT_NEAR(window().presentation.opacity, 1, 1e-9);
        if (!reduced) {
            // The fade finishes before the growth does.
            EXPECT_LT(window().presentation.scale, 1);
        }
        settle();
        EXPECT_NEAR(window().presentation.scale, 1, 1e-9);
    }
}

TEST_F(FloatingPanel, withoutAReadableSelectionItCopiesItBeforeTakingTheKeyboard)
{
    accessibility.focused.reset();
    // Each posted chord answers like the editor would, putting "B" on the clipboard 20 ms later;
    // three frames (48 ms) are enough.
    keys.onPost = [this](KeyChord) {
        fakes.clock.runAfter(20ms, &clipboard, [this] { clipboard.copyTextFromOutside(u"B"_s); });
    };
    controller.presentPanel();

    EXPECT_TRUE(model().isCapturingSelection());
    EXPECT_EQ(window().keyboardRequests, 0); // the copy keys go to the editor
    advanceFrames(3);
    EXPECT_EQ(keys.posted, std::vector<KeyChord>{KeyChord::copy});
    EXPECT_FALSE(model().isCapturingSelection());
    EXPECT_EQ(window().keyboardRequests, 1);
    // The user's clipboard comes back once the copied selection has been taken.
    EXPECT_EQ(clipboard.string(), u"user's clipboard"_s);
    runFirstTile();
    EXPECT_EQ(rewrite.lastCall().request.prompt, u"B"_s);
}

TEST_F(FloatingPanel, aCopyFinishingAfterThePanelWasReplacedDoesNotReachTheNewPanel)
{
    accessibility.focused.reset();
    // The copy for the first panel lands 200 ms later, well after the second panel read "new"
    // through accessibility; 30 frames (480 ms) let the late copy fire.
    keys.onPost = [this](KeyChord) {
        fakes.clock.runAfter(200ms, &clipboard, [this] { clipboard.copyTextFromOutside(u"old"_s); });
    };
    controller.presentPanel();
    accessibility.focused = platform::FocusedText{u"new"_s};
    controller.presentPanel();
    advanceFrames(30);
    runFirstTile();
    EXPECT_EQ(rewrite.lastCall().request.prompt, u"new"_s);
}

TEST_F(FloatingPanel, opensAtTheRememberedTilesSizeAndGrowsToTheResultsSizeFromItsTopLeft)
{
    // A stored size below the 280×300 minimum is raised to it, and text that is not a size is
    // logged once and ignored.
    fakes.preferences.setValue(u"floatingPanelSize.tiles"_s, u"100x100"_s);
    fakes.preferences.setValue(u"floatingPanelSize.results"_s, u"abc"_s);
    screens.areas = {QRect(0, 0, 1920, 1080)};
    LogCapture log("quillmere.panel", QtWarningMsg);
    controller.presentPanel();
    settle();
    // Centred on a 1920-wide screen: (1920 − 280) / 2 = 820, with the 12-pixel top margin.
    EXPECT_EQ(window().frame(), QRect(820, 12, 280, 300));

    runFirstTile();
    EXPECT_EQ(model().tilesPaneWidth(), 264);
    EXPECT_EQ(window().minimumSize, QSize(280, 300)); // the results' minimum waits for the growth
    std::optional<int> revealedAtWidth;
    int lastWidthBefore = 0;
    // Grows to the default results size of 800×300 in at most 120 frames, with the top-left corner
    // fixed on each frame.
    for (int i = 0; i < 120 && window().frame().size() != QSize(800, 300); ++i) {
        advanceFrames(1);
        EXPECT_EQ(window().frame().topLeft(), QPoint(820, 12));
        // Records the width when the suggestion pane first becomes ready and the last width before
        // that.
        if (!revealedAtWidth && model().suggestionPaneReady())
            revealedAtWidth = window().frame().width();
        else if (!revealedAtWidth)
            lastWidthBefore = window().frame().width();
    }
    settle();
    EXPECT_EQ(window().frame(), QRect(820, 12, 800, 300));
    EXPECT_EQ(window().minimumSize, QSize(560, 300));
    ASSERT_TRUE(revealedAtWidth);
    // The pane appears at 55% of the growth: 280 + 0.55 × (800 − 280) = 566, with half a pixel
    // allowed for rounding.
    EXPECT_GE(*revealedAtWidth, 280 + 0.55 * 520 - 0.5);
    EXPECT_LT(lastWidthBefore, 280 + 0.55 * 520);
    EXPECT_EQ(log.countContaining(u"is not a size"_s), 1);
}

TEST_F(FloatingPanel, underReduceMotionResizesAtOnce)
{
    reduceMotion = true;
    screens.areas = {QRect(0, 0, 1920, 1080)};
    controller.presentPanel();
    advanceFrames(1);
    runFirstTile();
    // With reduced motion a single run jumps straight to the results size and minimum.
    EXPECT_EQ(window().frame(), QRect(820, 12, 800, 300));
    EXPECT_TRUE(model().suggestionPaneReady());
    EXPECT_EQ(window().minimumSize, QSize(560, 300));
}

TEST_F(FloatingPanel, aPanelNearTheRightEdgeThatGrowsIsPushedLeft)
{
    // Growing from x 960 to 800 wide would end at 1760, past the screen's right edge at 1279, so
    // the panel shifts to 1280 − 800 = 480, and no intermediate frame crosses the edge.
    screens.areas = {QRect(0, 30, 1280, 770)};
    controller.presentPanel();
    settle();
    window().changeFrameElsewhere(QRect(960, 42, 280, 300)); // dragged towards the edge
    runFirstTile();
    settle();
    EXPECT_EQ(window().frame(), QRect(480, 42, 800, 300));
    for (const QRect &step : window().framesSet)
        EXPECT_LE(step.right(), 1279);
}

TEST_F(FloatingPanel, remembersTheSizeTheUserGivesItPerGroupWithinTheMinimumAndTheScreen)
{
    controller.presentPanel();
    settle();
    const int writesBefore = fakes.preferences.writeCount();
    // A move without a resize writes nothing.
    window().changeFrameElsewhere(QRect(300, 12, 280, 300)); // moved, not resized
    EXPECT_EQ(fakes.preferences.writeCount(), writesBefore);

    // Smaller than the minimum, so the controller sets the frame back to 280×300.
    window().changeFrameElsewhere(QRect(300, 12, 200, 250));
    EXPECT_EQ(window().frame(), QRect(300, 12, 280, 300));
    // Ending at 1600 would leave the 1280-wide screen, so the panel moves to 1280 − 700 = 580 and
    // the size is stored for the tiles group.
    window().changeFrameElsewhere(QRect(900, 12, 700, 420));
    EXPECT_EQ(window().frame(), QRect(580, 12, 700, 420)); // back on the screen
    EXPECT_EQ(stored("tiles"), u"700x420"_s);
    model().dismiss();
    settle();

    controller.presentPanel();
    EXPECT_EQ(window().frame().size(), QSize(700, 420));
    // Only the group that was resized is written.
    EXPECT_EQ(stored("results"), std::nullopt);
}

TEST_F(FloatingPanel, ignoresFrameChangesWhileItMovesItself)
{
    controller.presentPanel();
    // Frame changes during the panel's own animation are taken as echoes, not user resizes.
    window().changeFrameElsewhere(QRect(500, 12, 900, 500)); // an echo during the entrance
    settle();
    EXPECT_EQ(stored("tiles"), std::nullopt);
}

TEST_F(FloatingPanel, closingDuringAResizeRemembersTheSizeItWasGrowingTo)
{
    fakes.preferences.setValue(u"floatingPanelSize.results"_s, u"900x400"_s);
    controller.presentPanel();
    settle();
    runFirstTile();
    advanceFrames(3);
    // Dismissed mid-growth, the panel keeps the stored target 900×400 instead of the width reached
    // so far.
    ASSERT_LT(window().frame().width(), 900);
    model().dismiss();
    settle();
    EXPECT_EQ(stored("results"), u"900x400"_s);
    EXPECT_EQ(stored("tiles"), std::nullopt);
}

TEST_F(FloatingPanel, escapeStopsTheRequestAndClosesWithTheExitAnimation)
{
    controller.presentPanel();
    settle();
    // Return runs the active tile; the streamed delta makes the request live before Escape.
    EXPECT_TRUE(window().press(PanelKey::returnKey)); // runs the active tile
    QCoreApplication::processEvents();
    rewrite.lastCall().sendDelta(u"The cat"_s);
    EXPECT_TRUE(window().press(PanelKey::escape));
    EXPECT_TRUE(rewrite.lastCall().cancelled);

    // After 12 frames the exit animation is still running; 6 more frames (288 ms in all) close the
    // panel and destroy its window without activating the editor or touching the clipboard.
    advanceFrames(12); // 0.192 s
    ASSERT_TRUE(controller.isPanelOpen());
    EXPECT_GT(window().presentation.opacity, 0);
    EXPECT_LT(window().presentation.scale, 1);
    EXPECT_FALSE(window().press(PanelKey::escape)); // a closing panel takes no keys
    advanceFrames(6);
    EXPECT_FALSE(controller.isPanelOpen());
    EXPECT_EQ(windows.live, 0);
    EXPECT_TRUE(windowManager.activated.empty());
    EXPECT_EQ(clipboard.string(), u"user's clipboard"_s);
}

TEST_F(FloatingPanel, returnWhileStreamingInsertsWhatArrivedOnceThePanelIsGone)
{
    controller.presentPanel();
    settle();
    window().press(PanelKey::returnKey);
    QCoreApplication::processEvents();
    rewrite.lastCall().sendDelta(u"The cat"_s);
    EXPECT_TRUE(window().press(PanelKey::returnKey));

    // 17 frames are 272 ms, still short of the exit; the 18th closes the panel.
    advanceFrames(17); // the exit takes 0.28 s
    EXPECT_TRUE(controller.isPanelOpen());
    EXPECT_TRUE(windowManager.activated.empty());
    advanceFrames(1);
    EXPECT_FALSE(controller.isPanelOpen());
    EXPECT_EQ(clipboard.string(), u"The cat"_s);
    // The result goes on the clipboard and the editor is activated, but the paste chord is posted
    // only once 150 ms more have passed on the clock.
    EXPECT_EQ(windowManager.activated, std::vector{editor});
    EXPECT_TRUE(keys.posted.empty());
    fakes.clock.advance(150ms);
    EXPECT_EQ(keys.posted, std::vector<KeyChord>{KeyChord::paste});
}

TEST_F(FloatingPanel, closesWhenAnotherWindowKeepsTheKeyboard)
{
    controller.presentPanel();
    settle();
    // A brief loss followed by a regain does not close the panel.
    window().loseKeyboard(); // and back at once, as window managers do while they shuffle focus
    window().regainKeyboard();
    settle();
    ASSERT_TRUE(controller.isPanelOpen());

    window().loseKeyboard();
    // Past the grace the exit begins: partly faded after 10 frames, closed after 10 more.
    fakes.clock.advance(FloatingPanelController::keyboardLossGrace);
    advanceFrames(10);
    EXPECT_TRUE(controller.isPanelOpen());
    EXPECT_LT(window().presentation.opacity, 1);
    advanceFrames(10);
    EXPECT_FALSE(controller.isPanelOpen());
}

TEST_F(FloatingPanel, staysOpenWhileTheWindowManagerHoldsTheKeyboardForADragOfThePanel)
{
    controller.presentPanel();
    settle();
    // Moving or resizing, the window manager grabs the keyboard; the panel stays its active window.
    windowManager.focused = platform::ApplicationWindow{window().windowId(), QCoreApplication::applicationPid(), {}};
    // While the focused window is the panel's own, in this process, losing the keyboard does not
    // count, even for 3 s.
    window().loseKeyboard();
    fakes.clock.advance(3s);
    advanceFrames(30);
    EXPECT_TRUE(controller.isPanelOpen());

    window().regainKeyboard();
    // Once another window holds the keyboard, the usual grace and exit apply.
    windowManager.focused = editor;
    window().loseKeyboard();
    fakes.clock.advance(FloatingPanelController::keyboardLossGrace);
    advanceFrames(20);
    EXPECT_FALSE(controller.isPanelOpen());
}

TEST_F(FloatingPanel, aSecondPresentReplacesThePanelAtOnceAndKeepsItsTarget)
{
    int closed = 0;
    QObject::connect(&controller, &FloatingPanelController::panelClosed, &controller, [&closed] { ++closed; });
    controller.presentPanel();
    settle();
    const QPointer<PanelViewModel> first = &model();
    // The shortcut pressed again while the panel has the keyboard.
    windowManager.focused = platform::ApplicationWindow{window().windowId(), QCoreApplication::applicationPid(), {}};
    controller.presentPanel();

    // The old panel closes immediately, without an exit animation: one closed signal, its view
    // model destroyed, and exactly one window left.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(windows.created, 2);
    EXPECT_EQ(windows.live, 1);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(window().shown);
    EXPECT_EQ(warmUps, 2);

    settle();
    window().press(PanelKey::returnKey);
    QCoreApplication::processEvents();
    rewrite.lastCall().finish(backend::RewriteResult(u"The cat"_s));
    QCoreApplication::processEvents();
    window().press(PanelKey::returnKey);
    settle();
    // The result is inserted into the editor from the first presentation, not into the panel's
    // window.
    EXPECT_EQ(windowManager.activated, std::vector{editor});
}

TEST_F(FloatingPanel, withoutScreenInformationItOpensAtTheTopLeftAndSaysSo)
{
    screens.areas.clear();
    LogCapture log("quillmere.panel", QtWarningMsg);
    controller.presentPanel();
    // Without screens the panel sits at x 0 with the usual 12-pixel top margin, and a warning is
    // logged once.
    EXPECT_EQ(window().frame(), QRect(0, 12, 280, 300));
    EXPECT_EQ(log.countContaining(u"no screens"_s), 1);

    runFirstTile();
    settle();
    EXPECT_EQ(window().frame(), QRect(0, 12, 800, 300));
    window().changeFrameElsewhere(QRect(0, 12, 900, 350));
    // Growth and remembering a user resize still work without screen information.
    EXPECT_EQ(stored("results"), u"900x350"_s);
}

TEST_F(FloatingPanel, whenTheWindowManagerKeepsTheKeyboardThePanelStaysOpenForTheMouse)
{
    windows.windowManagerGivesKeyboard = false;
    LogCapture log("quillmere.panel", QtInfoMsg);
    controller.presentPanel();
    // Once the keyboard grace passes without the keyboard, the panel stays open for mouse use and
    // logs one note.
    fakes.clock.advance(FloatingPanelController::keyboardGrace);
    settle();

    EXPECT_TRUE(controller.isPanelOpen());
    EXPECT_EQ(log.countContaining(u"did not give the panel the keyboard"_s), 1);
    runFirstTile(); // clicked
    rewrite.lastCall().finish(backend::RewriteResult(u"The cat"_s));
    QCoreApplication::processEvents();
    model().confirmResult(); // Insert clicked
    settle();
    EXPECT_FALSE(controller.isPanelOpen());
    EXPECT_EQ(windowManager.activated, std::vector{editor});
    // Nothing more alarming than that note.
    for (const QString &message : log.messages()) {
        // Every log message either mentions the keyboard or reports the insert; anything else
        // fails.
        EXPECT_TRUE(message.contains(u"keyboard"_s) || message.startsWith(u"inserted result"_s))
            << message.toStdString();
    }
}

} // namespace

namespace {

platform::HeldKey typed(QChar c)
{
    // The key code is the upper-case character, which for letters matches Qt's key codes, with the
    // typed text as it is.
    return {c.toUpper().unicode(), Qt::NoModifier, QString(c)};
}

QList<platform::HeldKey> typedKeys(const QString &text)
{
    QList<platform::HeldKey> keys;
    for (const QChar c : text)
        keys.append(typed(c));
    return keys;
}

} // namespace

// What the user types after the shortcut never reaches the application below, where it would
// replace the selection: it waits for the panel and goes to it in order, however the selection was read.
TEST_F(FloatingPanel, keysTypedBeforeThePanelHasTheKeyboardWaitForIt)
{
    const struct {
        const char *name;
        bool readable; // the focused element answers; else the selection is copied
    } ways[] = {{"read through accessibility", true}, {"copied", false}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // A fresh keyboard hold for each way, so keys held in one iteration do not carry over.
        keyboard = {};
        if (way.readable)
            accessibility.focused = platform::FocusedText{u"teh cat"_s};
        else
            accessibility.focused.reset();
        bool heldDuringChord = true;
        // Records whether keys were held when the copy chord went out, and answers the copy 20 ms
        // later.
        keys.onPost = [&](KeyChord) {
            heldDuringChord = keyboard.isHolding();
            fakes.clock.runAfter(20ms, &clipboard, [this] { clipboard.copyTextFromOutside(u"teh cat"_s); });
        };
        // The window manager withholds the keyboard, so typed keys must wait.
        windows.windowManagerGivesKeyboard = false;
        controller.presentPanel();
        keyboard.type(u"sum"_s);
        advanceFrames(3); // the selection arrives; the window manager has yet to hand the keyboard over
        keyboard.type(u"m"_s);
        // Nothing typed reached the application below.
        EXPECT_TRUE(keyboard.reachedFront.isEmpty());
        if (!way.readable) {
            EXPECT_FALSE(heldDuringChord) << "the copy chord must reach the application";
        }
        EXPECT_TRUE(window().deliveredKeys.isEmpty());

        // When the keyboard arrives, the held keys go to the panel in typing order and the hold
        // ends, so later keys pass straight through.
        window().regainKeyboard();
        EXPECT_EQ(window().deliveredKeys, typedKeys(u"summ"_s));
        EXPECT_FALSE(keyboard.isHolding());
        keyboard.type(u"a"_s);
        EXPECT_EQ(keyboard.reachedFront, typedKeys(u"a"_s)) << "once the panel has the keyboard, nothing waits";
        // Closes the panel so the next way starts without one.
        model().dismiss();
        settle();
    }
}

TEST_F(FloatingPanel, keysHeldForAPanelThatNeverGetsTheKeyboardGoToItAfterTheGraceOrNowhereOnceItCloses)
{
    windows.windowManagerGivesKeyboard = false;
    controller.presentPanel();
    keyboard.type(u"ab"_s);
    // After the grace, held keys go to the panel even without the keyboard, and the hold is
    // released.
    fakes.clock.advance(FloatingPanelController::keyboardGrace);
    QCoreApplication::processEvents();
    EXPECT_EQ(window().deliveredKeys, typedKeys(u"ab"_s));
    EXPECT_FALSE(keyboard.isHolding()) << "the keyboard is never held for longer";

    model().dismiss();
    settle();
    // Keys held for a panel that closes before the grace are dropped, and typing afterwards
    // reaches the application directly.
    controller.presentPanel();
    keyboard.type(u"c"_s);
    model().dismiss();
    settle();
    EXPECT_FALSE(controller.isPanelOpen());
    EXPECT_FALSE(keyboard.isHolding());
    keyboard.type(u"d"_s);
    EXPECT_EQ(keyboard.reachedFront, typedKeys(u"d"_s));
}

TEST_F(FloatingPanel, opensOnTheScreenOfTheWindowWithTheKeyboardRatherThanThePointers)
{
    // The focused window lies on the right screen while the pointer is on the left, so the panel
    // is centred at 1280 + (1280 − 280) / 2.
    screens.areas = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800)};
    screens.pointer = {300, 300};
    platform::ApplicationWindow onRight = editor;
    onRight.frame = QRect(1500, 100, 600, 400);
    windowManager.focused = onRight;
    controller.presentPanel();
    EXPECT_EQ(window().frame(), QRect(1280 + 500, 12, 280, 300));

    model().dismiss();
    settle();
    // With no frame known for the focused window, the pointer's screen is used: (1280 − 280) / 2 =
    // 500.
    windowManager.focused = editor; // its frame unknown: the pointer's screen
    controller.presentPanel();
    EXPECT_EQ(window().frame(), QRect(500, 12, 280, 300));
}

// Where Insert cannot replace the selection the panel says so before, and the user is told after
// where the result is.
TEST_F(FloatingPanel, saysWhereInsertPutsTheResultBeforeAndAfter)
{
    // Per window class: the hint shown before inserting, whether Return copies instead of
    // inserting, and the notices expected afterwards.
    const struct {
        const char *name;
        QString windowClass;
        QString hint;
        bool prefersCopy;
        QStringList notices;
    } targets[] = {
        {"an editor", u"Gedit"_s, QString(), false, {}},
        {"Emacs",
         u"Emacs"_s,
         u"Insert puts the result on the clipboard — paste it with C-y"_s,
         false,
         {u"The result is on the clipboard — paste it with C-y"_s}},
        {"xterm",
         u"XTerm"_s,
         u"Insert puts the result on the clipboard"_s,
         false,
         {u"The result is on the clipboard."_s}},
        {"a terminal with a paste chord", u"konsole"_s, u"Pastes at the terminal's cursor"_s, true, {}},
    };
    for (const auto &target : targets) {
        SCOPED_TRACE(target.name);
        // Cleared so each target is judged on its own notices.
        notices.clear();
        platform::ApplicationWindow window = editor;
        window.windowClass = target.windowClass;
        windowManager.focused = window;
        controller.presentPanel();
        advanceFrames(1);
        EXPECT_EQ(model().insertHint(), target.hint);
        EXPECT_EQ(model().prefersCopy(), target.prefersCopy);

        runFirstTile();
        rewrite.lastCall().finish(backend::RewriteResult(u"The cat"_s));
        QCoreApplication::processEvents();
        if (target.prefersCopy) {
            // Return copies; Ctrl+Return still inserts.
            EXPECT_TRUE(this->window().press(PanelKey::returnKey));
            EXPECT_EQ(clipboard.string(), u"The cat"_s);
            EXPECT_TRUE(controller.isPanelOpen());
            // Restores the user's clipboard so the insert that follows is checked on its own.
            clipboard.copyTextFromOutside(u"user's clipboard"_s);
            EXPECT_TRUE(this->window().press(PanelKey::insertKey));
        } else {
            EXPECT_TRUE(this->window().press(PanelKey::returnKey));
        }
        settle();
        // The paste chord goes out after pasteDelay, the application reads the clipboard, and the
        // restore limit then passes so any notice is delivered.
        fakes.clock.advance(SelectionReplacement::pasteDelay);
        clipboard.readFromOutside();
        fakes.clock.advance(ClipboardSwap::restoreLimit);
        QCoreApplication::processEvents();
        EXPECT_FALSE(controller.isPanelOpen());
        EXPECT_EQ(notices, target.notices);
        // Resets the clipboard for the next target.
        clipboard.copyTextFromOutside(u"user's clipboard"_s);
    }
}

TEST_F(FloatingPanel, tellsTheUserWhenTheApplicationDidNotTakeThePaste)
{
    controller.presentPanel();
    advanceFrames(1);
    runFirstTile();
    rewrite.lastCall().finish(backend::RewriteResult(u"The cat"_s));
    QCoreApplication::processEvents();
    window().press(PanelKey::returnKey);
    settle();
    fakes.clock.advance(SelectionReplacement::pasteDelay);
    // With no read of the clipboard, the user is told the paste was not taken and the result stays
    // on the clipboard instead of the user's content coming back.
    fakes.clock.advance(ClipboardSwap::restoreLimit); // nobody read the clipboard
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, QStringList{u"The application did not take the paste. The result is on the clipboard."_s});
    EXPECT_EQ(clipboard.string(), u"The cat"_s);
}
