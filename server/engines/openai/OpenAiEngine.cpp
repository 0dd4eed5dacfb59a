/*
 * Sends a rewrite request as a streamed chat completion through libcurl and passes the answer on
 * as server-sent events. start answers at once with status 200 and a stream callback. stream then
 * builds the request and runs it on the shared CurlMulti, and Exchange's write callback sends each
 * chunk through a ChatStreamParser to the client sink. When the transfer ends, stream sorts the
 * outcome into client gone, upstream error event, completion, HTTP refusal or transport failure,
 * and sends one matching event for every case but the first. The API key is masked in upstream
 * text that goes into error events.
 */
#include "OpenAiEngine.h"

#include "ChatStreamParser.h"

#include "ServerLogging.h"
#include "net/Curl.h"
#include "net/CurlMulti.h"
#include "rewrite/PromptBuilder.h"
#include "rewrite/SseEvents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

// Only the first 64 KiB of a refused request's body is kept for refusalDetail.
constexpr size_t kMaxErrorBody = 64 * 1024;
// Caps the upstream text placed in the messages sent to the client.
constexpr qsizetype kMaxMessageChars = 300;

// What the upstream said about a refused request: its error message when it sent one.
QString refusalDetail(const std::string &body)
{
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    const QJsonValue error = object.value(u"error"_s);
    // Accepts {"error": "text"} and {"error": {"message": ...}}, then falls back to a top-level
    // "message".
    QString detail = error.isString() ? error.toString() : error.toObject().value(u"message"_s).toString();
    if (detail.isEmpty())
        detail = object.value(u"message"_s).toString();
    return detail.left(kMaxMessageChars);
}

// Progress of one upstream exchange, shared with libcurl's callbacks.
struct Exchange {
    Exchange(CURL *curlHandle, net::EventSink &eventSink) : handle(curlHandle), sink(eventSink) {}

    CURL *handle;
    net::EventSink &sink;
    // HTTP status, 0 until the first body chunk or the end of the transfer reads it.
    long status = 0;
    std::string errorBody;
    ChatStreamParser parser;
    // Set when the client sink stops taking events; stream then reports the end as interrupted.
    bool sinkRefused = false;
    bool sawDone = false;
    std::optional<QString> upstreamError;

    // Passes the parsed items on; false stops reading.
    bool forward(const std::vector<ChatStreamParser::Item> &items)
    {
        for (const ChatStreamParser::Item &item : items) {
            switch (item.kind) {
            case ChatStreamParser::Item::Kind::text:
                // Each text piece becomes its own delta event.
                if (!sink.send(sse::delta(item.value))) {
                    sinkRefused = true;
                    return false;
                }
                break;
            case ChatStreamParser::Item::Kind::done:
                sawDone = true;
                // Returning false makes onData return 0, which ends the transfer; stream checks
                // sawDone and upstreamError before it looks at curl's result.
                return false;
            case ChatStreamParser::Item::Kind::error:
                upstreamError = item.value.left(kMaxMessageChars);
                return false;
            }
        }
        return true;
    }

    static size_t onData(char *data, size_t size, size_t count, void *context)
    {
        auto &exchange = *static_cast<Exchange *>(context);
        const size_t length = size * count;
        // The status is read once, at the first body chunk, when the response headers have already
        // arrived.
        if (exchange.status == 0)
            curl_easy_getinfo(exchange.handle, CURLINFO_RESPONSE_CODE, &exchange.status);
        if (exchange.status != 200) {
            // Appends only up to kMaxErrorBody in total: with 60 KiB stored, a 10 KiB chunk adds 4
            // KiB, and once full nothing is added. The full length is still returned, so the
            // transfer runs to its end.
            exchange.errorBody.append(
                data, std::min(length, kMaxErrorBody - std::min(kMaxErrorBody, exchange.errorBody.size())));
            return length;
        }
        // Anything but the whole length ends the transfer.
        return exchange.forward(exchange.parser.feed({data, length})) ? length : 0;
    }
};

} // namespace

OpenAiEngine::OpenAiEngine(OpenAiConfig config, net::CurlMulti &curl) : m_config(std::move(config)), m_curl(curl)
{
}

asio::awaitable<RewriteReply> OpenAiEngine::start(const RewriteRequest &request)
{
    // The 200 is given before the provider is contacted, so every upstream failure reaches the
    // client as an error event in the stream.
    co_return RewriteReply{200, {}, [this, request](net::EventSink &sink) { return stream(request, sink); }};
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
    // With no key configured there is nothing to mask.
    if (!m_config.apiKey.empty())
        message.replace(QString::fromStdString(m_config.apiKey), u"***"_s);
    return message;
}

QString OpenAiEngine::failureMessage(int result, bool connected) const
{
    const QString where = m_config.address.display;
    switch (result) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
        return u"Could not connect to the AI provider at %1. Check that it is running and that "
               u"QUILLMERE_OPENAI_BASE_URL points to it."_s.arg(where);
    case CURLE_OPERATION_TIMEDOUT:
        // The connected flag tells a refused connection apart from a provider that went silent
        // after accepting it.
        if (!connected)
            return u"The AI provider at %1 did not accept the connection within %2 seconds."_s.arg(where).arg(
                m_config.connectTimeout.count());
        // Here the timeout is the low-speed limit set in stream, so it measures silence, not total
        // time.
        return u"The AI provider did not answer within %1 seconds."_s.arg(m_config.timeout.count());
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return u"The connection to the AI provider broke off before the answer was complete."_s;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return u"Could not set up a secure connection to the AI provider at %1."_s.arg(where);
    default:
        return u"The request to the AI provider at %1 failed (%2)."_s.arg(
            where, QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(result))));
    }
}

asio::awaitable<net::StreamEnd> OpenAiEngine::stream(RewriteRequest request, net::EventSink &sink) const
{
    // A new easy handle is created for each request.
    const net::CurlEasy curl = net::newCurlEasy();
    const std::string url = m_config.address.schemeHostPort + m_config.address.pathPrefix + "/chat/completions";
    const std::string body = requestBody(request).toStdString();
    net::CurlList headers(curl_slist_append(nullptr, "Content-Type: application/json"));
    curl_slist_append(headers.get(), "Accept: text/event-stream");
    if (!m_config.apiKey.empty())
        curl_slist_append(headers.get(), ("Authorization: Bearer " + m_config.apiKey).c_str());
    Exchange exchange(curl.get(), sink);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // Limits the transfer to HTTP and HTTPS, whatever the URL holds.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // libcurl does not copy POSTFIELDS data, so body has to outlive the transfer; as a local of
    // this coroutine it lasts until perform returns.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Exchange::onData);
    // The callback gets a pointer to this local Exchange, which lives until the awaited transfer
    // is over.
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_config.connectTimeout.count()));
    // The longest silence: less than a byte a second for that long.
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_config.timeout.count()));

    // Suspends until the shared multi handle finishes this transfer.
    const CURLcode result = co_await m_curl.perform(curl.get());
    // A client that is gone can receive nothing, so no event is sent.
    if (exchange.sinkRefused || result == CURLE_ABORTED_BY_CALLBACK)
        co_return net::StreamEnd::interrupted;
    // A status still at 0 means onData never ran, as for a response without a body.
    if (exchange.status == 0) // an answer without a body
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &exchange.status);
    // An error event from the provider takes priority, even after text has already been sent.
    if (exchange.upstreamError) {
        qCWarning(lcServer) << "AI provider sent an error event";
        sink.send(sse::error(u"The AI provider reported an error: "_s + withoutKey(*exchange.upstreamError)));
        co_return net::StreamEnd::finished;
    }
    // A done marker counts as success even though curl then reports the transfer ended by the
    // callback; without one, only a clean 200 transfer counts, and any last line without a break
    // is flushed first.
    if (exchange.sawDone || (result == CURLE_OK && exchange.status == 200)) {
        if (!exchange.sawDone && !exchange.forward(exchange.parser.finish()))
            co_return exchange.sinkRefused ? net::StreamEnd::interrupted : net::StreamEnd::finished;
        sink.send(sse::completed());
        co_return net::StreamEnd::finished;
    }

    QString message;
    // The provider refused the request; its own message is added when the body holds one.
    if (exchange.status > 0 && exchange.status != 200) {
        qCWarning(lcServer) << "AI provider answered HTTP" << exchange.status;
        const QString detail = withoutKey(refusalDetail(exchange.errorBody));
        message = u"The AI provider answered with HTTP status %1%2"_s.arg(exchange.status)
                      .arg(detail.isEmpty() ? QString() : u": "_s + detail);
    } else {
        qCWarning(lcServer) << "request to the AI provider failed:" << curl_easy_strerror(result);
        curl_off_t connectTime = 0;
        // A connect time above zero tells failureMessage that the connection had been made.
        curl_easy_getinfo(curl.get(), CURLINFO_CONNECT_TIME_T, &connectTime);
        message = failureMessage(result, connectTime > 0);
    }
    sink.send(sse::error(message));
    co_return net::StreamEnd::finished;
}

} // namespace quillmere::server
