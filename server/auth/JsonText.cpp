/*
 * Thin helpers between Qt's JSON types and std strings, used to read JWT and JWKS fields with type
 * and range checks.
 */
#include "JsonText.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

namespace quillmere::server::auth::json {

std::optional<QJsonObject> parseObject(std::string_view text)
{
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
    // A top-level array or scalar is refused just like a parse error.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::string serialize(const QJsonObject &object)
{
    // Compact output has no indentation or newlines.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStdString(const QString &text)
{
    return text.toStdString();
}

std::optional<std::string> stringField(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString().toStdString();
}

std::optional<std::int64_t> secondsField(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // Only JSON numbers qualify: a date written as the string "123" gives nullopt.
    if (!value.isDouble())
        return std::nullopt;
    const double seconds = value.toDouble();
    // Year 1970 to roughly year 33658: anything outside is no date and would overflow the conversion.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e12)
        return std::nullopt;
    // The cast truncates toward zero, so 99.9 becomes 99.
    return static_cast<std::int64_t>(seconds);
}

} // namespace quillmere::server::auth::json
