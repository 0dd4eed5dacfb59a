/*
 * Client helpers for the server tests, built on cpp-httplib. postRewrite sends one POST, gathers
 * the streamed body as it arrives and hands each complete line to readLine. readLine turns SSE
 * data lines into events, text deltas, an error message and a completed flag, all in one
 * StreamResult.
 */
#include "SseClient.h"

#include <QJsonDocument>

namespace quillmere::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

void readLine(std::string_view line, StreamResult &result)
{
    constexpr std::string_view prefix = "data: ";
    // Lines without the data prefix are skipped, blank event separators included, and so is data
    // that is not a JSON object, such as [DONE].
    if (line.substr(0, prefix.size()) != prefix)
        return;
    line.remove_prefix(prefix.size());
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    if (!document.isObject())
        return;
    const QJsonObject event = document.object();
    result.events.append(event);
    // A later error event overwrites an earlier message.
    if (event.value(u"error"_s).isObject())
        result.errorMessage = event.value(u"error"_s).toObject().value(u"message"_s).toString();
    const QString type = event.value(u"type"_s).toString();
    if (type == "response.output_text.delta"_L1 && event.value(u"delta"_s).isString())
        result.deltas.append(event.value(u"delta"_s).toString());
    else if (type == "response.completed"_L1)
        result.completed = true;
}

} // namespace

std::string bearer(const std::string &key)
{
    return "Bearer " + key;
}

StreamResult postRewrite(int port, const QByteArray &body, const std::string &authorization,
                         std::chrono::seconds readTimeout, const std::function<void(const StreamResult &)> &onData)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(readTimeout);
    client.set_connection_timeout(std::chrono::seconds(10));

    StreamResult result;
    // Offset of the first body byte not yet split into lines. A line cut between two pieces waits
    // in the body until its newline arrives: pieces "data: {}\nda" and "ta: {}\n" yield two lines.
    size_t parsedUpTo = 0;
    httplib::Request request;
    request.method = "POST";
    request.path = "/functions/v1/rewrite";
    request.headers = {{"Content-Type", "application/json"}};
    if (!authorization.empty())
        request.headers.emplace("Authorization", authorization);
    request.body = body.toStdString();
    request.response_handler = [&result](const httplib::Response &response) {
        // Takes the status as soon as the headers arrive, so onData and a read that later times
        // out still see it.
        result.status = response.status;
        result.contentType = response.get_header_value("Content-Type");
        return true;
    };
    request.content_receiver = [&](const char *data, size_t length, uint64_t, uint64_t) {
        result.body.append(data, length);
        size_t newline;
        while ((newline = result.body.find('\n', parsedUpTo)) != std::string::npos) {
            readLine(std::string_view(result.body).substr(parsedUpTo, newline - parsedUpTo), result);
            parsedUpTo = newline + 1;
        }
        if (onData)
            onData(result);
        return true;
    };
    const httplib::Result response = client.send(request);
    result.error = response.error();
    // Uses the final status only when the handler never set one; status stays 0 when no response
    // came.
    if (response && result.status == 0)
        result.status = response->status;
    return result;
}

httplib::Result postTo(int port, const std::string &path, const std::string &body, const std::string &authorization)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(20));
    httplib::Headers headers;
    if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    return client.Post(path, headers, body, "application/json");
}

} // namespace quillmere::testing
