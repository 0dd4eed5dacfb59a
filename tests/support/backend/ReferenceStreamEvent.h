/*
 * Turns one server-sent-event line into a StreamEvent by way of QJsonDocument.
 */
#pragma once

#include "backend/StreamEvent.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::testing {

// The event rules read the slow and sure way, through QJsonDocument: what the hand-written
// reader must agree with (tests, fuzzing) and beat (benchmark).
inline backend::StreamEvent referenceStreamEvent(QByteArrayView line)
{
    using Kind = backend::StreamEvent::Kind;
    using namespace Qt::StringLiterals;
    // A line without the "data: " prefix, blank lines included, yields an empty event.
    if (!line.startsWith("data: "))
        return {};
    QJsonParseError parseError;
    // sliced(6) drops the six-character prefix; malformed JSON or a non-object yields an empty
    // event.
    const QJsonDocument document = QJsonDocument::fromJson(line.sliced(6).toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject object = document.object();
    const QJsonObject error = object.value("error"_L1).toObject();
    // An error object with a string message wins over any type field; its code is kept only when
    // it is a string.
    if (error.value("message"_L1).isString()) {
        const QJsonValue code = error.value("code"_L1);
        return {Kind::error, error.value("message"_L1).toString(),
                code.isString() ? std::optional(code.toString()) : std::nullopt};
    }
    const QString type = object.value("type"_L1).toString();
    // A delta whose delta field is not a string falls through to the empty event, as does any
    // other type.
    if (type == "response.output_text.delta"_L1 && object.value("delta"_L1).isString())
        return {Kind::delta, object.value("delta"_L1).toString()};
    if (type == "response.completed"_L1)
        return {Kind::completed, {}};
    return {};
}

} // namespace quillmere::testing
