#pragma once

#include "platform/Keychain.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace quillmere::platform {
class Preferences;
}

namespace quillmere::backend {

// The identifier of this installation, sent to the backend with every request. Kept in the
// keychain and in the preferences; resolved once, then cached for the life of the process.
class DeviceIdentifier : public QObject {
    Q_OBJECT
public:
    static inline const QString keychainService = QStringLiteral("com.quillmereaikeyboard.shared.device-id");
    static inline const QString keychainAccount = QStringLiteral("device_id");
    static inline const QString preferencesKey = QStringLiteral("device_id");

    DeviceIdentifier(platform::Keychain &keychain, platform::Preferences &preferences, QObject *parent = nullptr);

    // Calls done with the identifier (never empty) on the thread of context, unless context is gone.
    // Callers that ask while it is being resolved share that one resolution.
    void resolve(QObject *context, std::function<void(const QString &)> done);
    // The resolved identifier; empty until the first resolution has finished.
    [[nodiscard]] QString cached() const { return m_cached; }

private:
    void readKeychain();
    void adoptPreferencesValue(platform::Keychain::Status keychainStatus);
    void createNew();
    void finish(const QString &identifier);

    platform::Keychain &m_keychain;
    platform::Preferences &m_preferences;
    QString m_cached;
    bool m_resolving = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void(const QString &)>>> m_waiting;
};

} // namespace quillmere::backend
