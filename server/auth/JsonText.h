#pragma once

#include <QJsonObject>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::server::auth::json {

// The object the text holds, or nullopt when the text is anything but one JSON object in valid UTF-8.
[[nodiscard]] std::optional<QJsonObject> parseObject(std::string_view text);
[[nodiscard]] std::string serialize(const QJsonObject &object);

[[nodiscard]] QString toQString(std::string_view text);
[[nodiscard]] std::string toStdString(const QString &text);

// Present and a string: its value. Missing or of another type: nullopt.
[[nodiscard]] std::optional<std::string> stringField(const QJsonObject &object, QLatin1StringView key);
// Present and a whole number of seconds in a sane range (JWT dates): its value.
[[nodiscard]] std::optional<std::int64_t> secondsField(const QJsonObject &object, QLatin1StringView key);

} // namespace quillmere::server::auth::json
