#pragma once

#include "AppActions.h"
#include "MainWindow.h"
#include "QuitConfirmation.h"
#include "Tray.h"

#include "mainwindow/Navigation.h"
#include "platform/ApplicationBus.h"
#include "shortcuts/GlobalHotkeyManager.h"

#include <QObject>
#include <QUrl>

#include <functional>

namespace quillmere::app {

// The application shell: starts the application in order, wires the global shortcuts, the tray
// item and the main window, follows the requested tab, handles quillmere: links and requests from
// other launches, asks before quitting and ends in order: the clipboard put back and handed on,
// then the shortcuts given back.
class ApplicationShell : public QObject {
    Q_OBJECT
public:
    struct Parts {
        shortcuts::GlobalHotkeyManager &hotkeys;
        mainwindow::Navigation &navigation;
        MainWindow &mainWindow;
        Tray &tray;
        QuitConfirmation &quitConfirmation;
        // The account service's handling of a sign-in link.
        std::function<void(const QUrl &link)> completeSignIn;
        // The backend's warm-up request.
        std::function<void()> warmUp;
        // Ends the event loop; shutDown() follows.
        std::function<void()> quit;
    };

    enum class LaunchMode {
        opened,     // the user started it: the main window opens
        background, // started at login: the tray only
    };

    // The actions other programs may ask for (quillmere-cli panel, quillmere-cli dictate).
    static inline const QStringList actionNames{actions::panel, actions::dictate};

    explicit ApplicationShell(Parts parts, QObject *parent = nullptr);

    // What the panel shortcut and the `panel` action do: the panel controller shows the panel for
    // the current selection. Without it (no X11 desktop) they say so in the log.
    void setPresentPanel(std::function<void()> presentPanel) { m_presentPanel = std::move(presentPanel); }
    // What the dictation shortcut and the `dictate` action do: the dictation controller's toggle.
    void setToggleDictation(std::function<void()> toggleDictation) { m_toggleDictation = std::move(toggleDictation); }
    // Hands on what the application owns on the clipboard as it ends, while the event loop still
    // runs; calls done once the application may quit. Without it (no X11 desktop) there is nothing to hand on.
    void setHandOverClipboard(std::function<void(std::function<void()> done)> handOverClipboard)
    {
        m_handOverClipboard = std::move(handOverClipboard);
    }

    // Requests of later launches and other programs, through the bus this instance owns.
    void acceptRequestsFrom(platform::ApplicationBus &bus) const;

    // Registers the shortcuts, puts the item in the tray, opens the main window unless started at
    // login and wakes the backend. Once.
    void start(LaunchMode mode);

    void openMainWindow();
    // The settings page of the main window (also for the dictation controller's missing permission).
    void openSettingsTab();
    // Another launch, or the desktop activating the application.
    void reopen();
    void openLinks(const QStringList &links);
    void performAction(const QString &name);
    // Quits after the user confirms.
    void requestQuit();
    // Ends the application in order (after a confirmed Quit, on a termination signal): what was
    // lent out is put back (terminating), what the application owns on the clipboard is handed
    // on, then the event loop ends. Asked again meanwhile, it ends at once.
    void terminate();
    // The event loop has ended (QCoreApplication::aboutToQuit): gives the shortcuts back. Once.
    void shutDown();

Q_SIGNALS:
    // The application is ending, before its clipboard is handed on and the shortcuts are given
    // back: whatever must be put back for the user (the clipboard the panel borrowed) is put back
    // now. Once.
    void terminating();

private:
    void presentPanel();
    void toggleDictation();
    void quit();

    enum class Ending {
        none,
        handingOver, // terminating has been announced; the clipboard is being handed on
        quitting,    // the event loop has been asked to end
        ended,       // shutDown ran
    };

    Parts m_parts;
    std::function<void()> m_presentPanel;
    std::function<void()> m_toggleDictation;
    std::function<void(std::function<void()>)> m_handOverClipboard;
    bool m_askingToQuit = false;
    Ending m_ending = Ending::none;
};

} // namespace quillmere::app
