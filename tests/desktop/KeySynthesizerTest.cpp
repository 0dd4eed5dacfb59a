// Synthesised chords typed into real applications, and the keyboard's held modifiers.

#include "DesktopTest.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"

#include <QFile>
#include <QTemporaryDir>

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
    const auto selection = [&] {
        const std::optional<FocusedText> focused = services.accessibility->focusedText();
        return focused ? focused->selection : std::nullopt;
    };
    // The editor inserts once our answer has arrived; a select-all typed before that would be
    // replaced by the paste.
    EXPECT_EQ(readUntil(selection, std::optional(QString())), QString());
    ASSERT_TRUE(keyboard::type({u"ctrl+a"_s}));
    EXPECT_EQ(readUntil(selection, std::optional(u"Goodbye brave world"_s)), u"Goodbye brave world"_s);
}

TEST_F(KeySynthesizerTest, TerminalPasteIsCtrlShiftV)
{
    // Ctrl+V alone would reach the program as a literal-next key.
    QTemporaryDir files;
    const QString log = files.filePath(u"typed"_s);
    const QString ready = files.filePath(u"ready"_s);
    auto terminal = startTerminal(u"stty raw -echo; touch '%1'; exec cat > '%2'"_s.arg(ready, log));
    ASSERT_TRUE(terminal->waitForWindow());
    ASSERT_TRUE(terminal->focus());
    ASSERT_TRUE(runUntil([&] { return QFile::exists(ready); }));
    services.clipboard->writeString(u"pasted words"_s);

    ASSERT_TRUE(services.keySynthesizer->post(KeyChord::terminalPaste));
    const auto typed = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(readUntil(typed, QByteArray("pasted words")), QByteArray("pasted words"));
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

    // Locks turned on are a state, not keys held; turned off again for the tests that follow (xdotool
    // may leave Caps Lock on when it types it while it is on, and typed letters would then change).
    ASSERT_TRUE(keyboard::type({u"Caps_Lock"_s, u"Num_Lock"_s}));
    EXPECT_FALSE(keys.modifiersHeld());
    ASSERT_TRUE(keyboard::type({u"Num_Lock"_s}));
    for (int attempt = 0; attempt < 3 && keyboard::capsLockOn(); ++attempt)
        ASSERT_TRUE(keyboard::type({u"Caps_Lock"_s}));
    EXPECT_FALSE(keyboard::capsLockOn());
}

} // namespace
} // namespace quillmere::platform
