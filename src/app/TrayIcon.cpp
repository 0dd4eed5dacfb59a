/*
 * Builds the tray menu when made, but the tray icon itself only on the first show() that finds a
 * tray. The menu's actions and clicks on the icon are forwarded as the Tray's open and quit
 * requests.
 */
#include "TrayIcon.h"

#include "text/Translation.h"

#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

using namespace Qt::StringLiterals;

namespace quillmere::app {

TrayIcon::TrayIcon(QObject *parent) : Tray(parent), m_menu(std::make_unique<QMenu>())
{
    connect(m_menu->addAction(Quillmere::tr("Open Quillmere")), &QAction::triggered, this, &Tray::openRequested);
    m_menu->addSeparator();
    QAction *quit = m_menu->addAction(Quillmere::tr("Quit Quillmere"));
    // The same Ctrl+Q that the main window turns into a quit request.
    quit->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &Tray::quitRequested);
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::show()
{
    // No tray: nothing is made, and show() can be called again later.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    // Later calls reuse the icon and only show it again, so the icon and its connection are made
    // once.
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>(QGuiApplication::windowIcon());
        m_icon->setToolTip(u"Quillmere"_s);
        m_icon->setContextMenu(m_menu.get());
        connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Other reasons, such as the context click that shows the menu, emit nothing.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                Q_EMIT openRequested();
        });
    }
    m_icon->show();
    return true;
}

} // namespace quillmere::app
