#include "RewriteEndpoint.h"

#include "ClientLimiter.h"
#include "HttpEventSink.h"
#include "JsonReply.h"
#include "ShutdownCoordinator.h"

#include "rewrite/ActionCatalogue.h"
#include "rewrite/RewriteEngine.h"
#include "rewrite/SseEvents.h"

#include <httplib.h>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto kEventStream = "text/event-stream";

void setStreamHeaders(httplib::Response &response)
{
    response.set_header("Cache-Control", "no-cache");
    response.set_header("X-Accel-Buffering", "no");
}

} // namespace

RewriteEndpoint::RewriteEndpoint(RewriteEngine &engine, ShutdownCoordinator &shutdown, ClientLimiter &limiter,
                                 qsizetype maxPromptChars)
    : m_engine(engine), m_shutdown(shutdown), m_limiter(limiter), m_maxPromptChars(maxPromptChars)
{
}

void RewriteEndpoint::handle(const httplib::Request &request, httplib::Response &response)
{
    std::shared_ptr<ClientLimiter::Slot> slot = m_limiter.tryAcquire(request.remote_addr);
    if (!slot)
        return replyError(response, {429, "too_many_requests", "too many open requests from this client"});

    auto parsed = parseRewriteRequest(request.body, m_maxPromptChars);
    if (const auto *error = std::get_if<RequestError>(&parsed))
        return replyError(response, *error);
    const RewriteRequest &rewrite = std::get<RewriteRequest>(parsed);
    if (rewrite.isWarmUp()) {
        setStreamHeaders(response);
        response.set_content(sse::completed(), kEventStream);
        return;
    }
    if (const std::optional<RequestError> error = validateActions(rewrite))
        return replyError(response, *error);
    if (m_shutdown.triggered())
        return replyError(response, {503, "shutting_down", "the server is stopping"});

    auto stream = std::make_shared<ShutdownCoordinator::StreamToken>(m_shutdown.openStream());
    RewriteReply reply = m_engine.start(rewrite, m_shutdown);
    if (!reply.produce) {
        response.status = reply.status;
        response.set_content(reply.body, "application/json");
        return;
    }

    setStreamHeaders(response);
    response.set_chunked_content_provider(
        kEventStream, [this, produce = std::move(reply.produce), slot, stream](size_t, httplib::DataSink &sink) {
            HttpEventSink events(sink, m_shutdown);
            const StreamEnd end = produce(events);
            if (end == StreamEnd::dropConnection || events.clientGone())
                return false;
            if (end == StreamEnd::interrupted && m_shutdown.triggered()) {
                const std::string notice = sse::error(u"The server is shutting down."_s);
                sink.write(notice.data(), notice.size());
            }
            sink.done();
            return true;
        });
}

} // namespace quillmere::server
