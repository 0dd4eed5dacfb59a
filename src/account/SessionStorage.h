#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <optional>

namespace quillmere::platform {
class Keychain;
}

namespace quillmere::account {

// The one keychain item that keeps the session between runs. Writes and removals run one at a time
// and only the latest wish reaches the keychain, so a slow write cannot bring back a session that
// was removed after it.
class SessionStorage : public QObject {
    Q_OBJECT

public:
    static inline const QString service = QStringLiteral("com.quillmereaikeyboard.shared.session");
    static inline const QString account = QStringLiteral("session");

    explicit SessionStorage(platform::Keychain &keychain, QObject *parent = nullptr);

    // The stored bytes, or null when there are none or the keychain cannot be read.
    void load(std::function<void(std::optional<QByteArray>)> done);
    void save(const QByteArray &data);
    void remove();

Q_SIGNALS:
    // Once per run, when a session could not be stored: a text for the user.
    void notRemembered(const QString &message);

private:
    void flush();

    platform::Keychain &m_keychain;
    std::optional<QByteArray> m_wanted; // null: no item
    bool m_dirty = false;
    bool m_busy = false;
    bool m_toldUser = false;
};

} // namespace quillmere::account
