// quillmere: the application in the system tray. A second launch hands its request to the
// running copy and ends.

#include "AppLogging.h"
#include "ApplicationServices.h"
#include "ApplicationShell.h"
#include "ApplicationViews.h"
#include "DesktopSession.h"
#include "LaunchArguments.h"
#include "SingleInstance.h"

#include "mainwindow/Navigation.h"
#include "panel/selection/ClipboardKeeper.h"
#include "platform/AccessibilitySwitch.h"
#include "platform/SystemPlatform.h"
#include "shortcuts/GlobalHotkeyManager.h"
#include "text/Translation.h"

#include <QApplication>
#include <QIcon>
#include <QQuickStyle>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace quillmere;

namespace {

// What this launch asks of a copy that already runs: its links, or its window unless it was
// started at login.
std::optional<platform::ApplicationBus::Request> requestOf(const app::LaunchArguments &arguments)
{
    using Request = platform::ApplicationBus::Request;
    // Links come first: a launch at login that carries links still hands them over.
    if (!arguments.links.isEmpty())
        return Request{Request::Kind::open, arguments.links, {}};
    // A background launch asks for nothing, so SingleInstance ends it as soon as another copy is
    // found.
    if (arguments.background)
        return std::nullopt;
    // A plain launch asks the running copy to activate.
    return Request{Request::Kind::activate, {}, {}};
}

// How an ending Quillmere starts a copy of itself that serves what it had on the clipboard.
panel::ClipboardKeeper::Command clipboardKeeper()
{
    // The same executable, started with --keep-clipboard, which main() routes to keepClipboard()
    // before any single-instance check.
    return {QCoreApplication::applicationFilePath(), {u"--keep-clipboard"_s}};
}

// That copy.
int keepClipboard()
{
    // Only the desktop services are made here, and there is no single-instance check, so this copy
    // can run beside the running one; it exits with 1 when there are no desktop services to serve
    // the clipboard through.
    auto desktop = platform::createDesktopServices();
    auto *facilities = std::get_if<platform::DesktopServices>(&desktop);
    return facilities != nullptr ? panel::ClipboardKeeper::serveStandardInput(*facilities->clipboard) : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The panel's controls are drawn by our own styles, on Qt's basic controls.
    QQuickStyle::setStyle(u"Basic"_s);
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"Quillmere"_s);
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(QUILLMERE_APP_ID));
    QApplication::setWindowIcon(QIcon(u":/icons/quillmere.svg"_s));
    // The application lives on in the tray after its windows close; only an explicit quit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed before any QML engine exists, as ViewEngine relies on.
    text::installTranslation(QLocale());

    const auto parsed = app::parseLaunchArguments(QCoreApplication::arguments(), QApplication::applicationVersion());
    // Information such as help or version text and usage errors both end the launch here, before
    // any bus or service is touched; exit codes 0 and 2 tell them apart.
    if (const auto *information = std::get_if<app::LaunchInformation>(&parsed)) {
        std::fputs(qPrintable(information->text), stdout);
        return 0;
    }
    if (const auto *error = std::get_if<app::LaunchUsageError>(&parsed)) {
        std::fprintf(stderr, "quillmere: %s\n\n%s", qUtf8Printable(error->message), qUtf8Printable(error->usage));
        return 2;
    }
    const auto &arguments = std::get<app::LaunchArguments>(parsed);
    // The clipboard-keeping copy branches off before the single-instance check, so it never
    // competes with the running copy for the name.
    if (arguments.keepClipboard)
        return keepClipboard();

    platform::PlatformServices platform = platform::createPlatformServices();
    const app::SingleInstance instance =
        app::SingleInstance::start(*platform.applicationBus, app::ApplicationShell::actionNames, requestOf(arguments));
    // Handed over exits 0, failed exits 1 with the reason; alone and primary go on to start the
    // application.
    switch (instance.outcome) {
    case app::SingleInstance::Outcome::handedOver:
        return 0;
    case app::SingleInstance::Outcome::failed:
        std::fprintf(stderr, "quillmere: %s\n", qUtf8Printable(instance.message));
        return 1;
    case app::SingleInstance::Outcome::alone:
        qCWarning(lcApp).noquote() << u"No D-Bus session bus (%1): Quillmere runs without handing later launches"
                                      " over to this one, and quillmere-cli cannot reach it."_s.arg(instance.message);
        break;
    case app::SingleInstance::Outcome::primary:
        break;
    }
    // Caught from now on; the event loop handles them. Once the shell below exists it ends the
    // application in order; before, there is nothing to hand on and the loop just ends.
    app::ApplicationShell *shellToEnd = nullptr;
    // Registered before the slow start-up below, so a signal during it still quits. shellToEnd is
    // a local captured by reference; it stays valid because main() returns only after the event
    // loop ends.
    platform::onTerminationSignals(application, [&shellToEnd] {
        if (shellToEnd != nullptr)
            shellToEnd->terminate();
        else
            QCoreApplication::quit();
    });

    // The platform services move into the application services; from here on they are reached
    // through services.platform.
    auto created = app::ApplicationServices::create(std::move(platform));
    if (const auto *problem = std::get_if<QString>(&created)) {
        std::fprintf(stderr, "quillmere: %s\n", qUtf8Printable(*problem));
        return 1;
    }
    // main() owns the services until it returns, so every reference below that points into them is
    // valid for the whole event loop.
    app::ApplicationServices &services = *std::get<std::unique_ptr<app::ApplicationServices>>(created);
    const auto accessibility = platform::createAccessibilitySwitch();
    if (platform::requestApplicationAccessibility(*services.platform.preferences, *accessibility) ==
        platform::AccessibilityRequest::switchedOn)
        qCInfo(lcApp).noquote() << "switched application accessibility on."
                                << platform::applicationAccessibilityAdvice();
    qCInfo(lcApp) << "store loaded:" << services.store.groups().size() << "groups,"
                  << services.store.enabledTiles().size() << "enabled tiles," << services.store.customPrompts().size()
                  << "custom prompts";

    // Without a desktop to work in (not X11) the application still offers its window and the tray.
    std::optional<app::DesktopSession> session;
    // The session stays empty without desktop services; views and hotkeys then get null for it,
    // and the shell gets no panel or clipboard hand-over.
    if (auto desktop = platform::createDesktopServices();
        auto *facilities = std::get_if<platform::DesktopServices>(&desktop))
        session.emplace(std::move(*facilities), *services.platform.clock);
    else
        qCWarning(lcApp).noquote() << std::get<QString>(desktop);
    app::ApplicationViews views(services, session ? &*session : nullptr);
    shortcuts::GlobalHotkeyManager hotkeys(session ? session->desktop.globalHotkeys.get() : nullptr,
                                           *services.platform.preferences, *services.platform.clock);

    mainwindow::Navigation navigation;
    // completeSignIn captures the shell that is being built; it uses it only when a sign-in link
    // arrives, after construction has finished.
    app::ApplicationShell shell({
        .hotkeys = hotkeys,
        .navigation = navigation,
        .mainWindow = views.mainWindow,
        .tray = views.tray,
        .quitConfirmation = views.quitDialog,
        .completeSignIn =
            [&services, &shell](const QUrl &link) {
                // A result that neither fails nor signs in is not logged.
                services.auth.handleAuthCallback(link, &shell, [](const account::AuthResult &result) {
                    if (const std::optional<account::AuthFailure> failure = result.failure())
                        qCWarning(lcApp).noquote() << "The sign-in link did not sign in:" << failure->description();
                    else if (result.kind() == account::AuthResult::Kind::signedIn)
                        qCInfo(lcApp) << "Signed in with the sign-in link.";
                });
            },
        .warmUp = [&services] { services.ai.warmUp(); },
        .quit = [] { QCoreApplication::quit(); },
    });
    // The shell can present the panel only when the views made one.
    if (views.panel)
        shell.setPresentPanel([&views] { views.panel->controller().presentPanel(); });
    if (session) {
        // A clipboard lent out for a copy or a paste goes back before the process (its owner) ends.
        QObject::connect(&shell, &app::ApplicationShell::terminating, &session->swap,
                         [&session] { session->swap.flushPendingRestore(); });
        // Before ending, the shell can have what Quillmere holds on the clipboard kept by a
        // separate copy. done() runs whether or not that worked, so ending never waits on a failed
        // hand-off.
        shell.setHandOverClipboard([&session, &shell](const std::function<void()> &done) {
            const auto kept = [done](bool handedOn) {
                if (!handedOn)
                    qCWarning(lcApp) << "What Quillmere held on the clipboard could not be kept after it.";
                done();
            };
            panel::ClipboardKeeper::keepAfterExit(*session->desktop.clipboard, session->clock, clipboardKeeper(),
                                                  &shell, kept);
        });
    }
    // From here on a termination signal goes through the shell's ordered terminate() rather than a
    // plain quit.
    shellToEnd = &shell;
    // Requests from later launches are accepted only now that the shell is fully wired.
    shell.acceptRequestsFrom(*services.platform.applicationBus);
    // shutDown runs on aboutToQuit, whichever way the event loop was told to quit.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &shell, &app::ApplicationShell::shutDown);

    // The shell starts before the links are opened, so they are handled with the window mode
    // already chosen.
    shell.start(arguments.background ? app::ApplicationShell::LaunchMode::background
                                     : app::ApplicationShell::LaunchMode::opened);
    shell.openLinks(arguments.links);
    return QApplication::exec();
}
