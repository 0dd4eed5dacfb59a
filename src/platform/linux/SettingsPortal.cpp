/*
 * Mirrors the requested namespaces of the settings portal in a flat hash. The constructor
 * subscribes to SettingChanged and sends one asynchronous ReadAll. onReadAll fills the hash from
 * the reply, and onSettingChanged updates single entries; both then emit settingsChanged. Without
 * a connected bus nothing is sent and value() stays invalid.
 */
#include "SettingsPortal.h"

#include "platform/PlatformLogging.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

using SettingsByNamespace = QMap<QString, QVariantMap>;

namespace quillmere::platform {

namespace {

const QString kService = u"org.freedesktop.portal.Desktop"_s;
const QString kPath = u"/org/freedesktop/portal/desktop"_s;
const QString kInterface = u"org.freedesktop.portal.Settings"_s;

QString keyOf(const QString &settingsNamespace, const QString &key)
{
    // A namespace and a key joined by one space, for example "org.freedesktop.appearance
    // color-scheme".
    return settingsNamespace + u' ' + key;
}

// Some portal back ends wrap a value in one variant too many.
QVariant unwrapped(QVariant value)
{
    // Loops so that several layers of QDBusVariant are all removed; a plain value passes through
    // unchanged.
    while (value.canConvert<QDBusVariant>() && value.typeId() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

SettingsPortal::SettingsPortal(QDBusConnection bus, QStringList namespaces, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_namespaces(std::move(namespaces))
{
    if (!m_bus.isConnected())
        return;
    // ReadAll answers with a{sa{sv}}, which Qt can unmarshal into SettingsByNamespace only once
    // that type is registered.
    qDBusRegisterMetaType<SettingsByNamespace>();
    m_bus.connect(kService, kPath, kInterface, u"SettingChanged"_s, this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage readAll = QDBusMessage::createMethodCall(kService, kPath, kInterface, u"ReadAll"_s);
    readAll << m_namespaces;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(readAll), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &SettingsPortal::onReadAll);
}

QVariant SettingsPortal::value(const QString &settingsNamespace, const QString &key) const
{
    return m_values.value(keyOf(settingsNamespace, key));
}

void SettingsPortal::onReadAll(QDBusPendingCallWatcher *call)
{
    // The watcher is the sender of the current signal, so it is deleted later rather than here.
    call->deleteLater();
    const QDBusPendingReply<SettingsByNamespace> reply = *call;
    // With no portal on the bus the work ends here: the hash stays empty and no signal is emitted.
    if (reply.isError()) {
        qCDebug(lcPlatform) << "no settings portal:" << reply.error().message();
        return;
    }
    const SettingsByNamespace settings = reply.value();
    for (auto space = settings.cbegin(); space != settings.cend(); ++space) {
        for (auto entry = space->cbegin(); entry != space->cend(); ++entry)
            m_values.insert(keyOf(space.key(), entry.key()), unwrapped(entry.value()));
    }
    Q_EMIT settingsChanged();
}

void SettingsPortal::onSettingChanged(const QString &settingsNamespace, const QString &key, const QDBusVariant &value)
{
    // The signal reports every namespace; only the requested ones are kept.
    if (!m_namespaces.contains(settingsNamespace))
        return;
    m_values.insert(keyOf(settingsNamespace, key), unwrapped(value.variant()));
    Q_EMIT settingsChanged();
}

} // namespace quillmere::platform
