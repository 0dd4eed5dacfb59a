#include "TrayIcon.h"
#include "text/Translation.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSystemTrayIcon>

namespace quillmere::app {

namespace {

// A monochrome mark drawn at start: no image asset needed, sharp at every tray size.
QIcon trayMark()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        QPainterPath quill;
        quill.moveTo(0.80 * s, 0.12 * s);
        quill.cubicTo(0.45 * s, 0.18 * s, 0.25 * s, 0.45 * s, 0.22 * s, 0.80 * s);
        quill.cubicTo(0.45 * s, 0.70 * s, 0.72 * s, 0.48 * s, 0.80 * s, 0.12 * s);
        painter.fillPath(quill, QColor(0x7C, 0x5C, 0xFC));
        painter.setPen(QPen(QColor(0x7C, 0x5C, 0xFC), std::max(1.0, s / 16)));
        painter.drawLine(QPointF(0.22 * s, 0.80 * s), QPointF(0.12 * s, 0.90 * s));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

TrayIcon::TrayIcon(QObject *parent) : QObject(parent), m_menu(std::make_unique<QMenu>())
{
    QAction *quit = m_menu->addAction(Quillmere::tr("Quit Quillmere"));
    connect(quit, &QAction::triggered, this, &TrayIcon::quitRequested);

    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = std::make_unique<QSystemTrayIcon>(trayMark());
    m_icon->setToolTip(QStringLiteral("Quillmere"));
    m_icon->setContextMenu(m_menu.get());
    m_icon->show();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isShown() const
{
    return m_icon && m_icon->isVisible();
}

} // namespace quillmere::app
