#pragma once

#include "PanelHost.h"
#include "QuickMainWindow.h"
#include "QuitDialog.h"
#include "TrayIcon.h"
#include "ViewEngine.h"
#include "WidgetPalette.h"

#include <optional>

namespace quillmere::app {

class ApplicationServices;
struct DesktopSession;

// Every window of the application on one appearance and one QML engine: the widget palette in the
// Theme's colours, the engine with the Theme, and on it the main window and, where there is a
// desktop to work in, the floating panel; beside them the tray item and the quit dialog.
class ApplicationViews {
public:
    // session: null without a desktop to work in (not X11); there is no panel then.
    ApplicationViews(ApplicationServices &services, DesktopSession *session);

    WidgetPalette palette;
    ViewEngine engine;
    QuickMainWindow mainWindow;
    TrayIcon tray;
    QuitDialog quitDialog;
    std::optional<PanelHost> panel;
};

} // namespace quillmere::app
