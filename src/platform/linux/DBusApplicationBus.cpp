/*
 * Implements single-instance launching over the session bus with the org.freedesktop.Application
 * interface. claim serves a FreedesktopApplication object at a path derived from the application
 * id and then tries to own the id as a bus name. The first process to get the name receives
 * Activate, Open and ActivateAction calls, which become signals on the bus. A process that loses
 * the race uses send to forward its request to the owner by a blocking call; with startIfNeeded
 * set, the bus may start the owner. Failures leave a readable message in m_problem.
 */
#include "DBusApplicationBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>

using namespace Qt::StringLiterals;

namespace quillmere::platform {

namespace {
const QString kInterface = u"org.freedesktop.Application"_s;
} // namespace

// The object the running instance serves; its slots are the interface's methods, hence their names.
class FreedesktopApplication : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // The action list is copied, so requests are checked against the actions that were passed when
    // the object was first served.
    FreedesktopApplication(ApplicationBus &bus, QStringList actions) : m_bus(bus), m_actions(std::move(actions)) {}

public Q_SLOTS:
    Q_SCRIPTABLE void Activate(const QVariantMap & /*platformData*/) { Q_EMIT m_bus.activateRequested(); }
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap & /*platformData*/)
    {
        Q_EMIT m_bus.openRequested(uris);
    }
    Q_SCRIPTABLE void ActivateAction(const QString &name, const QVariantList & /*parameter*/,
                                     const QVariantMap & /*platformData*/)
    {
        // An unknown name gets a D-Bus error reply to the caller and emits no signal.
        if (!m_actions.contains(name)) {
            sendErrorReply(QDBusError::InvalidArgs, u"Quillmere has no action \"%1\""_s.arg(name));
            return;
        }
        Q_EMIT m_bus.actionRequested(name);
    }

private:
    ApplicationBus &m_bus;
    QStringList m_actions;
};

DBusApplicationBus::DBusApplicationBus(QString applicationId, QObject *parent)
    : ApplicationBus(parent), m_applicationId(std::move(applicationId)),
      m_objectPath(u'/' + QString(m_applicationId).replace(u'.', u'/'))
{
}

DBusApplicationBus::~DBusApplicationBus()
{
    // The object is unregistered only if this instance is still serving it.
    if (m_served)
        QDBusConnection::sessionBus().unregisterObject(m_objectPath);
}

ApplicationBus::Claim DBusApplicationBus::claim(const QStringList &actions)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_problem = bus.lastError().message();
        // The connection may carry no error text, so a fixed reason is used instead.
        if (m_problem.isEmpty())
            m_problem = u"there is no D-Bus session bus"_s;
        return Claim::noBus;
    }
    // Served before the name is taken, so that a request arriving with the name finds it.
    if (!m_served) {
        m_served = std::make_unique<FreedesktopApplication>(*this, actions);
        if (!bus.registerObject(m_objectPath, kInterface, m_served.get(), QDBusConnection::ExportScriptableSlots)) {
            m_problem = u"cannot serve %1 on the session bus"_s.arg(m_objectPath);
            m_served.reset();
            return Claim::noBus;
        }
    }
    // DontQueueService makes the call fail at once when another process holds the name, instead of
    // waiting for it. DontAllowReplacement stops a later process from taking the name over.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        m_applicationId, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::owned;
    // The name was not obtained, so the object is withdrawn; a later claim registers it again.
    bus.unregisterObject(m_objectPath);
    m_served.reset();
    // An invalid reply means the bus itself failed; a valid reply other than ServiceRegistered
    // means another process owns the name.
    if (!reply.isValid()) {
        m_problem = reply.error().message();
        return Claim::noBus;
    }
    return Claim::ownedElsewhere;
}

ApplicationBus::Delivery DBusApplicationBus::send(const Request &request, bool startIfNeeded)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_problem = u"there is no D-Bus session bus"_s;
        return Delivery::failed;
    }
    QDBusMessage call;
    switch (request.kind) {
    case Request::Kind::activate:
        call = QDBusMessage::createMethodCall(m_applicationId, m_objectPath, kInterface, u"Activate"_s);
        call << QVariantMap();
        break;
    case Request::Kind::open:
        call = QDBusMessage::createMethodCall(m_applicationId, m_objectPath, kInterface, u"Open"_s);
        call << request.links << QVariantMap();
        break;
    case Request::Kind::action:
        call = QDBusMessage::createMethodCall(m_applicationId, m_objectPath, kInterface, u"ActivateAction"_s);
        call << request.action << QVariant::fromValue(QVariantList()) << QVariantMap();
        break;
    }
    // With auto-start on, the bus may launch the owner by D-Bus activation when no process owns
    // the name.
    call.setAutoStartService(startIfNeeded);
    // Blocks without an event loop: the callers (a second launch, the command line) do nothing else.
    const QDBusMessage reply = bus.call(call, QDBus::Block);
    // Any reply that is not an error counts as delivered.
    if (reply.type() != QDBusMessage::ErrorMessage)
        return Delivery::delivered;
    m_problem = reply.errorMessage();
    // Either of these errors means no process owns the name, which the caller can treat as the
    // application not running.
    const bool nobodyOwnsTheName = reply.errorName() == u"org.freedesktop.DBus.Error.ServiceUnknown" ||
                                   reply.errorName() == u"org.freedesktop.DBus.Error.NameHasNoOwner";
    return nobodyOwnsTheName ? Delivery::notRunning : Delivery::failed;
}

} // namespace quillmere::platform

#include "DBusApplicationBus.moc"
