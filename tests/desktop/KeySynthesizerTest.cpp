// Synthesised chords typed into real applications, and the keyboard's held modifiers.

#include "DesktopTest.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"

using namespace Qt::StringLiterals;
using quillmere::testing::runUntil;
using namespace quillmere::testing::desktop;

namespace quillmere::platform {
namespace {

using KeySynthesizerTest = DesktopTest;

TEST_F(KeySynthesizerTest, CopyAndPasteReachTheFocusedField)
{
    auto editor = openEditor(u"Hello brave world"_s);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(keyboard::selectFirstWord());
    Clipboard &clipboard = *services.clipboard;
    const quint64 beforeCopy = clipboard.changeCount();

    ASSERT_TRUE(services.keySynthesizer->post(KeyChord::copy));
    EXPECT_TRUE(runUntil([&] { return clipboard.changeCount() != beforeCopy && clipboard.string() == u"Hello"_s; }));

    // The paste replaces the selected word with what we offer, read from us by the editor.
    int reads = 0;
    QObject::connect(&clipboard, &Clipboard::contentRead, &clipboard, [&] { ++reads; });
    clipboard.writeTransientString(u"Goodbye"_s);
    ASSERT_TRUE(services.keySynthesizer->post(KeyChord::paste));
    EXPECT_TRUE(runUntil([&] { return reads > 0; }));
    ASSERT_TRUE(keyboard::type({u"ctrl+a"_s}));
    EXPECT_TRUE(runUntil([&] { return services.accessibility->focusedSelectedText() == u"Goodbye brave world"_s; }));
}

TEST_F(KeySynthesizerTest, TerminalCopyIsCtrlShiftC)
{
    // Ctrl+C alone would interrupt the command and close the terminal.
    auto terminal = startTerminal(u"echo Terminal words; exec sleep 600"_s);
    ASSERT_TRUE(terminal->waitForWindow());
    ASSERT_TRUE(terminal->focus());
    ASSERT_TRUE(terminal->click(20, 8, 2)); // the first word of the first line
    ASSERT_TRUE(runUntil([] { return readSelection(Selection::primary, u"UTF8_STRING"_s) == "Terminal"; }));
    // Not cleared first: xterm claims the clipboard with the time it made the selection, and the
    // server refuses a claim older than the clipboard's last change.
    Clipboard &clipboard = *services.clipboard;
    const quint64 before = clipboard.changeCount();

    ASSERT_TRUE(services.keySynthesizer->post(KeyChord::terminalCopy));
    EXPECT_TRUE(runUntil([&] { return clipboard.changeCount() != before && clipboard.string() == u"Terminal"_s; }));
}

TEST_F(KeySynthesizerTest, ModifiersHeldAreKeysDownNotLocksOn)
{
    KeySynthesizer &keys = *services.keySynthesizer;
    EXPECT_FALSE(keys.modifiersHeld());
    const struct {
        const char *key;
        bool counts;
    } modifiers[] = {
        {"super", true}, {"shift", true}, {"ctrl", true}, {"alt", true}, {"Caps_Lock", false},
    };
    // The server may handle xdotool's keys a moment after xdotool has ended.
    const auto held = [&] { return keys.modifiersHeld(); };
    for (const auto &modifier : modifiers) {
        SCOPED_TRACE(modifier.key);
        ASSERT_TRUE(keyboard::pressAndHold(QString::fromLatin1(modifier.key)));
        EXPECT_EQ(readUntil(held, modifier.counts), modifier.counts);
        ASSERT_TRUE(keyboard::release(QString::fromLatin1(modifier.key)));
        EXPECT_FALSE(readUntil(held, false));
    }

    // Locks turned on are a state, not keys held; turned off again for the tests that follow.
    ASSERT_TRUE(keyboard::type({u"Caps_Lock"_s, u"Num_Lock"_s}));
    EXPECT_FALSE(keys.modifiersHeld());
    ASSERT_TRUE(keyboard::type({u"Caps_Lock"_s, u"Num_Lock"_s}));
}

} // namespace
} // namespace quillmere::platform
