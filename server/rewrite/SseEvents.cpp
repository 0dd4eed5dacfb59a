/*
 * Builds the server-sent-event frames that an event-stream answer is made of. Each public builder
 * makes a JSON object and serialises it compactly through objectEvent. event then frames it with a
 * "data: " prefix and the blank line that closes one event.
 */
#include "SseEvents.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::server::sse {

using namespace Qt::Literals::StringLiterals;

std::string event(const QByteArray &compactJson)
{
    std::string framed;
    // 8 is the length of "data: " plus the two newlines, so the string is allocated once.
    framed.reserve(static_cast<size_t>(compactJson.size()) + 8);
    framed.append("data: ");
    framed.append(compactJson.constData(), static_cast<size_t>(compactJson.size()));
    framed.append("\n\n");
    return framed;
}

namespace {

std::string objectEvent(const QJsonObject &object)
{
    // Compact JSON holds no raw newline, so the whole object fits on the single data line that
    // event writes.
    return event(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString wireName(ErrorCode code)
{
    // Maps each ErrorCode to its name on the wire; a value the switch does not name gives an empty
    // string.
    switch (code) {
    case ErrorCode::providerRequired:
        return u"provider_required"_s;
    }
    return {};
}

} // namespace

std::string delta(const QString &text)
{
    return objectEvent({{u"type"_s, u"response.output_text.delta"_s}, {u"delta"_s, text}});
}

std::string completed()
{
    return objectEvent({{u"type"_s, u"response.completed"_s}});
}

std::string error(const QString &message, std::optional<ErrorCode> code)
{
    // The "code" member is added only when a code is given, so an error without one carries just
    // its message.
    QJsonObject error{{u"message"_s, message}};
    if (code)
        error.insert(u"code"_s, wireName(*code));
    return objectEvent({{u"type"_s, u"error"_s}, {u"error"_s, error}});
}

} // namespace quillmere::server::sse
