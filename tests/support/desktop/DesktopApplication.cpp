/*
 * Starts a program with QProcess, finds its X window with xdotool and drives that window through
 * focus and click. waitForWindow must succeed first, because focus and click act on the window id
 * it stores, which stays 0 until then. The destructor kills the started process and, when it
 * differs, the process that owns the window.
 */
#include "DesktopApplication.h"

#include "Tools.h"
#include "support/EventLoop.h"

#include <csignal>

namespace quillmere::testing::desktop {

DesktopApplication::DesktopApplication(const QString &program, const QStringList &arguments)
{
    // stderr goes to the test's own stderr; stdout is discarded.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // start returns at once; waitForWindow is what waits for the process to be up.
    m_process.start(program, arguments);
}

DesktopApplication::~DesktopApplication()
{
    if (m_process.state() != QProcess::NotRunning) {
        // SIGKILL right away, with no chance for a graceful shutdown.
        m_process.kill();
        m_process.waitForFinished();
    }
    // A launcher that handed its window to another process (LibreOffice's, a browser's wrapper)
    // leaves that process behind, and the next start would only open a window in it.
    if (m_windowProcessId > 0 && m_windowProcessId != m_process.processId()) {
        ::kill(static_cast<pid_t>(m_windowProcessId), SIGKILL);
        // Signal 0 only checks that the process exists, so this waits, within runUntil's default
        // timeout, until it is gone.
        runUntil([this] { return ::kill(static_cast<pid_t>(m_windowProcessId), 0) != 0; });
    }
}

bool DesktopApplication::waitForWindow(const QString &windowClass, const QString &title)
{
    if (!m_process.waitForStarted())
        return false;
    // By default the search matches the started process's pid; a title takes precedence over a
    // class when both are given.
    QStringList by{QStringLiteral("--pid"), QString::number(m_process.processId())};
    if (!title.isEmpty())
        by = {QStringLiteral("--name"), title};
    else if (!windowClass.isEmpty())
        by = {QStringLiteral("--class"), windowClass};
    // xdotool gives up when a window it looks at goes away, as toolkits' short-lived helper windows
    // do: it is asked again.
    for (int attempt = 0; attempt < 3 && m_windowId == 0; ++attempt) {
        // --sync blocks until a window matches, for up to 60 seconds per attempt, and
        // --onlyvisible skips unmapped windows; there are at most three attempts.
        const ToolResult search = runTool(
            QStringLiteral("xdotool"),
            QStringList{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible")} + by,
            std::chrono::seconds(60));
        // The first output line is the first match, so "4194307\n4194311\n" gives 4194307; a
        // failed search leaves 0 and the loop tries again.
        m_windowId = search.exitCode == 0 ? search.output.split('\n').first().toULongLong() : 0;
    }
    // An answer that is not a number leaves 0, and the destructor then skips the extra kill.
    if (m_windowId != 0)
        m_windowProcessId =
            runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), QString::number(m_windowId)})
                .output.trimmed()
                .toLongLong();
    return m_windowId != 0;
}

bool DesktopApplication::focus()
{
    // --sync waits until the window manager reports the window active.
    return runTool(QStringLiteral("xdotool"),
                   {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_windowId)})
               .exitCode == 0;
}

bool DesktopApplication::click(int x, int y, int times)
{
    // Moves the pointer relative to the window, then presses button 1 the given number of times.
    return runTool(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_windowId),
                    QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("--repeat"),
                    QString::number(times), QStringLiteral("1")})
               .exitCode == 0;
}

std::unique_ptr<DesktopApplication> startTextEditor(const QString &file)
{
    // --editable makes the file's text editable in the window.
    return std::make_unique<DesktopApplication>(
        QStringLiteral("zenity"),
        QStringList{QStringLiteral("--text-info"), QStringLiteral("--editable"), QStringLiteral("--filename"), file});
}

std::unique_ptr<DesktopApplication> startTerminal(const QString &command)
{
    // The "fixed" font; -xrm binds Ctrl+Shift+V to pasting the CLIPBOARD selection, and sh -c lets
    // the command use pipes and quoting.
    return std::make_unique<DesktopApplication>(
        QStringLiteral("xterm"),
        QStringList{
            QStringLiteral("-fn"), QStringLiteral("fixed"), QStringLiteral("-xrm"),
            QStringLiteral("XTerm*VT100.translations: #override Ctrl Shift <Key>V: insert-selection(CLIPBOARD)"),
            QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"), command});
}

} // namespace quillmere::testing::desktop
