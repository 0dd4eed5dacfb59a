#include "OpenAiEngine.h"

#include "ChatStreamParser.h"

#include "ServerLogging.h"
#include "http/ShutdownCoordinator.h"
#include "rewrite/PromptBuilder.h"
#include "rewrite/SseEvents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kMaxErrorBody = 64 * 1024;
constexpr qsizetype kMaxMessageChars = 300;

// What the upstream said about a refused request: its error message when it sent one.
QString refusalDetail(const std::string &body)
{
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    const QJsonValue error = object.value(u"error"_s);
    QString detail = error.isString() ? error.toString() : error.toObject().value(u"message"_s).toString();
    if (detail.isEmpty())
        detail = object.value(u"message"_s).toString();
    return detail.left(kMaxMessageChars);
}

// Progress of one upstream exchange, shared by the callbacks of the HTTP client.
struct Exchange {
    int status = 0;
    std::string errorBody;
    ChatStreamParser parser;
    bool sinkRefused = false;
    bool sawDone = false;
    std::optional<QString> upstreamError;
    Clock::time_point lastByte = Clock::now();

    // Passes the parsed items on; false stops reading.
    bool forward(const std::vector<ChatStreamParser::Item> &items, EventSink &sink)
    {
        for (const ChatStreamParser::Item &item : items) {
            switch (item.kind) {
            case ChatStreamParser::Item::Kind::text:
                if (!sink.send(sse::delta(item.value))) {
                    sinkRefused = true;
                    return false;
                }
                break;
            case ChatStreamParser::Item::Kind::done:
                sawDone = true;
                return false;
            case ChatStreamParser::Item::Kind::error:
                upstreamError = item.value.left(kMaxMessageChars);
                return false;
            }
        }
        return true;
    }
};

} // namespace

OpenAiEngine::OpenAiEngine(OpenAiConfig config) : m_config(std::move(config))
{
}

RewriteReply OpenAiEngine::start(const RewriteRequest &request, ShutdownCoordinator &shutdown)
{
    return {200, {}, [this, request, &shutdown](EventSink &sink) { return stream(request, sink, shutdown); }};
}

QByteArray OpenAiEngine::requestBody(const RewriteRequest &request) const
{
    const ChatPrompt prompt = buildChatPrompt(request);
    const QJsonArray messages{QJsonObject{{u"role"_s, u"system"_s}, {u"content"_s, prompt.system}},
                              QJsonObject{{u"role"_s, u"user"_s}, {u"content"_s, prompt.user}}};
    return QJsonDocument(QJsonObject{{u"model"_s, m_config.model}, {u"stream"_s, true}, {u"messages"_s, messages}})
        .toJson(QJsonDocument::Compact);
}

QString OpenAiEngine::withoutKey(QString message) const
{
    if (!m_config.apiKey.empty())
        message.replace(QString::fromStdString(m_config.apiKey), u"***"_s);
    return message;
}

StreamEnd OpenAiEngine::stream(const RewriteRequest &request, EventSink &sink, ShutdownCoordinator &shutdown) const
{
    httplib::Client client(m_config.address.schemeHostPort);
    client.set_connection_timeout(m_config.connectTimeout);
    client.set_read_timeout(m_config.timeout);
    client.set_write_timeout(m_config.timeout);
    client.set_keep_alive(false);
    const auto subscription = shutdown.subscribe([&client] { client.stop(); });

    httplib::Request upstream;
    upstream.method = "POST";
    upstream.path = m_config.address.pathPrefix + "/chat/completions";
    upstream.headers = {{"Content-Type", "application/json"}, {"Accept", "text/event-stream"}};
    if (!m_config.apiKey.empty())
        upstream.headers.emplace("Authorization", "Bearer " + m_config.apiKey);
    upstream.body = requestBody(request).toStdString();

    Exchange exchange;
    upstream.response_handler = [&exchange](const httplib::Response &response) {
        exchange.status = response.status;
        return true;
    };
    upstream.content_receiver = [&exchange, &sink](const char *data, size_t length, uint64_t, uint64_t) {
        exchange.lastByte = Clock::now();
        if (exchange.status != 200) {
            exchange.errorBody.append(
                data, std::min(length, kMaxErrorBody - std::min(kMaxErrorBody, exchange.errorBody.size())));
            return true;
        }
        return exchange.forward(exchange.parser.feed({data, length}), sink);
    };

    const httplib::Result result = client.send(upstream);
    if (exchange.sinkRefused || shutdown.triggered())
        return StreamEnd::interrupted;
    if (exchange.upstreamError) {
        qCWarning(lcServer) << "AI provider sent an error event";
        sink.send(sse::error(u"The AI provider reported an error: "_s + withoutKey(*exchange.upstreamError)));
        return StreamEnd::finished;
    }
    if (exchange.sawDone || (result && exchange.status == 200)) {
        if (!exchange.sawDone && !exchange.forward(exchange.parser.finish(), sink))
            return exchange.sinkRefused ? StreamEnd::interrupted : StreamEnd::finished;
        sink.send(sse::completed());
        return StreamEnd::finished;
    }

    QString message;
    if (exchange.status > 0 && exchange.status != 200) {
        qCWarning(lcServer) << "AI provider answered HTTP" << exchange.status;
        const QString detail = withoutKey(refusalDetail(exchange.errorBody));
        message = u"The AI provider answered with HTTP status %1%2"_s.arg(exchange.status)
                      .arg(detail.isEmpty() ? QString() : u": "_s + detail);
    } else {
        const httplib::Error error = result.error();
        qCWarning(lcServer) << "request to the AI provider failed:" << httplib::to_string(error).c_str();
        const QString where = m_config.address.display;
        switch (error) {
        case httplib::Error::Connection:
            message = u"Could not connect to the AI provider at %1. Check that it is running and that "
                      u"QUILLMERE_OPENAI_BASE_URL points to it."_s.arg(where);
            break;
        case httplib::Error::ConnectionTimeout:
            message = u"The AI provider at %1 did not accept the connection within %2 seconds."_s.arg(where).arg(
                m_config.connectTimeout.count());
            break;
        case httplib::Error::Read:
            message = Clock::now() - exchange.lastByte >= m_config.timeout - std::chrono::milliseconds(500)
                          ? u"The AI provider did not answer within %1 seconds."_s.arg(m_config.timeout.count())
                          : u"The connection to the AI provider broke off before the answer was complete."_s;
            break;
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLServerVerification:
        case httplib::Error::SSLLoadingCerts:
            message = u"Could not set up a secure connection to the AI provider at %1."_s.arg(where);
            break;
        default:
            message = u"The request to the AI provider at %1 failed (%2)."_s.arg(
                where, QString::fromStdString(httplib::to_string(error)));
            break;
        }
    }
    sink.send(sse::error(message));
    return StreamEnd::finished;
}

} // namespace quillmere::server
