#include "KeyChordChoice.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillmere::panel {

namespace {

// Window classes, compared without case.
// clang-format off
const QStringList terminalsWithPasteChord = {
    u"gnome-terminal"_s, u"gnome-terminal-server"_s,  u"org.gnome.console"_s, u"kgx"_s,
    u"konsole"_s,        u"yakuake"_s,                u"xfce4-terminal"_s,    u"mate-terminal"_s,
    u"lxterminal"_s,     u"qterminal"_s,              u"tilix"_s,             u"terminator"_s,
    u"alacritty"_s,      u"kitty"_s,                  u"org.wezfurlong.wezterm"_s, u"wezterm"_s,
    u"terminology"_s,    u"sakura"_s,                 u"guake"_s,             u"tilda"_s,
    u"deepin-terminal"_s, u"foot"_s,                  u"footclient"_s,        u"roxterm"_s,
    u"ptyxis"_s,         u"blackbox"_s,               u"cool-retro-term"_s,   u"io.elementary.terminal"_s,
    u"contour"_s,        u"termite"_s,
};
// Terminals whose only paste is the mouse or Shift+Insert of the primary selection, and editors
// whose Ctrl+C and Ctrl+V are commands of their own (Emacs: a prefix and scrolling; Vim: interrupt
// and block selection).
const QStringList applicationsWithoutChords = {
    u"xterm"_s, u"uxterm"_s, u"urxvt"_s, u"rxvt"_s, u"st"_s,   u"st-256color"_s, u"eterm"_s, u"aterm"_s,
    u"emacs"_s, u"gvim"_s,   u"vim"_s,   u"nvim-qt"_s, u"neovide"_s,
};
// How the user pastes the clipboard where no chord does it for them.
const QList<std::pair<QStringList, QString>> ownPasteKeys = {
    {{u"emacs"_s}, u"C-y"_s},
    {{u"gvim"_s, u"vim"_s, u"nvim-qt"_s, u"neovide"_s}, u"\"+p"_s},
};
// clang-format on

QString pasteKeysOf(const QString &windowClass, const KeyChords &chords)
{
    for (const auto &[classes, keys] : ownPasteKeys) {
        if (classes.contains(windowClass, Qt::CaseInsensitive))
            return keys;
    }
    if (chords.paste == platform::KeyChord::paste)
        return u"Ctrl+V"_s;
    if (chords.paste == platform::KeyChord::terminalPaste)
        return u"Ctrl+Shift+V"_s;
    return {};
}

} // namespace

KeyChords keyChordsFor(const ChordTarget &target)
{
    const QString windowClass = target.window ? target.window->windowClass : QString();
    if (terminalsWithPasteChord.contains(windowClass, Qt::CaseInsensitive))
        return {std::nullopt, platform::KeyChord::terminalPaste};
    if (target.focusedIsTerminal || applicationsWithoutChords.contains(windowClass, Qt::CaseInsensitive))
        return {};
    return {platform::KeyChord::copy, platform::KeyChord::paste};
}

InsertRoute insertRouteFor(const ChordTarget &target, bool selectionWasNonEmpty)
{
    const KeyChords chords = keyChordsFor(target);
    if (!selectionWasNonEmpty || !chords.paste) {
        const QString windowClass = target.window ? target.window->windowClass : QString();
        return {InsertRoute::Kind::leavesOnClipboard, pasteKeysOf(windowClass, chords)};
    }
    if (chords.paste == platform::KeyChord::terminalPaste)
        return {InsertRoute::Kind::pastesAtTerminalCursor, {}};
    return {InsertRoute::Kind::replacesSelection, {}};
}

} // namespace quillmere::panel
