/*
 * Builds the views in field order, the palette and engine on the Theme first, and adds the panel
 * only when a desktop session is given.
 */
#include "ApplicationViews.h"

#include "ApplicationServices.h"

namespace quillmere::app {

ApplicationViews::ApplicationViews(ApplicationServices &services, DesktopSession *session)
    : palette(services.theme), engine(services.theme), mainWindow(engine, *services.platform.preferences)
{
    if (session != nullptr)
        panel.emplace(engine, services, *session);
}

} // namespace quillmere::app
