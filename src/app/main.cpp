#include "ApplicationServices.h"
#include "TrayIcon.h"

#include "platform/AccessibilitySwitch.h"
#include "platform/SystemPlatform.h"
#include "text/Translation.h"

#include <QApplication>
#include <QLoggingCategory>

#include <cstdio>

Q_LOGGING_CATEGORY(lcApp, "quillmere.app")

using namespace quillmere;

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    text::installTranslation(QLocale());
    platform::quitOnTerminationSignals(application);

    auto created = app::ApplicationServices::create(platform::createPlatformServices());
    if (const auto *problem = std::get_if<QString>(&created)) {
        std::fprintf(stderr, "quillmere: %s\n", qUtf8Printable(*problem));
        return 1;
    }
    const app::ApplicationServices &services = *std::get<std::unique_ptr<app::ApplicationServices>>(created);
    const auto accessibility = platform::createAccessibilitySwitch();
    if (platform::requestApplicationAccessibility(*services.platform.preferences, *accessibility) ==
        platform::AccessibilityRequest::switchedOn)
        qCInfo(lcApp).noquote() << "switched application accessibility on."
                                << platform::applicationAccessibilityAdvice();
    qCInfo(lcApp) << "store loaded:" << services.store.groups().size() << "groups,"
                  << services.store.enabledTiles().size() << "enabled tiles," << services.store.customPrompts().size()
                  << "custom prompts";

    app::TrayIcon tray;
    QObject::connect(&tray, &app::TrayIcon::quitRequested, &application, &QApplication::quit);
    if (!tray.isShown())
        qCInfo(lcApp) << "no system tray on this desktop; quit with Ctrl+C or SIGTERM";

    return QApplication::exec();
}
