/*
 * Builds the floating panel's pieces from the application's services and desktop session: the
 * windows on the shared QML engine and the desktop's compositor, and a controller wired to the
 * screens, those windows and the desktop's facilities. Members are built in declaration order, so
 * m_screens and m_windows already exist when the controller takes references to them.
 */
#include "PanelHost.h"

#include "ApplicationServices.h"
#include "DesktopSession.h"
#include "ViewEngine.h"

#include "text/Translation.h"

#include <QtQml/qqmlextensionplugin.h>

// Links in the panel's statically built QML module, so its types are found when the windows
// compile the panel component.
Q_IMPORT_QML_PLUGIN(Quillmere_PanelPlugin)

namespace quillmere::app {

// Every callback here captures the services by reference, so the services must outlive this host
// and its controller.
PanelHost::PanelHost(ViewEngine &engine, ApplicationServices &services, DesktopSession &session)
    : m_windows(engine, *session.desktop.compositor),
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
                        // Notifications are optional on the platform: with none, the notice is
                        // dropped without a word.
                        if (services.platform.notifications)
                            services.platform.notifications->show(Quillmere::tr("Quillmere"), notice);
                    }})
{
}

} // namespace quillmere::app
