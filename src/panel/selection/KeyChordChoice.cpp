#include "KeyChordChoice.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillmere::panel {

namespace {

// Window classes, compared without case.
// clang-format off
const QStringList terminalsWithClipboardChords = {
    u"gnome-terminal"_s, u"gnome-terminal-server"_s, u"org.gnome.console"_s, u"kgx"_s,
    u"konsole"_s,        u"xfce4-terminal"_s,        u"mate-terminal"_s,     u"lxterminal"_s,
    u"qterminal"_s,      u"tilix"_s,                 u"terminator"_s,        u"alacritty"_s,
    u"kitty"_s,          u"org.wezfurlong.wezterm"_s, u"terminology"_s,      u"sakura"_s,
    u"guake"_s,          u"tilda"_s,                 u"deepin-terminal"_s,   u"foot"_s,
    u"roxterm"_s,        u"ptyxis"_s,                u"blackbox"_s,          u"cool-retro-term"_s,
};
// clang-format on
const QStringList terminalsWithoutClipboardChords = {
    u"xterm"_s, u"uxterm"_s, u"urxvt"_s, u"rxvt"_s, u"st"_s, u"st-256color"_s, u"eterm"_s, u"aterm"_s,
};

} // namespace

KeyChords keyChordsFor(const std::optional<platform::ApplicationWindow> &window)
{
    const QString windowClass = window ? window->windowClass : QString();
    if (terminalsWithClipboardChords.contains(windowClass, Qt::CaseInsensitive))
        return {platform::KeyChord::terminalCopy, platform::KeyChord::terminalPaste};
    if (terminalsWithoutClipboardChords.contains(windowClass, Qt::CaseInsensitive))
        return {};
    return {platform::KeyChord::copy, platform::KeyChord::paste};
}

} // namespace quillmere::panel
