/*
 * Starts trayer as a child process docked at the top right and finds Quillmere's icon in it by
 * listing trayer's windows with xdotool and searching each one's xwininfo tree for the icon's
 * window class. xembedTrayRuns only asks whether some client owns the tray selection of screen 0,
 * so it is true for any XEmbed tray, not just this one.
 */
#include "XEmbedTray.h"

#include "support/desktop/Selections.h"
#include "support/desktop/Tools.h"

using namespace Qt::StringLiterals;

namespace quillmere::testing::desktop {

bool xembedTrayRuns()
{
    return selectionHasOwner("_NET_SYSTEM_TRAY_S0");
}

XEmbedTray::XEmbedTray()
    : m_trayer(u"trayer"_s, {u"--edge"_s, u"top"_s, u"--align"_s, u"right"_s, u"--widthtype"_s, u"request"_s,
                             u"--height"_s, u"24"_s})
{
}

// Takes the first matching line's first word, which is the window id; a trayer with several
// windows is searched window by window until one holds the icon.
QString XEmbedTray::dockedIcon() const
{
    const QString panels = QString::fromUtf8(
        runTool(u"xdotool"_s, {u"search"_s, u"--pid"_s, QString::number(m_trayer.processId())}).output);
    for (const QString &panel : panels.split(u'\n', Qt::SkipEmptyParts)) {
        // The icon's window is found by its class.
        const QString tree = QString::fromUtf8(runTool(u"xwininfo"_s, {u"-tree"_s, u"-id"_s, panel}).output);
        for (const QString &line : tree.split(u'\n')) {
            if (line.contains(u"(\"quillmere\" \"Quillmere\")"_s))
                return line.trimmed().section(u' ', 0, 0);
        }
    }
    return {};
}

} // namespace quillmere::testing::desktop
