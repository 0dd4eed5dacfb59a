// quillmere: the application in the system tray. A second launch hands its request to the
// running copy and ends.

#include "AppDelegate.h"
#include "AppLogging.h"
#include "ApplicationServices.h"
#include "LaunchArguments.h"
#include "PaletteAppearance.h"
#include "QuickMainWindow.h"
#include "QuitDialog.h"
#include "SingleInstance.h"
#include "TrayIcon.h"

#include "mainwindow/Navigation.h"
#include "platform/SystemPlatform.h"
#include "shortcuts/GlobalHotkeyManager.h"
#include "text/Translation.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace quillmere;

namespace {

// What this launch asks of a copy that already runs: its links, or its window unless it was
// started at login.
std::optional<platform::ApplicationBus::Request> requestOf(const app::LaunchArguments &arguments)
{
    using Request = platform::ApplicationBus::Request;
    if (!arguments.links.isEmpty())
        return Request{Request::Kind::open, arguments.links, {}};
    if (arguments.background)
        return std::nullopt;
    return Request{Request::Kind::activate, {}, {}};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"Quillmere"_s);
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(QUILLMERE_APP_ID));
    QApplication::setWindowIcon(QIcon(u":/icons/quillmere.svg"_s));
    QApplication::setQuitOnLastWindowClosed(false);
    text::installTranslation(QLocale());

    const auto parsed = app::parseLaunchArguments(QCoreApplication::arguments(), QApplication::applicationVersion());
    if (const auto *information = std::get_if<app::LaunchInformation>(&parsed)) {
        std::fputs(qPrintable(information->text), stdout);
        return 0;
    }
    if (const auto *error = std::get_if<app::LaunchUsageError>(&parsed)) {
        std::fprintf(stderr, "quillmere: %s\n\n%s", qUtf8Printable(error->message), qUtf8Printable(error->usage));
        return 2;
    }
    const auto &arguments = std::get<app::LaunchArguments>(parsed);

    platform::PlatformServices platform = platform::createPlatformServices();
    const app::SingleInstance instance =
        app::SingleInstance::start(*platform.applicationBus, app::AppDelegate::actionNames, requestOf(arguments));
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
    platform::quitOnTerminationSignals(application);

    auto created = app::ApplicationServices::create(std::move(platform));
    if (const auto *problem = std::get_if<QString>(&created)) {
        std::fprintf(stderr, "quillmere: %s\n", qUtf8Printable(*problem));
        return 1;
    }
    app::ApplicationServices &services = *std::get<std::unique_ptr<app::ApplicationServices>>(created);
    qCInfo(lcApp) << "store loaded:" << services.store.groups().size() << "groups,"
                  << services.store.enabledTiles().size() << "enabled tiles," << services.store.customPrompts().size()
                  << "custom prompts";

    auto desktop = platform::createDesktopServices();
    platform::GlobalHotkeys *hotkeyFacility = nullptr;
    if (auto *facilities = std::get_if<platform::DesktopServices>(&desktop))
        hotkeyFacility = facilities->globalHotkeys.get();
    else
        qCWarning(lcApp).noquote() << std::get<QString>(desktop);
    shortcuts::GlobalHotkeyManager hotkeys(hotkeyFacility, *services.platform.preferences, *services.platform.clock);

    mainwindow::Navigation navigation;
    app::QuickMainWindow mainWindow(*services.platform.preferences);
    app::TrayIcon tray;
    app::QuitDialog quitDialog;
    app::PaletteAppearance appearance;
    app::AppDelegate delegate({
        .hotkeys = hotkeys,
        .store = services.store,
        .navigation = navigation,
        .mainWindow = mainWindow,
        .tray = tray,
        .quitConfirmation = quitDialog,
        .appearance = appearance,
        .completeSignIn =
            [&services, &delegate](const QUrl &link) {
                services.auth.handleAuthCallback(link, &delegate, [](const account::AuthResult &result) {
                    if (const std::optional<account::AuthFailure> failure = result.failure())
                        qCWarning(lcApp).noquote() << "The sign-in link did not sign in:" << failure->description();
                    else if (result.kind() == account::AuthResult::Kind::signedIn)
                        qCInfo(lcApp) << "Signed in with the sign-in link.";
                });
            },
        .warmUp = [&services] { services.ai.warmUp(); },
        .quit = [] { QCoreApplication::quit(); },
    });
    delegate.acceptRequestsFrom(*services.platform.applicationBus);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate, &app::AppDelegate::willTerminate);

    delegate.didFinishLaunching(arguments.background ? app::AppDelegate::LaunchMode::background
                                                     : app::AppDelegate::LaunchMode::opened);
    delegate.openLinks(arguments.links);
    return QApplication::exec();
}
