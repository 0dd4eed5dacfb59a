/*
 * Connects libatspi to the session's accessibility bus once per process. It first asks the bus
 * launcher for the bus address. After a successful start it sets the call timeouts and skips every
 * later check.
 */
#include "AtspiSupport.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace quillmere::platform::atspi {

namespace {
// A slow or hung application must not hold the caller up for long.
constexpr gint callTimeoutMs = 800;
// Passed as libatspi's second timeout, which applies while an application is still starting up.
constexpr gint startingApplicationTimeoutMs = 1500;

bool busReachable()
{
    QDBusConnection sessionBus = QDBusConnection::sessionBus();
    if (!sessionBus.isConnected())
        return false;
    const QDBusMessage reply =
        sessionBus.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                        QDBus::Block, callTimeoutMs);
    // Reachable only if the launcher answered and gave a non-empty address.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().value(0).toString().isEmpty();
}
} // namespace

bool connect()
{
    // Set only on success, so a failed attempt is tried again on the next call.
    static bool started = false;
    if (started)
        return true;
    // atspi_init returns 0 when it starts and 1 when it was already started; anything higher is an
    // error.
    if (!busReachable() || atspi_init() > 1)
        return false;
    atspi_set_timeout(callTimeoutMs, startingApplicationTimeoutMs);
    started = true;
    return true;
}

} // namespace quillmere::platform::atspi
