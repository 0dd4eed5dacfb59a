#include "panel/selection/KeyChordChoice.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace Qt::StringLiterals;
using platform::KeyChord;

TEST(KeyChordChoice, terminalsNeverGetThePlainChords)
{
    const struct {
        std::optional<QString> windowClass;
        panel::KeyChords expected;
    } cases[] = {
        {u"Gedit"_s, {KeyChord::copy, KeyChord::paste}},
        {u"Zenity"_s, {KeyChord::copy, KeyChord::paste}},
        {std::nullopt, {KeyChord::copy, KeyChord::paste}},
        {u"Gnome-terminal"_s, {KeyChord::terminalCopy, KeyChord::terminalPaste}},
        {u"konsole"_s, {KeyChord::terminalCopy, KeyChord::terminalPaste}},
        {u"Alacritty"_s, {KeyChord::terminalCopy, KeyChord::terminalPaste}},
        // Ctrl+Shift+C reaches the program as ^C in these.
        {u"XTerm"_s, {}},
        {u"URxvt"_s, {}},
    };
    for (const auto &c : cases) {
        std::optional<platform::ApplicationWindow> window;
        if (c.windowClass)
            window = platform::ApplicationWindow{1, 2, *c.windowClass};
        EXPECT_EQ(panel::keyChordsFor(window), c.expected) << c.windowClass.value_or(u"(none)"_s).toStdString();
    }
}
