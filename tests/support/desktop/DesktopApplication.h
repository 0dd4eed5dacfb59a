#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace quillmere::testing::desktop {

// A desktop program with a window, started by a test and ended when this object goes away.
class DesktopApplication {
public:
    DesktopApplication(const QString &program, const QStringList &arguments);
    ~DesktopApplication();
    DesktopApplication(const DesktopApplication &) = delete;
    DesktopApplication &operator=(const DesktopApplication &) = delete;

    // Waits until the program shows its window; false when it does not in time. With a class,
    // the window is the first one of that class shown, for programs that hand their window to
    // another process; with a title, the first one with that title (a document or page that says
    // it is loaded).
    [[nodiscard]] bool waitForWindow(const QString &windowClass = {}, const QString &title = {});
    // The window's X id, once it is shown.
    [[nodiscard]] quint64 windowId() const { return m_windowId; }
    [[nodiscard]] qint64 processId() const { return m_process.processId(); }

    // Asks the window manager to focus the window and waits until it has.
    bool focus();
    // Clicks at a point of the window (from its top left corner): twice selects a word.
    bool click(int x, int y, int times = 1);

private:
    QProcess m_process;
    quint64 m_windowId = 0;
    qint64 m_windowProcessId = 0; // the process that owns the window, which may not be the one started
};

// zenity's editable text window showing the file: a GTK text view, which answers AT-SPI. The
// text has the focus.
std::unique_ptr<DesktopApplication> startTextEditor(const QString &file);
// xterm running `sh -c command`; Ctrl+Shift+V pastes the clipboard, as users of terminals that
// follow the desktop's conventions are used to (its Ctrl+Shift+C still interrupts the program).
std::unique_ptr<DesktopApplication> startTerminal(const QString &command);

} // namespace quillmere::testing::desktop
