/*
 * Answers a rewrite POST. The body is parsed, on a worker when it is large, and warm-up requests
 * get a completed event at once. Otherwise the actions are validated and the engine gives either a
 * plain JSON reply or a stream producer that is handed to the server. maxBodyBytes sizes the
 * route's body limit from the prompt limit.
 */
#include "RewriteEndpoint.h"

#include "net/WorkerPool.h"
#include "rewrite/ActionCatalogue.h"
#include "rewrite/RewriteEngine.h"
#include "rewrite/SseEvents.h"

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

// Bodies up to this size are parsed on the network thread; larger ones on a worker.
constexpr std::size_t kParseInPlaceBytes = 64 * 1024;

// Stops caches from storing the stream, and X-Accel-Buffering: no asks nginx-style proxies not to
// buffer it, so events reach the client as they are written.
void addStreamHeaders(net::HttpReply &reply)
{
    reply.headers.emplace_back("Cache-Control", "no-cache");
    reply.headers.emplace_back("X-Accel-Buffering", "no");
}

} // namespace

RewriteEndpoint::RewriteEndpoint(RewriteEngine &engine, net::WorkerPool &workers, qsizetype maxPromptChars)
    : m_engine(engine), m_workers(workers), m_maxPromptChars(maxPromptChars)
{
}

// With the default 200,000 characters: 3 × 6 × 200,000 = 3,600,000 bytes, plus 65,536, gives
// 3,665,536.
std::size_t RewriteEndpoint::maxBodyBytes() const
{
    // "prompt", "instruction" and "text" at their limit, every UTF-16 unit written as a six-byte \uXXXX escape,
    // plus room for the short fields.
    constexpr std::size_t kLongFields = 3;
    constexpr std::size_t kEscapedUnitBytes = 6;
    constexpr std::size_t kShortFieldsBytes = 64 * 1024;
    return kLongFields * kEscapedUnitBytes * static_cast<std::size_t>(m_maxPromptChars) + kShortFieldsBytes;
}

asio::awaitable<net::HttpReply> RewriteEndpoint::handle(const net::HttpRequest &request)
{
    const auto parse = [this, &request] { return parseRewriteRequest(request.body, m_maxPromptChars); };
    // Starts as an error only because the variant needs some value; both branches below overwrite
    // it.
    std::variant<RewriteRequest, net::RequestError> parsed = net::RequestError{};
    // The lambda captures request by reference, which stays valid while this coroutine waits for
    // the worker.
    if (request.body.size() <= kParseInPlaceBytes)
        parsed = parse();
    else
        parsed = co_await m_workers.run(parse);
    if (const auto *error = std::get_if<net::RequestError>(&parsed))
        co_return net::errorReply(*error);
    const RewriteRequest &rewrite = std::get<RewriteRequest>(parsed);
    // Warm-up requests never reach the engine or the action check.
    if (rewrite.isWarmUp()) {
        net::HttpReply reply;
        reply.contentType = "text/event-stream";
        reply.body = sse::completed();
        addStreamHeaders(reply);
        co_return reply;
    }
    if (const std::optional<net::RequestError> error = validateActions(rewrite))
        co_return net::errorReply(*error);

    RewriteReply answer = co_await m_engine.start(rewrite);
    // Without a producer the engine has answered up front, and its status and body go out as JSON.
    if (!answer.produce)
        co_return net::jsonReply(answer.status, std::move(answer.body));
    net::HttpReply reply;
    reply.stream = std::move(answer.produce);
    // The SSE error event given to the server for a stream it ends early.
    reply.stoppedNotice = sse::error(u"The server is shutting down."_s);
    addStreamHeaders(reply);
    co_return reply;
}

} // namespace quillmere::server
