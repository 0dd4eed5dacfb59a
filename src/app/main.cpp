#include "TrayIcon.h"

#include "model/AppStore.h"
#include "model/Localization.h"
#include "platform/PlatformServices.h"
#include "platform/linux/TerminationSignals.h"

#include <QApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcApp, "quillmere.app")

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    quillmere::model::installTranslation(QLocale());
    quillmere::platform::quitOnTerminationSignals(app);

    quillmere::platform::PlatformServices platform = quillmere::platform::PlatformServices::create();
    quillmere::model::AppStore store(
        {*platform.preferences, *platform.syncStore, *platform.autostart, *platform.applicationInfo, *platform.clock});
    qCInfo(lcApp) << "store loaded:" << store.groups().size() << "groups," << store.enabledTiles().size()
                  << "enabled tiles," << store.customPrompts().size() << "custom prompts";

    quillmere::app::TrayIcon tray;
    QObject::connect(&tray, &quillmere::app::TrayIcon::quitRequested, &app, &QApplication::quit);
    if (!tray.isShown())
        qCInfo(lcApp) << "no system tray on this desktop; quit with Ctrl+C or SIGTERM";

    return QApplication::exec();
}
