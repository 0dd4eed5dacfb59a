/*
 * Reads typed fields out of JSON objects, throwing DecodeError with the offending key for anything
 * missing, mistyped or malformed, and writes UUIDs in the canonical form the records use. Required
 * readers go through present(); optional readers treat missing and null alike.
 */
#include "JsonFields.h"

namespace quillmere::model::json {

namespace {

QJsonValue present(const QJsonObject &object, QLatin1StringView key)
{
    // Only absence is checked here; a null value passes and is then rejected by the caller's type
    // test.
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        throw DecodeError{key.data()};
    return it.value();
}

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Only the 36-character hyphenated form is a UUID; braces and other spellings are not.
bool isCanonicalUuidText(const QString &text)
{
    // Positions 8, 13, 18 and 23 must be hyphens, and the other 32 characters hex digits of either
    // case.
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool hyphenPosition = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPosition ? text[i] != u'-' : !isHex(text[i]))
            return false;
    }
    return true;
}

} // namespace

QString requiredString(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = present(object, key);
    if (!value.isString())
        throw DecodeError{key.data()};
    return value.toString();
}

bool requiredBool(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = present(object, key);
    if (!value.isBool())
        throw DecodeError{key.data()};
    return value.toBool();
}

qint64 requiredInt64(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = present(object, key);
    if (!value.isDouble())
        throw DecodeError{key.data()};
    // toInteger answers its default for a fraction or a number out of range; two different
    // defaults tell that apart from a real value.
    const qint64 first = value.toInteger(0);
    // For 3.0 both calls give 3; for 2.5 they give 0 and 1, and the field is rejected.
    if (first != value.toInteger(1))
        throw DecodeError{key.data()};
    return first;
}

QUuid requiredUuid(const QJsonObject &object, QLatin1StringView key)
{
    const QString text = requiredString(object, key);
    if (!isCanonicalUuidText(text))
        throw DecodeError{key.data()};
    // The text has already been checked, so parsing only ever sees the canonical form.
    return QUuid::fromString(text);
}

QJsonArray requiredArray(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = present(object, key);
    if (!value.isArray())
        throw DecodeError{key.data()};
    return value.toArray();
}

std::optional<bool> optionalBool(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // Null counts as absent, so writing null and leaving out the key decode the same.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool())
        throw DecodeError{key.data()};
    return value.toBool();
}

std::optional<QString> optionalString(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw DecodeError{key.data()};
    return value.toString();
}

std::optional<QStringList> optionalStringList(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        throw DecodeError{key.data()};
    const QJsonArray array = value.toArray();
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        // One non-string element rejects the whole list rather than being skipped.
        if (!element.isString())
            throw DecodeError{key.data()};
        list.append(element.toString());
    }
    return list;
}

QJsonObject requireObject(const QJsonValue &value)
{
    // The key is not known here, so the error names the literal "object".
    if (!value.isObject())
        throw DecodeError{"object"};
    return value.toObject();
}

QString uuidString(const QUuid &uuid)
{
    // QUuid writes lower-case hex, and toUpper turns it into the form the records store.
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace quillmere::model::json
