#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QMap>
#include <QObject>
#include <QVariantMap>

namespace quillmere::testing {

using SettingsByNamespace = QMap<QString, QVariantMap>;

// org.freedesktop.portal.Settings as a portal serves it: ReadAll of namespaces, SettingChanged.
// The invokable methods run in the portal's own thread and are not on the bus (only slots are).
class FakeSettingsPortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakeSettingsPortal(SettingsByNamespace settings) : m_settings(std::move(settings)) {}

    ~FakeSettingsPortal() override
    {
        QDBusConnection bus(m_connectionName);
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
    }
    FakeSettingsPortal(const FakeSettingsPortal &) = delete;
    FakeSettingsPortal &operator=(const FakeSettingsPortal &) = delete;

    // QtDBus wants an object registered from its own thread.
    Q_INVOKABLE bool attach(const QString &connectionName)
    {
        m_connectionName = connectionName;
        QDBusConnection bus(connectionName);
        return bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               bus.registerService(kService);
    }
    // As a desktop changes a setting.
    Q_INVOKABLE void change(const QString &settingsNamespace, const QString &key, const QVariant &value)
    {
        m_settings[settingsNamespace].insert(key, value);
        Q_EMIT SettingChanged(settingsNamespace, key, QDBusVariant(value));
    }

public Q_SLOTS:
    [[nodiscard]] SettingsByNamespace ReadAll(const QStringList &namespaces) const
    {
        SettingsByNamespace answer;
        for (const QString &space : namespaces) {
            if (m_settings.contains(space))
                answer.insert(space, m_settings.value(space));
        }
        return answer;
    }

Q_SIGNALS:
    void SettingChanged(const QString &settingsNamespace, const QString &key, const QDBusVariant &value);

private:
    static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    SettingsByNamespace m_settings;
    QString m_connectionName;
};

} // namespace quillmere::testing
