#include "TypedValueJson.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace quillmere::platform::TypedValueJson {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kDataTag = u"$data"_s;
const QString kDateTag = u"$date"_s;

std::optional<QVariant> fail(QString *whyNot, const QString &reason)
{
    if (whyNot)
        *whyNot = reason;
    return std::nullopt;
}

std::optional<QVariant> decodeTagged(const QJsonObject &object, QString *whyNot)
{
    if (object.size() != 1)
        return fail(whyNot, u"an object that is not a tagged value"_s);
    const QString tag = object.constBegin().key();
    const QJsonValue payload = object.constBegin().value();
    if (!payload.isString())
        return fail(whyNot, u"the payload of %1 is not a string"_s.arg(tag));
    if (tag == kDataTag) {
        const auto decoded =
            QByteArray::fromBase64Encoding(payload.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return fail(whyNot, u"invalid base64 data"_s);
        return QVariant::fromValue(*decoded);
    }
    if (tag == kDateTag) {
        const QDateTime date = QDateTime::fromString(payload.toString(), Qt::ISODateWithMs);
        if (!date.isValid())
            return fail(whyNot, u"invalid date"_s);
        return QVariant::fromValue(date.toUTC());
    }
    return fail(whyNot, u"unknown tag %1"_s.arg(tag));
}

std::optional<QVariant> decodeStringList(const QJsonArray &array, QString *whyNot)
{
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &item : array) {
        if (!item.isString())
            return fail(whyNot, u"a list with an item that is not text"_s);
        list.append(item.toString());
    }
    return QVariant::fromValue(list);
}
} // namespace

QJsonValue encode(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(value.toStringList());
    case QMetaType::QByteArray:
        return QJsonObject{{kDataTag, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
        return QJsonObject{{kDateTag, value.toDateTime().toUTC().toString(Qt::ISODateWithMs)}};
    default:
        return QJsonValue(QJsonValue::Undefined);
    }
}

std::optional<QVariant> decode(const QJsonValue &json, QString *whyNot)
{
    switch (json.type()) {
    case QJsonValue::String:
        return QVariant::fromValue(json.toString());
    case QJsonValue::Bool:
        return QVariant::fromValue(json.toBool());
    case QJsonValue::Double: {
        // Qt keeps JSON integers exact to 64 bits; toInteger() answers 0 for anything that is not a whole
        // number in range, so a 0 is only believed when the number really is 0.
        const qint64 integer = json.toInteger();
        if (integer == 0 && json.toDouble() != 0.0)
            return fail(whyNot, u"a number that is not a 64-bit integer"_s);
        return QVariant::fromValue(integer);
    }
    case QJsonValue::Array:
        return decodeStringList(json.toArray(), whyNot);
    case QJsonValue::Object:
        return decodeTagged(json.toObject(), whyNot);
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return fail(whyNot, u"a null value"_s);
}

} // namespace quillmere::platform::TypedValueJson
