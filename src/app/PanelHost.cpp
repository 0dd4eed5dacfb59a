#include "PanelHost.h"

#include "ApplicationServices.h"
#include "DesktopSession.h"

#include "style/qml/QmlTheme.h"
#include "text/Translation.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quillmere_StylePlugin)
Q_IMPORT_QML_PLUGIN(Quillmere_PanelPlugin)

namespace quillmere::app {

namespace {
// The theme must be this engine's before any QML that uses it is compiled.
QQmlEngine &withTheme(QQmlEngine &engine, style::Theme &theme)
{
    style::provideTheme(engine, theme);
    return engine;
}
} // namespace

PanelHost::PanelHost(ApplicationServices &services, DesktopSession &session)
    : m_windows(withTheme(m_engine, services.theme), *session.desktop.compositor),
      m_controller({{services.ai, services.store, *session.desktop.accessibility, *session.desktop.clipboard,
                     *services.platform.clock, services.config.reach()},
                    session.capture,
                    session.replacement,
                    *session.desktop.windowManager,
                    *services.platform.preferences,
                    m_screens,
                    m_windows,
                    *session.desktop.keyboardHold,
                    [&services] { services.ai.warmUp(); },
                    [&services] { return services.theme.reduceMotion(); },
                    [&services](const QString &notice) {
                        if (services.platform.notifications)
                            services.platform.notifications->show(Quillmere::tr("Quillmere"), notice);
                    }})
{
}

} // namespace quillmere::app
