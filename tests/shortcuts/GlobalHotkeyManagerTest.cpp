/*
 * Drives GlobalHotkeyManager against a fake hotkey facility, in-memory preferences and a manual
 * clock. The fixture builds managers that share its preferences and clock and count the panel and
 * dictation signals; a test may hand over its own facility or null. A press reaches the fake
 * facility at once, but the manager signals it only when the clock runs, so tests press, advance
 * by zero and then check the counts. Grabs are read back as a map from shortcut id to chord.
 */
#include "shortcuts/GlobalHotkeyManager.h"

#include "HotkeyPrinter.h"
#include "platform/fake/FakeGlobalHotkeys.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryPreferences.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace quillmere;
using platform::Hotkey;
using shortcuts::GlobalHotkeyManager;
using Shortcut = GlobalHotkeyManager::Shortcut;
using Status = GlobalHotkeyManager::Status;
using GrabResult = platform::GlobalHotkeys::GrabResult;

namespace {

// The default chords: every fallback case below ends on Super+W for the panel and Super+D for
// dictation.
const Hotkey superW{Qt::MetaModifier, Qt::Key_W};
const Hotkey superD{Qt::MetaModifier, Qt::Key_D};
// The ids under which the fake facility records each shortcut's grab.
constexpr int panelId = 1;
constexpr int dictationId = 2;

class HotkeyManager : public ::testing::Test {
protected:
    // A manager over the preferences as the test left them, its presses counted.
    std::unique_ptr<GlobalHotkeyManager> manager(platform::GlobalHotkeys *facility)
    {
        // facility may be null: that is how a desktop without global shortcuts is played.
        auto made = std::make_unique<GlobalHotkeyManager>(facility, preferences, clock);
        // The manager is the connection's context, so the counting lambdas go when the manager
        // does.
        QObject::connect(made.get(), &GlobalHotkeyManager::panelShortcutPressed, made.get(), [this] { ++panelCalls; });
        QObject::connect(made.get(), &GlobalHotkeyManager::dictationShortcutPressed, made.get(),
                         [this] { ++dictationCalls; });
        return made;
    }
    std::unique_ptr<GlobalHotkeyManager> manager() { return manager(&hotkeys); }

    platform::FakeGlobalHotkeys hotkeys;
    platform::MemoryPreferences preferences;
    platform::ManualClock clock;
    int panelCalls = 0;
    int dictationCalls = 0;
};

TEST_F(HotkeyManager, EachPressIsSignalledOnALaterTurnOnce)
{
    LogCapture log;
    const auto made = manager();
    GlobalHotkeyManager &shortcuts = *made;
    shortcuts.registerShortcuts();
    // Registering twice must neither grab again nor log the chord again: the map still holds two
    // grabs and the line is counted once.
    shortcuts.registerShortcuts();
    EXPECT_EQ(hotkeys.grabs(), (std::map<int, Hotkey>{{panelId, superW}, {dictationId, superD}}));
    EXPECT_EQ(log.countContaining(u"Super+W is the writing panel's shortcut"_s), 1)
        << log.messages().join(u'\n').toStdString();
    EXPECT_EQ(shortcuts.status(Shortcut::panel), Status::active);
    EXPECT_EQ(shortcuts.panelShortcutProblem(), QString());

    ASSERT_TRUE(hotkeys.press(superW));
    EXPECT_EQ(panelCalls, 0) << "called inside the key event";
    // Advancing by zero runs what was queued: the press was queued inside the key event and is
    // delivered only now.
    clock.advance(std::chrono::milliseconds(0));
    EXPECT_EQ(panelCalls, 1);
    EXPECT_EQ(dictationCalls, 0);

    ASSERT_TRUE(hotkeys.press(superD));
    // Two presses before delivery give two signals, not one merged one.
    ASSERT_TRUE(hotkeys.press(superD));
    clock.advance(std::chrono::milliseconds(0));
    EXPECT_EQ(dictationCalls, 2);
    EXPECT_EQ(panelCalls, 1);
}

TEST_F(HotkeyManager, ReleasingGivesBothChordsBackAndDropsAPressNotYetDelivered)
{
    const auto made = manager();
    GlobalHotkeyManager &shortcuts = *made;
    shortcuts.registerShortcuts();
    ASSERT_TRUE(hotkeys.press(superW));
    // Releasing before the clock runs drops the queued press, so the count stays 0 below.
    shortcuts.release();
    clock.advance(std::chrono::milliseconds(0));

    EXPECT_EQ(panelCalls, 0);
    EXPECT_TRUE(hotkeys.grabs().empty());
    EXPECT_EQ(shortcuts.status(Shortcut::panel), Status::released);
    EXPECT_EQ(shortcuts.status(Shortcut::dictation), Status::released);
    // Registering again after a release takes them anew.
    shortcuts.registerShortcuts();
    EXPECT_EQ(hotkeys.grabs().size(), 2U);
}

TEST_F(HotkeyManager, TakesTheChordsFromThePreferencesAndFallsBackWhenOneIsNoChord)
{
    // Each case stores one panelShortcut value; logged is the exact message expected, or empty
    // when the value is a valid chord.
    const struct {
        QVariant stored;
        Hotkey expected;
        QString logged; // empty: nothing to say
    } cases[] = {
        {u"ctrl+alt+k"_s, {Qt::ControlModifier | Qt::AltModifier, Qt::Key_K}, {}},
        {u"Super+"_s, superW,
         u"The preference panelShortcut (\"Super+\") is not a shortcut: it names no key after the last '+'. "
         "Using Super+W instead."_s},
        {u"W"_s, superW, u"needs Super, Ctrl or Alt"_s},
        {qint64(5), superW, u"The preference panelShortcut (5) is not a shortcut: it is not text."_s},
    };
    for (const auto &c : cases) {
        // toString of the qint64 case gives "5", so every trace is readable.
        SCOPED_TRACE(c.stored.toString().toStdString());
        // Set before the manager is made, which reads the preference when it registers.
        preferences.setValue(u"panelShortcut"_s, c.stored);
        LogCapture log;
        const auto made = manager();
        GlobalHotkeyManager &shortcuts = *made;
        shortcuts.registerShortcuts();
        EXPECT_EQ(hotkeys.grabs().at(panelId), c.expected);
        EXPECT_EQ(shortcuts.hotkey(Shortcut::dictation), superD);
        // For the valid chord, the check is that no "not a shortcut" message appears at all.
        if (!c.logged.isEmpty())
            EXPECT_EQ(log.countContaining(c.logged), 1) << log.messages().join(u'\n').toStdString();
        else
            EXPECT_EQ(log.countContaining(u"not a shortcut"_s), 0);
    }
}

TEST_F(HotkeyManager, AChordThatCannotBeHadIsReportedOnceAndStaysQuiet)
{
    const struct {
        GrabResult refusal;
        Status status;
        QString problem;
        QString logged;
    } cases[] = {
        {GrabResult::taken, Status::taken, u"Super+W is used by another application"_s,
         u"Super+W is used by another application"_s},
        {GrabResult::noKey, Status::noKey, u"No key of this keyboard layout types Super+W"_s,
         u"No key of this keyboard layout types Super+W"_s},
    };
    for (const auto &c : cases) {
        // A fresh facility per case, so one case's refusal does not carry into the next.
        platform::FakeGlobalHotkeys facility;
        facility.refuse(superW, c.refusal);
        LogCapture log;
        const auto made = manager(&facility);
        GlobalHotkeyManager &shortcuts = *made;
        QSignalSpy changed(&shortcuts, &GlobalHotkeyManager::shortcutsChanged);
        shortcuts.registerShortcuts();

        EXPECT_EQ(shortcuts.status(Shortcut::panel), c.status);
        EXPECT_EQ(shortcuts.panelShortcutProblem(), c.problem);
        // The property read through Qt's meta-object must equal the getter.
        EXPECT_EQ(shortcuts.property("panelShortcutProblem").toString(), c.problem);
        // One registration with a refused chord emits shortcutsChanged exactly once.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(log.countContaining(c.logged), 1) << log.messages().join(u'\n').toStdString();
        // The other shortcut is unaffected.
        EXPECT_EQ(shortcuts.status(Shortcut::dictation), Status::active);
        // No grab was taken, so the fake has nothing to press.
        EXPECT_FALSE(facility.press(superW));
    }
}

TEST_F(HotkeyManager, WithoutGlobalShortcutsOnTheDesktopBothSayWhyAndTheLogSaysWhatToDo)
{
    LogCapture log;
    // A null facility means no global shortcuts: both shortcuts become unavailable and the log
    // names the command line as the way in.
    const auto made = manager(nullptr);
    GlobalHotkeyManager &shortcuts = *made;
    shortcuts.registerShortcuts();
    EXPECT_EQ(shortcuts.status(Shortcut::panel), Status::unavailable);
    EXPECT_EQ(shortcuts.status(Shortcut::dictation), Status::unavailable);
    EXPECT_EQ(shortcuts.dictationShortcutProblem(), u"This desktop does not let applications have global shortcuts"_s);
    EXPECT_EQ(log.countContaining(u"quillmere-cli panel"_s), 1);
}

TEST_F(HotkeyManager, AChangedShortcutIsStoredAndTakenAtOnce)
{
    const auto made = manager();
    GlobalHotkeyManager &shortcuts = *made;
    shortcuts.registerShortcuts();

    // An empty return means accepted; the text is stored in its written form, here Alt+Shift+P.
    EXPECT_EQ(shortcuts.setShortcut(Shortcut::panel, u"alt+shift+p"_s), QString());
    const Hotkey altShiftP{Qt::AltModifier | Qt::ShiftModifier, Qt::Key_P};
    EXPECT_EQ(hotkeys.grabs().at(panelId), altShiftP);
    EXPECT_EQ(preferences.string(u"panelShortcut"_s), u"Alt+Shift+P"_s);
    EXPECT_EQ(shortcuts.panelShortcut(), u"Alt+Shift+P"_s);
    EXPECT_FALSE(hotkeys.press(superW));
    ASSERT_TRUE(hotkeys.press(altShiftP));
    clock.advance(std::chrono::milliseconds(0));
    EXPECT_EQ(panelCalls, 1);

    // No chord: nothing changes.
    EXPECT_TRUE(shortcuts.setShortcut(Shortcut::panel, u"Super+"_s).contains(u"no key"_s));
    EXPECT_EQ(hotkeys.grabs().at(panelId), altShiftP);
    EXPECT_EQ(preferences.string(u"panelShortcut"_s), u"Alt+Shift+P"_s);

    // One chord cannot serve both: dictation gives way while the panel holds its chord.
    shortcuts.setShortcut(Shortcut::panel, u"Super+D"_s);
    EXPECT_EQ(shortcuts.status(Shortcut::dictation), Status::duplicate);
    EXPECT_EQ(shortcuts.dictationShortcutProblem(), u"Super+D is already the shortcut of the writing panel"_s);
    // The duplicate dictation shortcut holds no grab, so only the panel's entry remains.
    EXPECT_EQ(hotkeys.grabs(), (std::map<int, Hotkey>{{panelId, superD}}));
    shortcuts.setShortcut(Shortcut::panel, u"Super+W"_s);
    EXPECT_EQ(shortcuts.status(Shortcut::dictation), Status::active);
    // Moving the panel off Super+D lets dictation take its chord back without another
    // registerShortcuts call.
    EXPECT_EQ(hotkeys.grabs(), (std::map<int, Hotkey>{{panelId, superW}, {dictationId, superD}}));
}

TEST_F(HotkeyManager, AShortcutChangedBeforeRegisteringIsOnlyStored)
{
    const auto made = manager();
    GlobalHotkeyManager &shortcuts = *made;
    // Before registerShortcuts the change is only written to the preferences; registering then
    // takes the stored chord.
    shortcuts.setShortcut(Shortcut::dictation, u"Ctrl+Alt+D"_s);
    EXPECT_TRUE(hotkeys.grabs().empty());
    shortcuts.registerShortcuts();
    EXPECT_EQ(hotkeys.grabs().at(dictationId), (Hotkey{Qt::ControlModifier | Qt::AltModifier, Qt::Key_D}));
}

} // namespace
