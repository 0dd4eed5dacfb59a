/*
 * Runs the program under test in a separate process with XDG folders of its own and watches it
 * from outside: its merged output as a growing log, its exit code, and its windows as the X server
 * and xdotool report them. UserProfile supplies the folders, the preference file and the
 * environment; runToEnd runs a command to completion; RunningApplication keeps a process for a
 * test's span and lists its windows through shownWindows. Each wait turns the event loop through
 * runUntil and so ends at that helper's default timeout.
 */
#include "RunningApplication.h"

#include "support/EventLoop.h"
#include "support/desktop/Tools.h"

#include <QDir>
#include <QFile>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <csignal>

using namespace Qt::StringLiterals;

namespace quillmere::testing::desktop {

UserProfile::UserProfile()
{
    // All four folders exist before the program starts.
    for (const QString &folder : {u"config"_s, u"data"_s, u"cache"_s, u"state"_s})
        QDir(m_root.path()).mkpath(folder);
}

QProcessEnvironment UserProfile::environment() const
{
    // Built on the system environment, so DISPLAY, PATH and HOME pass through unchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, m_root.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, m_root.filePath(u"data"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, m_root.filePath(u"cache"_s));
    environment.insert(u"XDG_STATE_HOME"_s, m_root.filePath(u"state"_s));
    // Turns on info output in the quillmere categories, so those messages can appear in the log
    // that waitForLog searches.
    environment.insert(u"QT_LOGGING_RULES"_s, u"quillmere.*.info=true"_s);
    return environment;
}

void UserProfile::writePreferences(const QByteArray &json) const
{
    // Written under config, the folder XDG_CONFIG_HOME points to; a failed open or a short write
    // aborts the test binary.
    QDir(m_root.path()).mkpath(u"config/quillmere"_s);
    QFile file(m_root.filePath(u"config/quillmere/preferences.json"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
        qFatal("cannot write the preferences");
}

QRect windowArea(const QString &window)
{
    // Reads xdotool's text report: "Position: 10,20 (screen: 0)" and "Geometry: 800x600" give
    // QRect(10, 20, 800, 600).
    const QString described = QString::fromUtf8(runTool(u"xdotool"_s, {u"getwindowgeometry"_s, window}).output);
    const QStringList position = described.section(u"Position: "_s, 1).section(u' ', 0, 0).split(u',');
    const QStringList size = described.section(u"Geometry: "_s, 1).trimmed().split(u'x');
    // Any other report gives an empty rectangle, whose size is 0x0.
    if (position.size() != 2 || size.size() != 2)
        return {};
    return {position[0].toInt(), position[1].toInt(), size[0].toInt(), size[1].toInt()};
}

Finished runToEnd(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // stdin is the null device, so a program that reads it sees end of file instead of hanging.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // The event loop keeps running: the program may need an answer from this process.
    if (!process.waitForStarted() || !runUntil([&] { return process.state() == QProcess::NotRunning; })) {
        process.kill();
        process.waitForFinished();
        // A failed start or a timeout gives -1 along with whatever output the killed process left.
        return {-1, QString::fromUtf8(process.readAll())};
    }
    // A crash also gives -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

RunningApplication::RunningApplication(const QString &program, const QStringList &arguments,
                                       const QProcessEnvironment &environment)
{
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(program, arguments);
    // A failed start is not reported here; isRunning is then false.
    m_process.waitForStarted();
}

RunningApplication::~RunningApplication()
{
    // SIGTERM and a bounded wait come first; a force kill follows only when terminate returns -1.
    if (isRunning() && terminate() == -1) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString RunningApplication::log()
{
    // readAll drains the pipe, so each read is kept in m_log and text split across two reads still
    // matches.
    m_log += QString::fromUtf8(m_process.readAll());
    return m_log;
}

int RunningApplication::countInLog(const QString &text)
{
    // Counts every occurrence since the start, so waiting for a second message needs times set to
    // 2.
    return int(log().count(text));
}

bool RunningApplication::waitForLog(const QString &text, int times)
{
    return runUntil([&] { return countInLog(text) >= times; });
}

int RunningApplication::waitForExit()
{
    // -1 when the process is still running at the timeout.
    if (!runUntil([&] { return !isRunning(); }))
        return -1;
    // Output that arrived after the last read is added to the log before the code is returned.
    m_log += QString::fromUtf8(m_process.readAll());
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

int RunningApplication::terminate()
{
    if (isRunning())
        ::kill(pid_t(m_process.processId()), SIGTERM);
    return waitForExit();
}

QStringList shownWindows(qint64 processId)
{
    // Asked of the X server directly: a window that goes away meanwhile is simply not listed.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const auto atom = [connection](const char *name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
            &std::free);
        // XCB_ATOM_NONE when the server gives no reply.
        return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    // Reads up to 1024 32-bit values and accepts only 32-bit properties; anything else gives an
    // empty list. The value length is in bytes, hence the division by 4.
    const auto property = [connection](xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr),
            &std::free);
        QList<std::uint32_t> values;
        if (reply != nullptr && reply->format == 32) {
            const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
            values = QList<std::uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
        }
        return values;
    };
    // The root window of the first screen.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = atom("_NET_WM_PID");
    QStringList shown;
    // The windows the window manager manages, and of those the ones on screen.
    for (const std::uint32_t window : property(root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
            &std::free);
        // Keeps windows that are viewable and whose _NET_WM_PID holds exactly this one pid, as
        // decimal ids, the form xdotool takes.
        if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            property(window, pidAtom, XCB_ATOM_CARDINAL) == QList<std::uint32_t>{std::uint32_t(processId)})
            shown.append(QString::number(window));
    }
    // The connection is opened afresh for each call and closed before returning.
    xcb_disconnect(connection);
    return shown;
}

QStringList RunningApplication::visibleWindows() const
{
    return shownWindows(m_process.processId());
}

QStringList RunningApplication::windowsOnceThereAre(qsizetype count) const
{
    QStringList windows;
    // Waits for exactly count windows, not at least count; at the timeout it returns the last list
    // seen, whatever its size.
    runUntil([&] { return (windows = visibleWindows()).size() == count; });
    return windows;
}

bool RunningApplication::showsMainWindow() const
{
    const QStringList windows = visibleWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QString &window) {
        // Any visible window of at least 640x480 counts as the main window; one whose geometry
        // cannot be read counts as 0x0.
        const QSize size = windowArea(window).size();
        return size.width() >= 640 && size.height() >= 480;
    });
}

bool RunningApplication::hasTheKeyboard() const
{
    // xdotool prints the active window in decimal, the same form as the ids shownWindows returns.
    const QString active = QString::fromUtf8(runTool(u"xdotool"_s, {u"getactivewindow"_s}).output).trimmed();
    return !active.isEmpty() && visibleWindows().contains(active);
}

} // namespace quillmere::testing::desktop
