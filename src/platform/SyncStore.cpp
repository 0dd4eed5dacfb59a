/*
 * Adds typed reads over a store's value(): each returns the value only when its stored type
 * matches exactly, and none otherwise, including for absent keys.
 */
#include "SyncStore.h"

namespace quillmere::platform {

std::optional<QByteArray> SyncStore::data(const QString &key) const
{
    const QVariant v = value(key);
    if (v.metaType() == QMetaType::fromType<QByteArray>())
        return v.toByteArray();
    return std::nullopt;
}

std::optional<QString> SyncStore::string(const QString &key) const
{
    const QVariant v = value(key);
    if (v.metaType() == QMetaType::fromType<QString>())
        return v.toString();
    return std::nullopt;
}

} // namespace quillmere::platform
