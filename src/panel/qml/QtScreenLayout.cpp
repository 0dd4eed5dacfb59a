/*
 * Reports the screens' available areas, the pointer position and a refresh rate from Qt's screen
 * list.
 */
#include "QtScreenLayout.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace quillmere::panel::qml {

QList<QRect> QtScreenLayout::availableAreas() const
{
    // Without outputs Qt still offers a placeholder screen, of no size.
    QList<QRect> areas;
    // Skips null screens and screens with an empty available area.
    const auto add = [&areas](const QScreen *screen) {
        if (screen != nullptr && !screen->availableGeometry().isEmpty())
            areas.append(screen->availableGeometry());
    };
    // The primary screen is added first, so its area leads the list whenever it has one.
    const QScreen *primary = QGuiApplication::primaryScreen();
    add(primary);
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            add(screen);
    }
    return areas;
}

QPoint QtScreenLayout::pointerPosition() const
{
    return QCursor::pos();
}

double QtScreenLayout::refreshRateAt(QPoint point) const
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    // Falls back to the primary screen when the point lies on no screen, and to 0 when there is no
    // screen at all.
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->refreshRate() : 0;
}

} // namespace quillmere::panel::qml
