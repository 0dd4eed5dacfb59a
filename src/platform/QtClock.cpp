#include "QtClock.h"

#include <QTimer>

namespace quillmere::platform {

QDateTime QtClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

std::function<void()> QtClock::schedule(std::chrono::milliseconds delay, QObject *context, std::function<void()> fire)
{
    // The timer is a child of the context, so it dies with it.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, context, [timer, fire = std::move(fire)] {
        fire();
        timer->deleteLater();
    });
    timer->start(delay);
    QPointer<QTimer> guard(timer);
    return [guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
}

} // namespace quillmere::platform
