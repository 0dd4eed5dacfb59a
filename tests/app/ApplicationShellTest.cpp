/*
 * Drives an ApplicationShell built from fakes that write into a shared Journal, so each test reads
 * the order of startup, window, tray, quit and put-back steps as a list of strings. Requests from
 * other programs go over a fake session bus, with a second FakeApplicationBus on it playing the
 * sender. Shortcut presses go through FakeGlobalHotkeys and reach the shell only after the fake
 * clock is advanced. Tests that need a fresh start release the shortcuts and build a new shell
 * with makeShell.
 */
#include "app/ApplicationShell.h"

#include "ShellFakes.h"
#include "platform/fake/FakeApplicationBus.h"
#include "platform/fake/FakeGlobalHotkeys.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/panel/StoreOnFakes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere;
using namespace quillmere::testing;
using app::ApplicationShell;
using platform::ApplicationBus;
using Shortcut = shortcuts::GlobalHotkeyManager::Shortcut;
using Status = shortcuts::GlobalHotkeyManager::Status;

namespace {

// Super+W and Super+D; the tables below expect them to reach the panel and dictation respectively.
const platform::Hotkey superW{Qt::MetaModifier, Qt::Key_W};
const platform::Hotkey superD{Qt::MetaModifier, Qt::Key_D};

class Shell : public ::testing::Test {
protected:
    Shell()
    {
        // "shortcuts registered" is journalled only when a change leaves the panel shortcut
        // active, so a release adds nothing.
        QObject::connect(&hotkeys, &shortcuts::GlobalHotkeyManager::shortcutsChanged, &hotkeys, [this] {
            if (hotkeys.status(Shortcut::panel) == Status::active)
                journal.append(u"shortcuts registered"_s);
        });
        shell = makeShell();
        // The shell's bus claims the action names once the shell already accepts requests from it.
        applicationBus.claim(ApplicationShell::actionNames);
    }

    std::unique_ptr<ApplicationShell> makeShell()
    {
        // The callbacks only append to signInLinks or the journal, so tests observe sign-in
        // completions, warm-up and quit without an account or an ending event loop.
        auto made = std::make_unique<ApplicationShell>(ApplicationShell::Parts{
            .hotkeys = hotkeys,
            .navigation = navigation,
            .mainWindow = mainWindow,
            .tray = tray,
            .quitConfirmation = confirmation,
            .completeSignIn = [this](const QUrl &link) { signInLinks.append(link); },
            .warmUp = [this] { journal.append(u"warm-up"_s); },
            .quit = [this] { journal.append(u"quit"_s); },
        });
        made->acceptRequestsFrom(applicationBus);
        return made;
    }

    // What the application puts back for the user as it ends, in the journal.
    void journalPuttingBack()
    {
        QObject::connect(shell.get(), &ApplicationShell::terminating, shell.get(), [this] {
            journal.append(u"put back"_s);
            // Checked when terminating is emitted: the panel shortcut must still be active, which
            // shows putting back happens before the shortcuts are released.
            EXPECT_EQ(hotkeys.status(Shortcut::panel), Status::active) << "the shortcuts were released first";
        });
    }

    // A clipboard hand-over that the test ends with the function returned.
    std::function<void()> handOverOnRequest()
    {
        // The continuation sits in a shared_ptr so the shell's callback and the returned function
        // share it; calling the returned function before the shell asked does nothing because
        // *done is still empty.
        auto done = std::make_shared<std::function<void()>>();
        shell->setHandOverClipboard([this, done](std::function<void()> handedOn) {
            journal.append(u"handing the clipboard on"_s);
            *done = std::move(handedOn);
        });
        return [done] {
            if (*done)
                (*done)();
        };
    }

    // A press of a global shortcut, delivered.
    void press(const platform::Hotkey &hotkey)
    {
        EXPECT_TRUE(facility.press(hotkey));
        // A press reaches the shell only once the store's fake clock is advanced, even by zero.
        stored.clock.advance(std::chrono::milliseconds(0));
    }

    Journal journal;
    StoreOnFakes stored;
    platform::FakeGlobalHotkeys facility;
    // Declared after facility and stored, which it uses; shell, declared last, is destroyed before
    // all of them.
    shortcuts::GlobalHotkeyManager hotkeys{&facility, stored.preferences, stored.clock};
    mainwindow::Navigation navigation;
    FakeMainWindow mainWindow{journal};
    FakeTray tray{journal};
    ScriptedQuitConfirmation confirmation{journal};
    QList<QUrl> signInLinks;
    platform::FakeSessionBus sessionBus;
    platform::FakeApplicationBus applicationBus{sessionBus};
    // What another program (quillmere-cli, a second launch) sends on the same bus.
    platform::FakeApplicationBus otherProgram{sessionBus};
    std::unique_ptr<ApplicationShell> shell;
};

TEST_F(Shell, LaunchesInOrderWithTheMainWindowOnlyWhenTheUserStartedIt)
{
    const struct {
        ApplicationShell::LaunchMode mode;
        Journal steps;
    } cases[] = {
        {ApplicationShell::LaunchMode::opened,
         {u"shortcuts registered"_s, u"tray shown"_s, u"main window shown"_s, u"warm-up"_s}},
        {ApplicationShell::LaunchMode::background, {u"shortcuts registered"_s, u"tray shown"_s, u"warm-up"_s}},
    };
    for (const auto &c : cases) {
        // Releasing first lets the new shell register again, so each case's journal begins with
        // "shortcuts registered".
        hotkeys.release();
        shell = makeShell();
        journal.clear();
        shell->start(c.mode);
        EXPECT_EQ(journal, c.steps);
    }
}

TEST_F(Shell, WithoutATraySaysOnceHowToReachTheWindowAndKeepsRunning)
{
    tray.desktopHasTray = false;
    LogCapture log;
    shell->start(ApplicationShell::LaunchMode::background);
    EXPECT_EQ(log.countContaining(u"no system tray"_s), 1);
    EXPECT_EQ(log.countContaining(u"Launch Quillmere again to open its window"_s), 1);
    EXPECT_EQ(log.countContaining(u"quillmere-cli panel"_s), 1);
    // Without a tray the journal has "no tray" where "tray shown" would be, and startup still
    // warms up.
    EXPECT_EQ(journal, (Journal{u"shortcuts registered"_s, u"no tray"_s, u"warm-up"_s}));
    // Still reachable: a second launch opens the window.
    otherProgram.send({ApplicationBus::Request::Kind::activate, {}, {}}, false);
    // An activate request from another program must show the window even with no tray to open it
    // from.
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(Shell, ShortcutsAndActionsReachThePanelAndDictationOnceThoseAreAttached)
{
    shell->start(ApplicationShell::LaunchMode::background);
    const auto sendAction = [this](const QString &name) {
        EXPECT_EQ(otherProgram.send({ApplicationBus::Request::Kind::action, {}, name}, false),
                  ApplicationBus::Delivery::delivered);
    };
    const struct {
        const char *name;
        std::function<void()> trigger;
        QString notYet;
        bool panel;
    } triggers[] = {
        {"Super+W", [&] { press(superW); }, u"The writing panel needs an X11 desktop."_s, true},
        {"the panel action", [&] { sendAction(u"panel"_s); }, u"The writing panel needs an X11 desktop."_s, true},
        {"Super+D", [&] { press(superD); }, u"Dictation is not available yet."_s, false},
        {"the dictate action", [&] { sendAction(u"dictate"_s); }, u"Dictation is not available yet."_s, false},
    };
    for (const auto &t : triggers) {
        SCOPED_TRACE(t.name);
        LogCapture log;
        t.trigger();
        // Before the panel and dictation are attached, each trigger logs its not-yet message
        // exactly once and does nothing else.
        EXPECT_EQ(log.countContaining(t.notYet), 1) << log.messages().join(u'\n').toStdString();
    }

    int panels = 0;
    int dictations = 0;
    shell->setPresentPanel([&] { ++panels; });
    shell->setToggleDictation([&] { ++dictations; });
    for (const auto &t : triggers) {
        SCOPED_TRACE(t.name);
        const int before = t.panel ? panels : dictations;
        t.trigger();
        // After attachment each trigger adds exactly one to its own counter; e.g. Super+W raises
        // panels from 0 to 1 and leaves dictations alone.
        EXPECT_EQ(t.panel ? panels : dictations, before + 1);
    }
    // An action name outside the claimed ones is reported as failed, not delivered.
    EXPECT_EQ(otherProgram.send({ApplicationBus::Request::Kind::action, {}, u"reboot"_s}, false),
              ApplicationBus::Delivery::failed);
}

TEST_F(Shell, LinksOpenTheWindowAndSignInLinksGoOnToTheAccount)
{
    shell->start(ApplicationShell::LaunchMode::background);
    const QString signIn = u"quillmere://auth-callback#access_token=a&refresh_token=b&expires_in=3600"_s;
    const struct {
        QStringList links;
        bool windowShown;
        QList<QUrl> signIns;
        QString logged;
    } cases[] = {
        {{signIn}, true, {QUrl(signIn)}, u"A sign-in link arrived."_s},
        {{u"quillmere://library"_s}, true, {}, {}},
        {{u"https://example.com/"_s, u"Quillmere://auth-callback#access_token=a"_s}, false, {}, {}},
        {{u"quillmere://auth callback#access_token=secret"_s}, false, {}, u"not a valid URL"_s},
        {{u"mailto:someone@example.com"_s, u"quillmere://library"_s}, true, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.links.join(u' ').toStdString());
        mainWindow.hide();
        signInLinks.clear();
        LogCapture log;
        // As a second launch or the desktop hands them over.
        otherProgram.send({ApplicationBus::Request::Kind::open, c.links, {}}, false);
        EXPECT_EQ(mainWindow.isVisible(), c.windowShown);
        EXPECT_EQ(signInLinks, c.signIns);
        if (!c.logged.isEmpty()) {
            EXPECT_EQ(log.countContaining(c.logged), 1);
        }
        // No case may log "secret", so the rejected link's token never reaches the log.
        EXPECT_EQ(log.countContaining(u"secret"_s), 0);
    }
}

TEST_F(Shell, TheTrayTheSettingsShortcutAndTabRequestsBringTheWindow)
{
    shell->start(ApplicationShell::LaunchMode::background);
    // Only the settings shortcut and an explicit tab request leave a tab; the tray and a second
    // launch show the window with no requested tab.
    const struct {
        const char *name;
        std::function<void()> request;
        std::optional<model::AppTab> tab;
    } cases[] = {
        {"Open Quillmere in the tray", [&] { Q_EMIT tray.openRequested(); }, std::nullopt},
        {"Ctrl+, in the window", [&] { Q_EMIT mainWindow.settingsRequested(); }, model::AppTab::settings},
        {"a tab requested elsewhere", [&] { navigation.setRequestedTab(model::AppTab::getMobileApp); },
         model::AppTab::getMobileApp},
        {"a second launch", [&] { otherProgram.send({}, false); }, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        mainWindow.hide();
        // Reset before each case so a tab left by the previous case cannot satisfy the check.
        navigation.setRequestedTab(std::nullopt);
        c.request();
        EXPECT_TRUE(mainWindow.isVisible());
        EXPECT_EQ(navigation.requestedTab(), c.tab);
    }
}

TEST_F(Shell, QuitsOnlyWhenConfirmedAndPutsThingsBackBeforeGivingUpTheShortcuts)
{
    shell->start(ApplicationShell::LaunchMode::background);
    journalPuttingBack();
    journal.clear();
    Q_EMIT tray.quitRequested();
    Q_EMIT mainWindow.quitRequested();
    // Two quit requests while the first is unanswered give one question; refusing it leaves the
    // shortcuts active and nothing quits.
    EXPECT_EQ(journal, Journal{u"asked to quit"_s});
    confirmation.answer(false);
    EXPECT_EQ(journal, Journal{u"asked to quit"_s});
    EXPECT_EQ(hotkeys.status(Shortcut::panel), Status::active);

    // Without a desktop there is no clipboard to hand on: it quits at once.
    Q_EMIT mainWindow.quitRequested();
    confirmation.answer(true);
    // With no clipboard hand-over set, a confirmed quit goes straight from putting back to
    // quitting.
    EXPECT_EQ(journal, (Journal{u"asked to quit"_s, u"asked to quit"_s, u"put back"_s, u"quit"_s}));

    // What the event loop's end brings.
    shell->shutDown();
    // A second shutDown puts back nothing more, and afterwards the facility holds no grab.
    shell->shutDown();
    EXPECT_EQ(journal.count(u"put back"_s), 1);
    EXPECT_TRUE(facility.grabs().empty());
}

TEST_F(Shell, AnEventLoopEndedOtherwiseStillPutsBackBeforeGivingUpTheShortcuts)
{
    shell->start(ApplicationShell::LaunchMode::background);
    journalPuttingBack();
    journal.clear();
    // shutDown with no quit request still emits terminating before the shortcuts are released.
    shell->shutDown();
    EXPECT_EQ(journal, Journal{u"put back"_s});
    EXPECT_TRUE(facility.grabs().empty());
}

TEST_F(Shell, EndsByPuttingBackThenHandingTheClipboardOnThenQuitting)
{
    const struct {
        const char *name;
        std::function<void()> end;
        Journal steps;
    } endings[] = {
        {"a confirmed Quit",
         [&] {
             Q_EMIT tray.quitRequested();
             confirmation.answer(true);
         },
         {u"asked to quit"_s, u"put back"_s, u"handing the clipboard on"_s}},
        {"a termination signal", [&] { shell->terminate(); }, {u"put back"_s, u"handing the clipboard on"_s}},
    };
    for (const auto &ending : endings) {
        SCOPED_TRACE(ending.name);
        hotkeys.release();
        shell = makeShell();
        shell->start(ApplicationShell::LaunchMode::background);
        const std::function<void()> handedOn = handOverOnRequest();
        journalPuttingBack();
        journal.clear();

        // Both endings stop at the hand-over: quit is journalled only when the test calls
        // handedOn.
        ending.end();
        EXPECT_EQ(journal, ending.steps);
        // The hand-over runs on the event loop: the application is still there, and does not ask again.
        Q_EMIT tray.quitRequested();
        // A tray Quit during the hand-over asks nothing, and the shortcuts stay active until the
        // hand-over completes.
        EXPECT_EQ(hotkeys.status(Shortcut::panel), Status::active);
        handedOn();
        EXPECT_EQ(journal, ending.steps + Journal{u"quit"_s});

        shell->shutDown();
        EXPECT_EQ(journal.count(u"put back"_s), 1);
        EXPECT_TRUE(facility.grabs().empty());
    }
}

TEST_F(Shell, ASecondTerminationDuringTheHandOverQuitsAtOnce)
{
    shell->start(ApplicationShell::LaunchMode::background);
    const std::function<void()> handedOn = handOverOnRequest();
    // The first terminate starts the hand-over; the second, while it is pending, quits without
    // waiting for it.
    shell->terminate();
    journal.clear();
    shell->terminate();
    EXPECT_EQ(journal, Journal{u"quit"_s});
    // The hand-over ending late quits nothing more.
    handedOn();
    shell->terminate();
    // Once quit, neither the late hand-over nor a third terminate adds another quit.
    EXPECT_EQ(journal, Journal{u"quit"_s});
}

TEST_F(Shell, AShortcutPressedAsTheShellGoesDoesNothing)
{
    int panels = 0;
    shell->setPresentPanel([&] { ++panels; });
    shell->start(ApplicationShell::LaunchMode::background);
    ASSERT_TRUE(facility.press(superW));
    // The press is accepted but not yet delivered when the shell is destroyed; advancing the clock
    // afterwards must not reach the panel callback.
    shell.reset();
    stored.clock.advance(std::chrono::milliseconds(0));
    EXPECT_EQ(panels, 0);
}

} // namespace
