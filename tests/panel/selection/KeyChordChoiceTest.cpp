#include "panel/selection/KeyChordChoice.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace Qt::StringLiterals;
using platform::KeyChord;

TEST(KeyChordChoice, noCopyChordReachesATerminalAndNoChordAnEditorWithItsOwnKeys)
{
    const panel::KeyChords plain{KeyChord::copy, KeyChord::paste};
    const panel::KeyChords pasteOnly{std::nullopt, KeyChord::terminalPaste};
    const struct {
        std::optional<QString> windowClass;
        bool focusedIsTerminal;
        panel::KeyChords expected;
    } cases[] = {
        {u"Gedit"_s, false, plain},
        {u"Zenity"_s, false, plain},
        {std::nullopt, false, plain},
        // Ctrl+Shift+C with nothing selected reaches the program as ^C in these.
        {u"konsole"_s, true, pasteOnly},
        {u"Gnome-terminal"_s, false, pasteOnly},
        {u"Alacritty"_s, false, pasteOnly},
        {u"XTerm"_s, false, {}},
        {u"URxvt"_s, false, {}},
        // A terminal known only by its accessible role: its paste chord is not known either.
        {u"SomeTerm"_s, true, {}},
        {u"Emacs"_s, false, {}},
        {u"Gvim"_s, false, {}},
    };
    for (const auto &c : cases) {
        std::optional<platform::ApplicationWindow> window;
        if (c.windowClass)
            window = platform::ApplicationWindow{1, 2, *c.windowClass};
        EXPECT_EQ(panel::keyChordsFor({window, c.focusedIsTerminal}), c.expected)
            << c.windowClass.value_or(u"(none)"_s).toStdString();
    }
}
