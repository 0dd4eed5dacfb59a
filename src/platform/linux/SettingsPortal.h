#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QVariant>

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace quillmere::platform {

// The desktop's settings portal (org.freedesktop.portal.Settings): the values of a few namespaces,
// read once asynchronously and then kept current from its SettingChanged signal. Without a portal
// on the bus it holds nothing.
class SettingsPortal final : public QObject {
    Q_OBJECT
public:
    SettingsPortal(QDBusConnection bus, QStringList namespaces, QObject *parent = nullptr);

    // The value of a key, once the portal has said it; an invalid QVariant before or without it.
    [[nodiscard]] QVariant value(const QString &settingsNamespace, const QString &key) const;

Q_SIGNALS:
    // The first answer arrived, or a setting changed.
    void settingsChanged();

private Q_SLOTS:
    void onSettingChanged(const QString &settingsNamespace, const QString &key, const QDBusVariant &value);

private:
    void onReadAll(QDBusPendingCallWatcher *call);

    QDBusConnection m_bus;
    QStringList m_namespaces;
    QHash<QString, QVariant> m_values; // by "namespace key"
};

} // namespace quillmere::platform
