/*
 * Buffers the bytes of a server-sent event stream and parses each complete line. feed handles
 * lines as their breaks arrive and keeps an unfinished tail in m_pending; finish parses that tail
 * once the stream has ended. Only "data:" lines matter: "[DONE]" gives a done item, a JSON object
 * with a non-null "error" gives an error item, and a non-empty choices[0].delta.content gives a
 * text item. Once a line would grow past maxLineBytes, one error item is reported and all further
 * input is ignored.
 */
#include "ChatStreamParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

QString errorMessage(const QJsonValue &error)
{
    // Providers send the error either as a plain string or as an object with a message.
    if (error.isString())
        return error.toString();
    const QString message = error.toObject().value(u"message"_s).toString();
    return message.isEmpty() ? u"the AI provider reported an error"_s : message;
}

} // namespace

std::vector<ChatStreamParser::Item> ChatStreamParser::feed(std::string_view bytes)
{
    std::vector<Item> items;
    while (!bytes.empty() && !m_overflowed) {
        const size_t newline = bytes.find('\n');
        const std::string_view part = bytes.substr(0, newline);
        // The limit counts what is already buffered plus the new part, so a line split across many
        // feeds is still capped.
        if (m_pending.size() + part.size() > maxLineBytes) {
            m_overflowed = true;
            m_pending.clear();
            items.push_back({Item::Kind::error, u"the AI provider sent an event longer than 4 MB"_s});
            break;
        }
        if (newline == std::string_view::npos) {
            m_pending.append(part);
            break;
        }
        // A line that lies wholly inside this chunk is parsed straight from the view, without a
        // copy.
        if (m_pending.empty()) {
            parseLine(part, items);
        } else {
            m_pending.append(part);
            parseLine(m_pending, items);
            m_pending.clear();
        }
        // Drops the line and its break; a chunk that ends right after a newline leaves bytes empty
        // and ends the loop.
        bytes.remove_prefix(newline + 1);
    }
    return items;
}

std::vector<ChatStreamParser::Item> ChatStreamParser::finish()
{
    std::vector<Item> items;
    if (!m_pending.empty() && !m_overflowed)
        parseLine(m_pending, items);
    m_pending.clear();
    return items;
}

void ChatStreamParser::parseLine(std::string_view line, std::vector<Item> &items)
{
    // Lines ending in CRLF lose the carriage return before the field name is compared.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    constexpr std::string_view field = "data:";
    if (line.substr(0, field.size()) != field)
        return; // comments, "event:" and "id:" lines, blank separators
    line.remove_prefix(field.size());
    // The event format allows one optional space after the colon.
    if (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    if (line == "[DONE]") {
        items.push_back({Item::Kind::done, {}});
        return;
    }
    // Malformed JSON gives an empty object, so such a line adds no item.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())));
    const QJsonObject object = document.object();
    if (const auto error = object.constFind(u"error"_s); error != object.constEnd() && !error->isNull()) {
        items.push_back({Item::Kind::error, errorMessage(*error)});
        return;
    }
    const QJsonValue content =
        object.value(u"choices"_s).toArray().at(0).toObject().value(u"delta"_s).toObject().value(u"content"_s);
    if (content.isString() && !content.toString().isEmpty())
        items.push_back({Item::Kind::text, content.toString()});
}

} // namespace quillmere::server
