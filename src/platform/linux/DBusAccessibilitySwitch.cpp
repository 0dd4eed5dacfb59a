/*
 * Reads and sets IsEnabled through the standard D-Bus Properties interface on the accessibility
 * bus object. Both calls block for at most one second. isOn treats any error or timeout as off.
 * switchOn logs the bus's error message and returns false when the Set call is not answered with a
 * reply. createAccessibilitySwitch returns this implementation as the platform's switch.
 */
#include "DBusAccessibilitySwitch.h"

#include "platform/PlatformLogging.h"
#include "platform/SystemPlatform.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace quillmere::platform {

namespace {
constexpr int callTimeoutMs = 1000;

QDBusMessage propertyCall(const QString &method)
{
    return QDBusMessage::createMethodCall(u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.freedesktop.DBus.Properties"_s,
                                          method);
}
} // namespace

bool DBusAccessibilitySwitch::isOn() const
{
    QDBusMessage get = propertyCall(u"Get"_s);
    get << u"org.a11y.Status"_s << u"IsEnabled"_s;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, callTimeoutMs);
    // Get returns the value wrapped in a variant, which is unwrapped before it is converted to
    // bool.
    return reply.type() == QDBusMessage::ReplyMessage &&
           reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
}

bool DBusAccessibilitySwitch::switchOn()
{
    QDBusMessage set = propertyCall(u"Set"_s);
    // Properties.Set expects the new value as a D-Bus variant, so true is wrapped in QDBusVariant.
    set << u"org.a11y.Status"_s << u"IsEnabled"_s << QVariant::fromValue(QDBusVariant(true));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(set, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCWarning(lcPlatform).noquote() << "could not switch application accessibility on:" << reply.errorMessage();
        return false;
    }
    return true;
}

std::unique_ptr<AccessibilitySwitch> createAccessibilitySwitch()
{
    return std::make_unique<DBusAccessibilitySwitch>();
}

} // namespace quillmere::platform
