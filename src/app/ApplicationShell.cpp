/*
 * Wires the tray, the main window, the bus and the hotkeys to the shell. Ending runs as a state
 * machine: none, handingOver once terminating is emitted, quitting once the loop is asked to end,
 * ended once shutDown ran. A confirmed quit calls terminate. A second terminate skips the
 * clipboard hand-over. shutDown catches the loop ending by any other route.
 */
#include "ApplicationShell.h"

#include "AppLogging.h"
#include "LinkRouting.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace quillmere::app {

ApplicationShell::ApplicationShell(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
    connect(&m_parts.tray, &Tray::openRequested, this, &ApplicationShell::openMainWindow);
    connect(&m_parts.tray, &Tray::quitRequested, this, &ApplicationShell::requestQuit);
    connect(&m_parts.mainWindow, &MainWindow::settingsRequested, this, &ApplicationShell::openSettingsTab);
    connect(&m_parts.mainWindow, &MainWindow::quitRequested, this, &ApplicationShell::requestQuit);
}

void ApplicationShell::acceptRequestsFrom(platform::ApplicationBus &bus) const
{
    // connect is static, so this const method can still make the connections.
    connect(&bus, &platform::ApplicationBus::activateRequested, this, &ApplicationShell::reopen);
    connect(&bus, &platform::ApplicationBus::openRequested, this, &ApplicationShell::openLinks);
    connect(&bus, &platform::ApplicationBus::actionRequested, this, &ApplicationShell::performAction);
}

void ApplicationShell::start(LaunchMode mode)
{
    // The shortcuts first, so that they work from the first moment.
    connect(&m_parts.hotkeys, &shortcuts::GlobalHotkeyManager::panelShortcutPressed, this,
            &ApplicationShell::presentPanel);
    connect(&m_parts.hotkeys, &shortcuts::GlobalHotkeyManager::dictationShortcutPressed, this,
            &ApplicationShell::toggleDictation);
    // Registered only after the connections, so no press arriving right after registration goes
    // unanswered.
    m_parts.hotkeys.registerShortcuts();

    // show returns false without a tray. Start carries on anyway, since another launch, the window
    // and the command line still reach the application.
    if (!m_parts.tray.show()) {
        qCWarning(lcApp) << "This desktop has no system tray. Launch Quillmere again to open its window;"
                         << R"("quillmere-cli panel" and "quillmere-cli dictate" reach the writing panel and)"
                         << "dictation.";
    }

    connect(&m_parts.navigation, &mainwindow::Navigation::requestedTabChanged, this, [this] {
        // The signal also fires when the request is cleared. Only a set tab opens the window.
        if (m_parts.navigation.requestedTab())
            openMainWindow();
    });

    if (mode == LaunchMode::opened)
        openMainWindow();
    if (m_parts.warmUp)
        m_parts.warmUp();
}

void ApplicationShell::openMainWindow()
{
    m_parts.mainWindow.show();
}

void ApplicationShell::openSettingsTab()
{
    m_parts.navigation.setRequestedTab(model::AppTab::settings);
    openMainWindow();
}

void ApplicationShell::reopen()
{
    // Launching a running application brings its window, also when it is open behind others.
    openMainWindow();
}

void ApplicationShell::openLinks(const QStringList &links)
{
    for (const QString &link : links) {
        const LinkRoute route = routeLink(link);
        // Each link is routed on its own. Several links may open the window more than once, which
        // only brings it to the front again.
        switch (route.kind) {
        case LinkRoute::Kind::ignore:
            break;
        case LinkRoute::Kind::malformed:
            // Not the link itself: a sign-in link carries tokens.
            qCWarning(lcApp) << "Ignored a quillmere: link that is not a valid URL.";
            break;
        case LinkRoute::Kind::openMainWindow:
            openMainWindow();
            break;
        case LinkRoute::Kind::completeSignIn:
            // The window comes first, so the user sees the outcome of the sign-in.
            openMainWindow();
            qCInfo(lcApp) << "A sign-in link arrived.";
            if (m_parts.completeSignIn)
                m_parts.completeSignIn(route.url);
            break;
        }
    }
}

void ApplicationShell::performAction(const QString &name)
{
    if (name == actions::panel)
        presentPanel();
    else if (name == actions::dictate)
        toggleDictation();
    else
        qCWarning(lcApp).noquote() << u"No action \"%1\"."_s.arg(name);
}

void ApplicationShell::requestQuit()
{
    // A second request while the dialog is open, or once ending has begun, is dropped, so at most
    // one dialog is shown.
    if (m_askingToQuit || m_ending != Ending::none)
        return;
    m_askingToQuit = true;
    m_parts.quitConfirmation.ask(this, [this](bool quit) {
        // Cleared before acting, so a declined quit can be asked again later.
        m_askingToQuit = false;
        if (quit)
            terminate();
    });
}

void ApplicationShell::terminate()
{
    // Asked again while the clipboard is being handed on, it quits at once instead of waiting for
    // done.
    if (m_ending != Ending::none) {
        quit();
        return;
    }
    // Set before emitting, so a slot that calls terminate again takes the branch above.
    m_ending = Ending::handingOver;
    Q_EMIT terminating();
    if (!m_handOverClipboard) {
        quit();
        return;
    }
    // done may run after the shell is gone. The QPointer then reads null and nothing is called.
    const QPointer<ApplicationShell> self(this);
    m_handOverClipboard([self] {
        if (!self.isNull())
            self->quit();
    });
}

void ApplicationShell::shutDown()
{
    if (m_ending == Ending::ended)
        return;
    // The event loop may have ended some other way.
    if (m_ending == Ending::none)
        Q_EMIT terminating();
    // Any state other than none means terminating was already emitted, so it is emitted at most
    // once.
    m_ending = Ending::ended;
    m_parts.hotkeys.release();
}

void ApplicationShell::quit()
{
    // m_parts.quit runs at most once, and never after shutDown.
    if (m_ending == Ending::quitting || m_ending == Ending::ended)
        return;
    m_ending = Ending::quitting;
    m_parts.quit();
}

void ApplicationShell::presentPanel()
{
    // Unset when there is no panel to show, for example without an X11 desktop.
    if (!m_presentPanel) {
        qCInfo(lcApp) << "The writing panel needs an X11 desktop.";
        return;
    }
    qCInfo(lcApp) << "opening the writing panel";
    m_presentPanel();
}

void ApplicationShell::toggleDictation()
{
    if (m_toggleDictation)
        m_toggleDictation();
    else
        qCInfo(lcApp) << "Dictation is not available yet.";
}

} // namespace quillmere::app
