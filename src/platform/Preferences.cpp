/*
 * Implements typed reading and checked writing of preferences over a backend's storedValue,
 * storeValue and removeValue. Every write and every registered default passes through normalised()
 * and then isSupportedValue(), so stores only see the six value types, in one form. Reads go
 * through object(), which falls back to the registered defaults.
 */
#include "Preferences.h"

#include "PlatformLogging.h"

namespace quillmere::platform {

namespace {
// Matches the exact stored type with no conversion: a stored qint64 5 read as a QString gives
// none, not "5".
template <typename T> std::optional<T> typedValue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<T>())
        return value.value<T>();
    return std::nullopt;
}
} // namespace

QVariant Preferences::object(const QString &key) const
{
    QVariant value = storedValue(key);
    // A stored value, even false or 0, hides the default; only an absent key falls through.
    if (value.isValid())
        return value;
    return m_registeredDefaults.value(key);
}

std::optional<QByteArray> Preferences::data(const QString &key) const
{
    return typedValue<QByteArray>(object(key));
}

std::optional<QString> Preferences::string(const QString &key) const
{
    return typedValue<QString>(object(key));
}

std::optional<QDateTime> Preferences::date(const QString &key) const
{
    return typedValue<QDateTime>(object(key));
}

std::optional<QStringList> Preferences::stringList(const QString &key) const
{
    return typedValue<QStringList>(object(key));
}

bool Preferences::boolean(const QString &key) const
{
    const QVariant value = object(key);
    // Integers read as Booleans too: any non-zero qint64, such as 2, gives true.
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool();
    if (value.metaType() == QMetaType::fromType<qint64>())
        return value.toLongLong() != 0;
    return false;
}

qint64 Preferences::integer(const QString &key) const
{
    const QVariant value = object(key);
    if (value.metaType() == QMetaType::fromType<qint64>())
        return value.toLongLong();
    // A stored true reads as 1 and false as 0.
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? 1 : 0;
    return 0;
}

bool Preferences::setValue(const QString &key, const QVariant &value)
{
    // Normalising first lets an int 3 pass as qint64 3; a double or quint64 is left as it is and
    // then refused.
    const QVariant stored = normalised(value);
    if (!isSupportedValue(stored)) {
        qCWarning(lcPlatform) << "refused a preference value of type" << value.typeName() << "for" << key;
        return false;
    }
    storeValue(key, stored);
    return true;
}

void Preferences::registerDefaults(const QVariantMap &defaults)
{
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        const QVariant value = normalised(it.value());
        // Unsupported defaults are dropped without a warning; a key registered again replaces its
        // earlier default.
        if (isSupportedValue(value))
            m_registeredDefaults.insert(it.key(), value);
    }
}

bool Preferences::isSupportedValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::QDateTime:
    case QMetaType::QStringList:
        return true;
    default:
        return false;
    }
}

QVariant Preferences::normalised(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
        return QVariant::fromValue<qint64>(value.toLongLong());
    case QMetaType::QDateTime:
        return QVariant::fromValue(value.toDateTime().toUTC());
    default:
        return value;
    }
}

} // namespace quillmere::platform
