#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace quillmere::platform {

// The user's preferences: a flat map from key to a typed value. The value types are
// bytes (QByteArray), text (QString), Boolean, 64-bit integer (qint64), date (QDateTime)
// and list of text (QStringList); anything else is refused.
class Preferences {
public:
    virtual ~Preferences() = default;

    // The stored value, else the registered default, else an invalid QVariant.
    [[nodiscard]] QVariant object(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return storedValue(key).isValid(); }

    // Typed reads: empty (or false/0) when the key is absent or holds another type.
    [[nodiscard]] std::optional<QByteArray> data(const QString &key) const;
    [[nodiscard]] std::optional<QString> string(const QString &key) const;
    [[nodiscard]] std::optional<QDateTime> date(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> stringList(const QString &key) const;
    [[nodiscard]] bool boolean(const QString &key) const;
    [[nodiscard]] qint64 integer(const QString &key) const;

    // Returns false (and stores nothing) for a value of an unsupported type.
    bool setValue(const QString &key, const QVariant &value);
    void remove(const QString &key) { removeValue(key); }

    // Values returned for keys that hold nothing; never stored.
    void registerDefaults(const QVariantMap &defaults);

    [[nodiscard]] static bool isSupportedValue(const QVariant &value);
    // Normalises integer types to qint64 and dates to UTC so that every store holds one form.
    [[nodiscard]] static QVariant normalised(const QVariant &value);

protected:
    [[nodiscard]] virtual QVariant storedValue(const QString &key) const = 0;
    virtual void storeValue(const QString &key, const QVariant &value) = 0;
    virtual void removeValue(const QString &key) = 0;

private:
    QVariantMap m_registeredDefaults;
};

} // namespace quillmere::platform
