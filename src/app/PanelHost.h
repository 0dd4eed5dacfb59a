#pragma once

#include "panel/FloatingPanelController.h"
#include "panel/qml/QtScreenLayout.h"
#include "panel/qml/QuickPanelWindows.h"

#include <QQmlEngine>

namespace quillmere::app {

class ApplicationServices;
struct DesktopSession;

// The floating panel in the running application: its QML engine (with the theme, the panel's
// component compiled ahead so that it opens fast), the screens, the windows and the controller.
class PanelHost {
public:
    PanelHost(ApplicationServices &services, DesktopSession &session);

    [[nodiscard]] panel::FloatingPanelController &controller() { return m_controller; }

private:
    QQmlEngine m_engine;
    panel::qml::QtScreenLayout m_screens;
    panel::qml::QuickPanelWindows m_windows;
    panel::FloatingPanelController m_controller;
};

} // namespace quillmere::app
