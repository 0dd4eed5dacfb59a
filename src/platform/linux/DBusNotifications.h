#pragma once

#include "platform/Notifications.h"

#include <QObject>

namespace quillmere::platform {

// Notifications through the desktop's notification service (org.freedesktop.Notifications on the
// session bus), asked without waiting for its answer.
class DBusNotifications final : public QObject, public Notifications {
    Q_OBJECT
public:
    using QObject::QObject;

    void show(const QString &summary, const QString &body) override;

private:
    // The service's id of our message on screen, which the next one replaces.
    quint32 m_shownId = 0;
};

} // namespace quillmere::platform
