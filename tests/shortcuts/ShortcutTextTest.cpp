/*
 * Tests parseShortcut, which gives either a Hotkey or a QString saying why the text is no chord,
 * and shortcutText, which writes a Hotkey back in one fixed form.
 */
#include "shortcuts/ShortcutText.h"

#include "HotkeyPrinter.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using quillmere::platform::Hotkey;
using quillmere::shortcuts::parseShortcut;
using quillmere::shortcuts::shortcutText;

namespace {

// Parsing ignores case, spaces and modifier order and takes Meta and Control as Super and Ctrl;
// writing always puts the modifiers in the order Super, Ctrl, Alt, Shift.
TEST(ShortcutText, ReadsChordsInAnyOrderAndCaseAndWritesThemOneWay)
{
    const struct {
        QString text;
        Hotkey hotkey;
        QString written;
    } cases[] = {
        {u"Super+W"_s, {Qt::MetaModifier, Qt::Key_W}, u"Super+W"_s},
        {u"super+w"_s, {Qt::MetaModifier, Qt::Key_W}, u"Super+W"_s},
        {u" Shift + Super + D "_s, {Qt::MetaModifier | Qt::ShiftModifier, Qt::Key_D}, u"Super+Shift+D"_s},
        {u"Meta+Control+Alt+Shift+9"_s,
         {Qt::MetaModifier | Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_9},
         u"Super+Ctrl+Alt+Shift+9"_s},
        {u"Ctrl+F12"_s, {Qt::ControlModifier, Qt::Key_F12}, u"Ctrl+F12"_s},
        {u"Alt+f24"_s, {Qt::AltModifier, Qt::Key_F24}, u"Alt+F24"_s},
        {u"Super+space"_s, {Qt::MetaModifier, Qt::Key_Space}, u"Super+Space"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto parsed = parseShortcut(c.text);
        // On a failed parse the reason is printed before the test stops.
        ASSERT_TRUE(std::holds_alternative<Hotkey>(parsed)) << std::get<QString>(parsed).toStdString();
        EXPECT_EQ(std::get<Hotkey>(parsed), c.hotkey);
        EXPECT_EQ(shortcutText(c.hotkey), c.written);
    }
}

// Each reason is matched as a fragment of the message, not the whole message. The F cases show
// that function keys run from F1 to F24 and take no leading zero.
TEST(ShortcutText, SaysWhyATextIsNoChord)
{
    const struct {
        QString text;
        QString reason;
    } cases[] = {
        {u""_s, u"empty"_s},
        {u"  "_s, u"empty"_s},
        {u"Super+"_s, u"no key after the last '+'"_s},
        {u"Super++W"_s, u"empty part"_s},
        {u"Super"_s, u"only modifiers"_s},
        {u"Super+Shift"_s, u"only modifiers"_s},
        {u"Hyper+W"_s, u"\"Hyper\" is not a modifier"_s},
        {u"Super+Super+W"_s, u"names Super twice"_s},
        {u"Super+Enter"_s, u"\"Enter\" is not a key"_s},
        {u"Super+WW"_s, u"\"WW\" is not a key"_s},
        {u"Super+é"_s, u"\"é\" is not a key"_s},
        {u"Super+F0"_s, u"\"F0\" is not a key"_s},
        {u"Super+F25"_s, u"\"F25\" is not a key"_s},
        {u"Super+F05"_s, u"\"F05\" is not a key"_s},
        // A chord without Super, Ctrl or Alt would take the key from every application.
        {u"W"_s, u"needs Super, Ctrl or Alt"_s},
        {u"Shift+W"_s, u"needs Super, Ctrl or Alt"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto parsed = parseShortcut(c.text);
        // ASSERT, since std::get on the wrong alternative would throw.
        ASSERT_TRUE(std::holds_alternative<QString>(parsed));
        EXPECT_TRUE(std::get<QString>(parsed).contains(c.reason)) << std::get<QString>(parsed).toStdString();
    }
}

} // namespace
