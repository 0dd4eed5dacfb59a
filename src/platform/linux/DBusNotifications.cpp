#include "DBusNotifications.h"

#include "platform/PlatformLogging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace quillmere::platform {

namespace {
// How long the service may take to answer; it is started on demand by the bus where it is not running.
constexpr int callTimeoutMs = 5000;
// The service's own default for how long the message stays.
constexpr qint32 serviceDefaultTimeout = -1;
constexpr uchar normalUrgency = 1;
} // namespace

void DBusNotifications::show(const QString &summary, const QString &body)
{
    QDBusMessage notify =
        QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s,
                                       u"org.freedesktop.Notifications"_s, u"Notify"_s);
    const QString appId = QStringLiteral(QUILLMERE_APP_ID);
    const QVariantMap hints{{u"desktop-entry"_s, appId}, {u"urgency"_s, QVariant::fromValue(normalUrgency)}};
    notify << u"Quillmere"_s << m_shownId << appId << summary << body << QStringList() << hints
           << serviceDefaultTimeout;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(notify, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<quint32> reply = *call;
        if (reply.isError()) {
            qCWarning(lcPlatform).noquote() << "the desktop shows no notifications:" << reply.error().message();
            return;
        }
        m_shownId = reply.value();
    });
}

} // namespace quillmere::platform
