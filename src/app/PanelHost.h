#pragma once

#include "panel/FloatingPanelController.h"
#include "panel/qml/QtScreenLayout.h"
#include "panel/qml/QuickPanelWindows.h"

namespace quillmere::app {

class ApplicationServices;
struct DesktopSession;
class ViewEngine;

// The floating panel in the running application: the screens, the windows (on the application's
// QML engine, the panel's component compiled when this is made so that it opens fast) and the
// controller.
class PanelHost {
public:
    PanelHost(ViewEngine &engine, ApplicationServices &services, DesktopSession &session);

    [[nodiscard]] panel::FloatingPanelController &controller() { return m_controller; }

private:
    panel::qml::QtScreenLayout m_screens;
    panel::qml::QuickPanelWindows m_windows;
    panel::FloatingPanelController m_controller;
};

} // namespace quillmere::app
