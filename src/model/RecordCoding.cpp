/*
 * Turns tile groups and custom prompts into JSON arrays and back. Encoding streams each record's
 * writeJson into one JsonWriter array. Decoding parses with QJsonDocument and builds each element
 * with Record::fromJson. A parse error, a top level that is not an array, or a DecodeError all
 * give nullopt.
 */
#include "RecordCoding.h"

#include "JsonFields.h"
#include "JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quillmere::model {

namespace {

template <typename Record> QByteArray encodeArray(const QList<Record> &records)
{
    JsonWriter writer;
    writer.beginArray();
    for (const Record &record : records)
        record.writeJson(writer);
    writer.endArray();
    return writer.take();
}

template <typename Record> std::optional<QList<Record>> decodeArray(const QByteArray &data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // "[]" decodes to an empty list; a top-level object such as "{}" gives nullopt.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    QList<Record> records;
    records.reserve(array.size());
    // A DecodeError from requireObject or fromJson discards the records decoded so far.
    try {
        for (const QJsonValue &value : array)
            records.append(Record::fromJson(json::requireObject(value)));
    } catch (const json::DecodeError &) {
        return std::nullopt;
    }
    return records;
}

} // namespace

QByteArray encodeTileGroups(const QList<TileGroup> &groups)
{
    return encodeArray(groups);
}

std::optional<QList<TileGroup>> decodeTileGroups(const QByteArray &data)
{
    return decodeArray<TileGroup>(data);
}

QByteArray encodeCustomPrompts(const QList<CustomPrompt> &prompts)
{
    return encodeArray(prompts);
}

std::optional<QList<CustomPrompt>> decodeCustomPrompts(const QByteArray &data)
{
    return decodeArray<CustomPrompt>(data);
}

} // namespace quillmere::model
