// The real quillmere on the headless desktop, as a user starts and drives it: global shortcuts
// pressed with xdotool, second launches, quillmere-cli, the window manager closing its window,
// SIGTERM.

#include "OtherXClient.h"
#include "RunningApplication.h"

#include "support/EventLoop.h"
#include "support/desktop/Tools.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>

#include <X11/keysym.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere::testing::desktop;

namespace {

const QString app = QStringLiteral(QUILLMERE_APP_EXECUTABLE);
const QString cli = QStringLiteral(QUILLMERE_CLI_EXECUTABLE);
// Mod4, the X11 modifier bit (64) that Super normally maps to, used for the Super+W grab.
constexpr std::uint16_t mod4 = 1 << 6;
const QString panelNotYet = u"The writing panel is not available yet."_s;
const QString dictationNotYet = u"Dictation is not available yet."_s;
// Logged once the shortcuts are set up; start waits for it before any key is typed.
const QString ready = u"Super+W is the writing panel's shortcut."_s;

// The screen once the window shows its content (text and icon: many shades), kept for a look in
// the build tree (screenshots/shell/NAME.png).
QImage screenshotOnceDrawn(const QRect &window, const QString &name)
{
    QImage screen;
    const auto drawn = [&] {
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QImage content = screen.copy(window);
        QSet<QRgb> shades;
        // Samples every third pixel both ways and stops early at 16 shades. A 300 by 200 window
        // gives at most 100 by 67 samples, and a blank or half-drawn frame stays under 16.
        for (int y = 0; y < content.height() && shades.size() < 16; y += 3) {
            for (int x = 0; x < content.width(); x += 3)
                shades.insert(content.pixel(x, y));
        }
        return shades.size() >= 16;
    };
    EXPECT_TRUE(quillmere::testing::runUntil(drawn)) << "the window showed no content";
    const QString folder = QStringLiteral(QUILLMERE_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // The last grab is saved even when the wait timed out, so the file shows what the screen held.
    screen.save(folder + u'/' + name + u".png"_s);
    return screen;
}

// The Super+W grab is free again: the application gave it back.
bool superWIsFree()
{
    OtherXClient other;
    // An X key grab succeeds only while no other client holds that key and modifier.
    return other.grab(XK_w, mod4);
}

class Application : public ::testing::Test {
protected:
    std::unique_ptr<RunningApplication> start(const QStringList &arguments = {u"--background"_s})
    {
        // Every run here, launch and quillmereCli included, takes the same profile environment, so
        // preferences written before start apply.
        auto started = std::make_unique<RunningApplication>(app, arguments, profile.environment());
        EXPECT_TRUE(started->waitForLog(ready)) << started->log().toStdString();
        return started;
    }
    Finished launch(const QStringList &arguments) { return runToEnd(app, arguments, profile.environment()); }
    Finished quillmereCli(const QStringList &arguments) { return runToEnd(cli, arguments, profile.environment()); }

    UserProfile profile;
};

TEST_F(Application, TheShortcutsReachItOncePerPressWhateverTheLockKeys)
{
    // Super+D is the window manager's here (see the next test); dictation gets a free chord.
    profile.writePreferences(R"({"dictationShortcut": "Super+J"})");
    const auto running = start();
    ASSERT_TRUE(keyboard::type({u"super+w"_s}));
    ASSERT_TRUE(running->waitForLog(panelNotYet));

    // Each dictation press comes after the panel's presses before it: once it is logged, they are.
    const struct {
        QStringList keys;
        int panelPresses;
    } cases[] = {
        {{u"super+shift+w"_s, u"ctrl+w"_s}, 0},
        {{u"super+w"_s, u"super+w"_s}, 2},
        {{u"Caps_Lock"_s, u"super+w"_s, u"Caps_Lock"_s}, 1},
        {{u"Num_Lock"_s, u"super+w"_s, u"Num_Lock"_s}, 1},
    };
    // Starts at 1 for the Super+W typed before the loop and becomes 1, 3, 4, 5 over the cases:
    // Super+Shift+W and Ctrl+W do not count, and a lock key does not stop Super+W.
    int panel = 1;
    int dictation = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys.join(u' ').toStdString());
        ASSERT_TRUE(keyboard::type(c.keys + QStringList{u"super+j"_s}));
        // The expected dictation count rises by one each case, so each wait needs this case's
        // Super+J and not an earlier one.
        ASSERT_TRUE(running->waitForLog(dictationNotYet, ++dictation)) << running->log().toStdString();
        panel += c.panelPresses;
        EXPECT_EQ(running->countInLog(panelNotYet), panel);
    }
}

TEST_F(Application, AShortcutAnotherApplicationHoldsIsReportedOnceAndTheOtherStillWorks)
{
    // openbox, the window manager, binds Super+D.
    const auto running = start();
    EXPECT_TRUE(running->waitForLog(u"Super+D is used by another application"_s)) << running->log().toStdString();
    ASSERT_TRUE(keyboard::type({u"super+d"_s, u"super+w"_s}));
    ASSERT_TRUE(running->waitForLog(panelNotYet));
    // Super+D stays with the window manager; the application never sees the press and reports the
    // conflict once.
    EXPECT_EQ(running->countInLog(dictationNotYet), 0);
    EXPECT_EQ(running->countInLog(u"Super+D is used by another application"_s), 1);
}

TEST_F(Application, ALaterLaunchHandsItsRequestOverAndEnds)
{
    const auto running = start();
    // Started with --background, the application shows no window.
    EXPECT_TRUE(running->visibleWindows().isEmpty()) << "started in the background with a window";

    const Finished atLogin = launch({u"--background"_s});
    EXPECT_EQ(atLogin.exitCode, 0) << atLogin.output.toStdString();
    // A --background launch only hands over, so the running instance still shows no window.
    EXPECT_TRUE(running->visibleWindows().isEmpty());

    const Finished plain = launch({});
    EXPECT_EQ(plain.exitCode, 0) << plain.output.toStdString();
    // A plain launch makes the running instance show its window.
    EXPECT_EQ(running->windowsOnceThereAre(1).size(), 1);

    const Finished link = launch({u"quillmere://auth-callback#access_token=not-a-token&refresh_token=r&"
                                  "expires_in=3600&token_type=bearer"_s});
    EXPECT_EQ(link.exitCode, 0) << link.output.toStdString();
    EXPECT_TRUE(running->waitForLog(u"A sign-in link arrived."_s));
    EXPECT_TRUE(running->waitForLog(u"The sign-in link did not sign in"_s)) << running->log().toStdString();
    // The token from the link must not appear in the log.
    EXPECT_FALSE(running->log().contains(u"not-a-token"_s));
    EXPECT_TRUE(running->isRunning());
}

TEST_F(Application, OfTwoLaunchesAtOnceOneRunsAndTheOtherHandsOver)
{
    RunningApplication first(app, {}, profile.environment());
    RunningApplication second(app, {}, profile.environment());
    // Either copy may win; whichever ends first is taken as the one that handed over.
    ASSERT_TRUE(quillmere::testing::runUntil([&] { return !first.isRunning() || !second.isRunning(); }));
    RunningApplication &ended = first.isRunning() ? second : first;
    RunningApplication &running = first.isRunning() ? first : second;
    EXPECT_EQ(ended.waitForExit(), 0) << ended.log().toStdString();
    ASSERT_TRUE(running.waitForLog(ready));
    EXPECT_EQ(running.windowsOnceThereAre(1).size(), 1);
    // The survivor shows a window, as a plain launch asks.
    EXPECT_TRUE(running.isRunning());
}

TEST_F(Application, QuillmereCliAsksTheRunningApplicationForThePanelAndDictation)
{
    {
        const auto running = start();
        const Finished panel = quillmereCli({u"panel"_s});
        EXPECT_EQ(panel.exitCode, 0) << panel.output.toStdString();
        EXPECT_TRUE(running->waitForLog(panelNotYet));
        const Finished dictate = quillmereCli({u"dictate"_s});
        EXPECT_EQ(dictate.exitCode, 0) << dictate.output.toStdString();
        EXPECT_TRUE(running->waitForLog(dictationNotYet));
    }
    // Not running, and not installed where the session bus could start it.
    const Finished panel = quillmereCli({u"panel"_s});
    EXPECT_EQ(panel.exitCode, 1);
    EXPECT_TRUE(panel.output.contains(u"Quillmere is not running"_s)) << panel.output.toStdString();
}

TEST_F(Application, ClosingTheWindowHidesItAndItComesBackWhereTheUserLeftIt)
{
    auto running = start({});
    const QStringList opened = running->windowsOnceThereAre(1);
    ASSERT_EQ(opened.size(), 1);
    QString window = opened.first();
    // Captures window by reference, so after the restart below it measures the reopened window.
    const auto frame = [&] { return windowArea(window); };
    const QRect openedAt = frame();
    screenshotOnceDrawn(openedAt, u"main-window-light"_s);
    // --sync makes xdotool return only once the move has taken effect.
    ASSERT_EQ(runTool(u"xdotool"_s, {u"windowmove"_s, u"--sync"_s, window, u"60"_s, u"50"_s}).exitCode, 0);
    ASSERT_EQ(runTool(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, window}).exitCode, 0);
    const QRect moved = frame();
    // The move must change the position, or the later comparisons with moved would pass without
    // anything being restored.
    ASSERT_NE(moved.topLeft(), openedAt.topLeft());

    // Shortcuts that close windows elsewhere close nothing here.
    ASSERT_TRUE(keyboard::type({u"ctrl+w"_s, u"ctrl+d"_s}));
    ASSERT_TRUE(keyboard::type({u"alt+F4"_s})); // openbox's Close
    // Waits until none of the application's windows is visible; the process itself must survive
    // Alt+F4.
    ASSERT_TRUE(running->windowsOnceThereAre(0).isEmpty());
    EXPECT_TRUE(running->isRunning());

    EXPECT_EQ(launch({}).exitCode, 0);
    // The same window id comes back, at the moved position rather than where it first opened.
    ASSERT_EQ(running->windowsOnceThereAre(1), QStringList{window});
    EXPECT_EQ(frame(), moved);

    // And in the next run.
    EXPECT_EQ(running->terminate(), 0);
    // A fresh process must restore the saved position, and its window has a new id, so window is
    // replaced.
    running = start({});
    const QStringList reopened = running->windowsOnceThereAre(1);
    ASSERT_EQ(reopened.size(), 1);
    window = reopened.first();
    EXPECT_EQ(frame(), moved);
}

TEST_F(Application, TheWindowTakesTheDarkTheme)
{
    profile.writePreferences(R"({"appTheme": "dark"})");
    const auto running = start({});
    const QStringList windows = running->windowsOnceThereAre(1);
    ASSERT_EQ(windows.size(), 1);
    const QRect window = windowArea(windows.first());
    const QImage screen = screenshotOnceDrawn(window, u"main-window-dark"_s);
    // Reads a pixel 20 in from the window's corner. QColor lightness runs from 0 to 255, so under
    // 80 means a dark background.
    const QColor background = screen.pixelColor(window.topLeft() + QPoint(20, 20));
    EXPECT_LT(background.lightness(), 80) << background.name().toStdString();
}

TEST_F(Application, QuitsAfterConfirmationOrOnSigtermAndGivesTheShortcutsBack)
{
    const auto running = start({});
    const QStringList windows = running->windowsOnceThereAre(1);
    ASSERT_EQ(windows.size(), 1);
    const QString window = windows.first();
    ASSERT_EQ(runTool(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, window}).exitCode, 0);

    // Ctrl+Q asks; Escape is No.
    ASSERT_TRUE(keyboard::type({u"ctrl+q"_s}));
    QStringList dialog = running->windowsOnceThereAre(2);
    ASSERT_EQ(dialog.size(), 2);
    // Removing the main window from the two leaves the dialog.
    dialog.removeAll(window);
    screenshotOnceDrawn(windowArea(dialog.first()), u"quit-confirmation"_s);
    ASSERT_TRUE(keyboard::type({u"Escape"_s}));
    // Escape closed only the dialog; the main window is the one left.
    ASSERT_EQ(running->windowsOnceThereAre(1), QStringList{window});
    EXPECT_TRUE(running->isRunning());
    // Still running, so Super+W is still held.
    EXPECT_FALSE(superWIsFree());

    // Return is Quit.
    ASSERT_EQ(runTool(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, window}).exitCode, 0);
    ASSERT_TRUE(keyboard::type({u"ctrl+q"_s}));
    ASSERT_EQ(running->windowsOnceThereAre(2).size(), 2);
    ASSERT_TRUE(keyboard::type({u"Return"_s}));
    // Quitting ends the process with code 0 and releases Super+W.
    EXPECT_EQ(running->waitForExit(), 0) << running->log().toStdString();
    EXPECT_TRUE(superWIsFree());

    // A fresh start takes Super+W again, and SIGTERM gives it back just as Quit did.
    const auto again = start();
    EXPECT_FALSE(superWIsFree());
    EXPECT_EQ(again->terminate(), 0) << again->log().toStdString();
    EXPECT_TRUE(superWIsFree());
}

} // namespace
