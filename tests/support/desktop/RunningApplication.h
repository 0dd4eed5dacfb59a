#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

namespace quillmere::testing::desktop {

// The files of one user of the application: configuration and data directories of its own.
class UserProfile {
public:
    UserProfile();
    // The environment the user's programs run in (this session's, with the profile's directories).
    [[nodiscard]] QProcessEnvironment environment() const;
    // Writes the preferences file as the application keeps it (a JSON object).
    void writePreferences(const QByteArray &json) const;

private:
    QTemporaryDir m_root;
};

// Where the window manager shows a window (its content, without the frame); empty when unknown.
QRect windowArea(const QString &window);

// The windows of a process that the window manager shows (their X ids); a docked tray icon is none.
QStringList shownWindows(qint64 processId);

// A program run by the test to its end, with what it wrote.
struct Finished {
    int exitCode = -1; // -1: it crashed or did not end in time
    QString output;    // standard output and error
};
Finished runToEnd(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment);

// An application process started by the test, logging at the info level; what it logs is read
// as it comes. Ended with SIGTERM when the object goes, if still running.
class RunningApplication {
public:
    RunningApplication(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment);
    ~RunningApplication();
    RunningApplication(const RunningApplication &) = delete;
    RunningApplication &operator=(const RunningApplication &) = delete;

    // Waits until the text has been logged `times` times (or more); false when it is not in time.
    bool waitForLog(const QString &text, int times = 1);
    [[nodiscard]] int countInLog(const QString &text);
    [[nodiscard]] QString log();

    [[nodiscard]] bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    [[nodiscard]] qint64 processId() const { return m_process.processId(); }
    // Waits for the process to end by itself; its exit code, -1 when it crashed or did not end.
    int waitForExit();
    // Sends SIGTERM and waits; the exit code as waitForExit().
    int terminate();

    [[nodiscard]] QStringList visibleWindows() const;
    // Its shown windows once there are that many; whatever there are when that does not come.
    [[nodiscard]] QStringList windowsOnceThereAre(qsizetype count) const;
    // Its main window is shown (a window at least as large as the smallest main window).
    [[nodiscard]] bool showsMainWindow() const;
    // One of its shown windows is the active one, which has the keyboard.
    [[nodiscard]] bool hasTheKeyboard() const;

private:
    QProcess m_process;
    QString m_log;
};

} // namespace quillmere::testing::desktop
