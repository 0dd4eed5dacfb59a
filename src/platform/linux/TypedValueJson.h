#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <optional>

namespace quillmere::platform::TypedValueJson {

// The JSON form of a stored value. Text, Booleans, integers and lists of text are plain JSON;
// bytes and dates are tagged objects ({"$data": base64}, {"$date": ISO 8601 UTC with milliseconds})
// so that each type reads back as itself. Any other type gives an undefined QJsonValue.
[[nodiscard]] QJsonValue encode(const QVariant &value);

// The value `json` holds, or nothing with the reason in *whyNot.
[[nodiscard]] std::optional<QVariant> decode(const QJsonValue &json, QString *whyNot);

} // namespace quillmere::platform::TypedValueJson
