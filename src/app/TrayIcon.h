#pragma once

#include <QObject>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace quillmere::app {

// The application's entry in the desktop's system tray (the menu-bar item on other systems).
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    // False when the desktop has no system tray; the application keeps running regardless.
    [[nodiscard]] bool isShown() const;

Q_SIGNALS:
    void quitRequested();

private:
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

} // namespace quillmere::app
