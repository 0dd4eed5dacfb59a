#pragma once

// Strict field readers for the stored records: a required field that is missing or of the
// wrong JSON type makes the whole record (and the array holding it) undecodable.

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace quillmere::model::json {

// Thrown inside decoding only; caught at the array boundary.
struct DecodeError {
    const char *field;
};

[[nodiscard]] QString requiredString(const QJsonObject &object, QLatin1StringView key);
[[nodiscard]] bool requiredBool(const QJsonObject &object, QLatin1StringView key);
[[nodiscard]] qint64 requiredInt64(const QJsonObject &object, QLatin1StringView key);
[[nodiscard]] QUuid requiredUuid(const QJsonObject &object, QLatin1StringView key);
[[nodiscard]] QJsonArray requiredArray(const QJsonObject &object, QLatin1StringView key);

// Missing or null: absent. Present with another type: a decode error.
[[nodiscard]] std::optional<bool> optionalBool(const QJsonObject &object, QLatin1StringView key);
[[nodiscard]] std::optional<QString> optionalString(const QJsonObject &object, QLatin1StringView key);
[[nodiscard]] std::optional<QStringList> optionalStringList(const QJsonObject &object, QLatin1StringView key);

[[nodiscard]] QJsonObject requireObject(const QJsonValue &value);

// Canonical upper-case form, as the records are written ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F").
[[nodiscard]] QString uuidString(const QUuid &uuid);

} // namespace quillmere::model::json
