#pragma once

#include "Tray.h"

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace quillmere::app {

// The tray item through QSystemTrayIcon: a StatusNotifierItem where the desktop runs a
// StatusNotifierWatcher, else an icon docked in an XEmbed tray. Clicking it opens the main window;
// its menu holds "Open Quillmere" and "Quit Quillmere" (Ctrl+Q).
class TrayIcon final : public Tray {
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    bool show() override;

    [[nodiscard]] QMenu *menu() const { return m_menu.get(); }

private:
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

} // namespace quillmere::app
