/*
 * Serves one TCP connection's HTTP/1.1 requests in a loop. readHead parses a header, and serve
 * checks host, admission, method and framing, reads the body, runs the route's handler and writes
 * the reply with a length or as a chunked event stream. While admission, handling or streaming
 * runs, watchPeer keeps a read pending, so a client that hangs up cancels the work through
 * m_cancelWork and ends any stream. stop and close may come from outside the coroutine. A refusal
 * that leaves unread input goes through refuseAndClose, which drains the client's bytes before
 * closing. Phases and byte counts are reported to the registry.
 */
#include "HttpConnection.h"

#include "AsyncEvent.h"
#include "EventStream.h"
#include "RequestLog.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>

#include <array>
#include <cstdio>

namespace quillmere::server::net {

namespace http = boost::beast::http;
using Phase = ConnectionRegistry::Phase;
using tcp = asio::ip::tcp;

namespace {

// The most read per call; the buffer's capacity is the header limit plus one such chunk.
constexpr std::size_t kReadChunk = 16 * 1024;
// Makes awaited operations return their error code in a tuple instead of throwing.
constexpr auto kAsTuple = asio::as_tuple(asio::use_awaitable);
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLastChunk = "0\r\n\r\n";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// Logged for a request whose client went away before the answer.
constexpr int kClientClosedRequest = 499;

// Hex chunk size with CRLF; for example, 300 gives "12c\r\n". Twenty-four characters hold any
// 64-bit size in hex plus the line end.
std::string chunkSizeLine(std::size_t size)
{
    std::array<char, 24> line{};
    const int length = std::snprintf(line.data(), line.size(), "%zx\r\n", size);
    return {line.data(), static_cast<std::size_t>(length)};
}

// Reply headers whose name or value contains CR or LF are left out, so a value cannot add lines of
// its own.
bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string responseHead(int status, const HttpReply &reply, std::optional<std::size_t> contentLength, unsigned version,
                         bool keepAlive, bool chunked)
{
    std::string text = "HTTP/1.1 " + std::to_string(status) + ' ' +
                       std::string(http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)))) + "\r\n";
    for (const auto &[name, value] : reply.headers) {
        if (!hasLineBreak(name) && !hasLineBreak(value))
            text += name + ": " + value + "\r\n";
    }
    if (!reply.contentType.empty())
        text += "Content-Type: " + reply.contentType + "\r\n";
    if (contentLength)
        text += "Content-Length: " + std::to_string(*contentLength) + "\r\n";
    if (chunked)
        text += "Transfer-Encoding: chunked\r\n";
    if (!keepAlive)
        text += "Connection: close\r\n";
    else if (version < 11)
        text += "Connection: keep-alive\r\n";
    text += "\r\n";
    return text;
}

// True only for a system_error carrying operation_aborted, which is what cancelled work throws;
// such failures are not logged.
bool isCancellation(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const boost::system::system_error &error) {
        return error.code() == asio::error::operation_aborted;
    } catch (...) {
        return false;
    }
}

} // namespace

// The registry entry made here is removed in the destructor, which runs when the last shared owner
// goes, possibly after run returns while a watch handler still holds the connection.
HttpConnection::HttpConnection(tcp::socket socket, ServerContext &context)
    : m_socket(std::move(socket)), m_context(context), m_buffer(context.limits.maxHeaderBytes + kReadChunk),
      m_requestStart(Clock::now()), m_watchEnded(std::make_unique<AsyncEvent>(context.executor))
{
    boost::system::error_code error;
    m_peer = canonicalAddress(m_socket.remote_endpoint(error).address());
    m_socket.set_option(tcp::no_delay(true), error);
    m_entry = m_context.registry.add(*this, Clock::now());
}

HttpConnection::~HttpConnection()
{
    m_context.registry.remove(m_entry);
    if (m_context.connectionEnded)
        m_context.connectionEnded();
}

asio::awaitable<void> HttpConnection::run()
{
    // readHead returns false when the client is gone or the request was refused; serve returns
    // false when the connection must not be reused.
    while (!m_closed) {
        const bool requested = co_await readHead();
        if (!requested)
            break;
        ++m_requests;
        const bool keep = co_await serve();
        if (!keep)
            break;
    }
    boost::system::error_code ignored;
    m_socket.close(ignored);
}

void HttpConnection::close()
{
    // m_closed lets a pending read tell a local close, for example on a deadline, apart from the
    // peer leaving: readBody then logs 408, and the watch handler treats an aborted read as the
    // peer gone.
    m_closed = true;
    boost::system::error_code ignored;
    m_socket.close(ignored);
}

// Queued stream output still goes out, running work is cancelled, and m_stopRequested makes later
// replies close the connection and failed work answer 503.
void HttpConnection::stop()
{
    m_stopRequested = true;
    if (m_stream != nullptr)
        m_stream->end(true);
    if (m_cancelWork != nullptr)
        m_cancelWork->emit(asio::cancellation_type::terminal);
}

void HttpConnection::phase(Phase phase)
{
    m_context.registry.enter(m_entry, phase, Clock::now());
}

asio::awaitable<bool> HttpConnection::readHead()
{
    // A fresh parser for each request; its body limit is lifted because the route, found only
    // after the header, sets it.
    m_head.emplace();
    m_head->header_limit(static_cast<std::uint32_t>(m_context.limits.maxHeaderBytes));
    m_head->body_limit(boost::none); // the route decides, once it is known
    m_body.reset();
    // A fresh connection's header clock runs from the accept; a kept-alive one idles until the next request.
    bool started = m_requests == 0;
    // Pipelined bytes already in the buffer start the header phase at once; otherwise the
    // connection idles until the first byte arrives.
    if (!started)
        phase(Phase::idle);
    for (;;) {
        if (m_buffer.size() > 0) {
            if (!started) {
                started = true;
                phase(Phase::header);
                m_requestStart = Clock::now();
            }
            boost::system::error_code error;
            // put may use only part of the buffer; the rest, such as a pipelined request or the
            // body, stays for later.
            const std::size_t used = m_head->put(m_buffer.data(), error);
            m_buffer.consume(used);
            if (!error && m_head->is_header_done())
                co_return true;
            if (error == http::error::header_limit) {
                // The parser keeps the request line once it has read it whole: without it the line alone was
                // too long.
                const bool lineTooLong = m_head->get().target().empty();
                const HttpReply refusal =
                    lineTooLong ? errorReply({414, "uri_too_long", "the request line is too long"})
                                : errorReply({431, "headers_too_large", "the request's headers are too large"});
                co_await refuseAndClose(nullptr, refusal);
                co_return false;
            }
            if (error && error != http::error::need_more) {
                const HttpReply refusal = errorReply({400, "bad_request", "the request is not valid HTTP/1.1"});
                co_await refuseAndClose(nullptr, refusal);
                co_return false;
            }
            // Bytes were used without completing the header, so parsing continues on what is left
            // before reading more.
            if (!error && used > 0)
                continue;
        }
        // Room is zero when the buffer holds its maximum without a complete header, which is
        // answered as oversized headers.
        const std::size_t room = std::min(kReadChunk, m_buffer.max_size() - m_buffer.size());
        if (room == 0) {
            const HttpReply refusal = errorReply({431, "headers_too_large", "the request's headers are too large"});
            co_await refuseAndClose(nullptr, refusal);
            co_return false;
        }
        const auto [error, bytes] = co_await m_socket.async_read_some(m_buffer.prepare(room), kAsTuple);
        if (error)
            co_return false; // gone, or closed for its deadline
        m_buffer.commit(bytes);
        m_context.registry.received(m_entry, bytes);
    }
}

// Splits the target at its first '?': for example, "/a?b=1" gives path "/a" and a query parsed
// from "b=1". Every line of the configured forwarding header is passed with the peer address to
// derive the client.
RequestHead HttpConnection::describeHead() const
{
    const auto &message = m_head->get();
    RequestHead head;
    head.method = std::string(message.method_string());
    head.target = std::string(message.target());
    const std::size_t question = head.target.find('?');
    head.path = head.target.substr(0, question);
    if (question != std::string::npos)
        head.query = parseQuery(std::string_view(head.target).substr(question + 1));
    head.version = message.version();
    const std::string_view forwardingHeader =
        m_context.clients.header() == ForwardedHeader::forwarded ? "Forwarded" : "X-Forwarded-For";
    std::vector<std::string_view> forwarding;
    for (const auto &field : message) {
        head.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        if (boost::beast::iequals(field.name_string(), forwardingHeader))
            forwarding.push_back(field.value());
    }
    head.client = m_context.clients.clientOf(m_peer, forwarding);
    return head;
}

std::optional<RequestError> HttpConnection::framingProblem(const RequestHead &head, const Route &route) const
{
    // A route with no methods listed accepts any method.
    if (!route.methods.empty() &&
        std::find(route.methods.begin(), route.methods.end(), head.method) == route.methods.end())
        return RequestError{405, "method_not_allowed", "this endpoint does not take " + printable(head.method, 16)};
    // One line with exactly that coding, or none: the parser would take a later line for the same header.
    const auto onlyOrNone = [&head](std::string_view name, std::string_view coding) {
        const std::size_t lines = head.headerCount(name);
        return lines == 0 || (lines == 1 && boost::beast::iequals(head.header(name), coding));
    };
    if (!onlyOrNone("Transfer-Encoding", "chunked"))
        return RequestError{501, "unsupported_transfer_encoding", "only the chunked transfer coding is accepted"};
    if (!onlyOrNone("Content-Encoding", "identity"))
        return RequestError{415, "unsupported_content_encoding", "request bodies are not accepted compressed"};
    // A declared Content-Length is checked here before any body is read; chunked bodies are held
    // to the same limit by the parser in readBody.
    if (m_head->content_length().value_or(0) > route.maxBodyBytes)
        return RequestError{413, "payload_too_large", "the body is larger than this endpoint accepts"};
    return std::nullopt;
}

std::optional<HttpReply> HttpConnection::hostRefusal(const RequestHead &head) const
{
    const std::size_t hosts = head.headerCount("Host");
    // An HTTP/1.1 request must carry exactly one Host line; a 1.0 request may omit it; more than
    // one is refused in either version.
    if (hosts > 1 || (hosts == 0 && head.version >= 11))
        return errorReply({400, "bad_request", "the request must name its host once"});
    if (hosts == 1 && !m_context.hosts.allows(head.header("Host")))
        return errorReply({421, "misdirected_request", "this server does not answer for that host name"});
    return std::nullopt;
}

std::optional<HttpReply> HttpConnection::admissionRefusal(const Route &route, const Guarded<Admission> &admission)
{
    // When admission produced a value, its own refusal, possibly none, is used; otherwise
    // admission failed or was cancelled.
    if (admission.value)
        return admission.value->refusal;
    if (admission.failure && !isCancellation(admission.failure))
        logFailure("a request", admission.failure);
    return m_stopRequested ? route.refuse({503, "shutting_down", "the server is stopping"})
                           : route.refuse({500, "internal_error", "the server failed to handle the request"});
}

std::optional<HttpReply> HttpConnection::requestRefusal(const RequestHead &head, const Route &route,
                                                        const Admission &admission,
                                                        std::unique_ptr<OpenRequestLimiter::Slot> &slot)
{
    if (const std::optional<RequestError> problem = framingProblem(head, route)) {
        HttpReply reply = route.refuse(*problem);
        if (problem->status == 405) {
            std::string allowed;
            for (const std::string &method : route.methods)
                allowed += (allowed.empty() ? "" : ", ") + method;
            reply.headers.emplace_back("Allow", allowed);
        }
        return reply;
    }
    // The slot is returned to serve and held in its frame, so the open-request count lasts until
    // serve returns after the reply.
    slot = m_context.limiter.tryAcquire(head.client, admission.account);
    if (!slot)
        return route.refuse({429, "too_many_requests", "too many open requests from this client"});
    // Checked after the slot is taken, so a server that starts stopping meanwhile still refuses
    // new work.
    if (m_context.stopping)
        return route.refuse({503, "shutting_down", "the server is stopping"});
    return std::nullopt;
}

asio::awaitable<bool> HttpConnection::refuse(const RequestHead &head, HttpReply &reply, bool bodyFollows,
                                             bool keepAlive)
{
    // A refusal before the body is read ends the connection: the unread body would be taken for the next request.
    if (bodyFollows) {
        co_await refuseAndClose(&head, reply);
        co_return false;
    }
    // With no body pending, the refusal can be sent as a normal reply and the connection kept
    // alive if the request allows it.
    co_return co_await respond(head, reply, keepAlive);
}

// Every reply and refusal is made outside the awaiting expressions: GCC 12 destroys temporaries that live
// across a co_await twice.
asio::awaitable<bool> HttpConnection::serve()
{
    phase(Phase::busy);
    RequestHead head = describeHead();
    const bool keepAlive = m_head->get().keep_alive();
    // Decides whether any refusal must close the connection: a chunked body or a non-zero length
    // still waits in the stream.
    const bool bodyFollows = m_head->chunked() || m_head->content_length().value_or(0) > 0;
    std::optional<HttpReply> refusal = hostRefusal(head);
    if (refusal)
        co_return co_await refuse(head, *refusal, bodyFollows, keepAlive);

    const Route &route = m_context.router.find(head.path);
    asio::awaitable<Admission> admitting = route.admit(head);
    // Admission runs under guarded, so a client hanging up or a stop cancels it.
    Guarded<Admission> admission = co_await guarded(std::move(admitting));
    // The client left while admission ran: the request is logged as 499 and the connection ends
    // without a reply.
    if (m_peerGone) {
        logAnswer(head, kClientClosedRequest);
        co_return false;
    }
    refusal = admissionRefusal(route, admission);
    std::unique_ptr<OpenRequestLimiter::Slot> slot;
    if (!refusal)
        refusal = requestRefusal(head, route, *admission.value, slot);
    if (refusal)
        co_return co_await refuse(head, *refusal, bodyFollows, keepAlive);

    // Requests without a body proceed with an empty one.
    std::optional<std::string> body = std::string();
    if (bodyFollows)
        body = co_await readBody(route, head);
    // No body means readBody already answered and logged the request, or the client is gone.
    if (!body)
        co_return false;
    phase(Phase::busy);
    HttpRequest request;
    // Copies the parsed head into the request's RequestHead base.
    static_cast<RequestHead &>(request) = std::move(head);
    request.body = std::move(*body);
    request.account = std::move(admission.value->account);

    asio::awaitable<HttpReply> handling = route.handle(request);
    Guarded<HttpReply> reply = co_await guarded(std::move(handling));
    if (m_peerGone) {
        logAnswer(request, kClientClosedRequest);
        co_return false;
    }
    if (!reply.value) {
        if (reply.failure && !isCancellation(reply.failure))
            logFailure("a request", reply.failure);
        // A failed or cancelled handler gets a 503 or 500, and the connection is closed after it
        // because keepAlive is passed as false.
        reply.value = m_stopRequested
                          ? route.refuse({503, "shutting_down", "the server is stopping"})
                          : route.refuse({500, "internal_error", "the server failed to handle the request"});
        co_return co_await respond(request, *reply.value, false);
    }
    co_return co_await respond(request, *reply.value, keepAlive);
}

asio::awaitable<std::optional<std::string>> HttpConnection::readBody(const Route &route, const RequestHead &head)
{
    // The interim 100 Continue is sent only after the route has accepted the request, so a refused
    // client is never invited to send its body.
    if (boost::beast::iequals(head.header("Expect"), "100-continue")) {
        const bool written = co_await write(asio::buffer(kContinue.data(), kContinue.size()));
        if (!written)
            co_return std::nullopt;
    }
    // The body parser takes over the header parser's state, and the route's body limit now
    // applies.
    m_body.emplace(std::move(*m_head));
    m_head.reset();
    m_body->body_limit(route.maxBodyBytes);
    phase(Phase::body);
    for (;;) {
        if (m_buffer.size() > 0) {
            boost::system::error_code error;
            const std::size_t used = m_body->put(m_buffer.data(), error);
            m_buffer.consume(used);
            if (!error && m_body->is_done())
                co_return m_body->release().body();
            if (error && error != http::error::need_more) {
                const HttpReply refusal =
                    error == http::error::body_limit
                        ? route.refuse({413, "payload_too_large", "the body is larger than this endpoint accepts"})
                        : route.refuse({400, "bad_request", "the body's framing is not valid"});
                co_await refuseAndClose(&head, refusal);
                co_return std::nullopt;
            }
            if (!error && used > 0)
                continue;
        }
        const std::size_t room = std::min(kReadChunk, m_buffer.max_size() - m_buffer.size());
        const auto [error, bytes] = co_await m_socket.async_read_some(m_buffer.prepare(room), kAsTuple);
        if (error) {
            // Too slow (closed for its deadline) or gone.
            logAnswer(head, m_closed ? 408 : kClientClosedRequest);
            co_return std::nullopt;
        }
        m_buffer.commit(bytes);
        m_context.registry.received(m_entry, bytes);
    }
}

// Runs work as a separate coroutine bound to a cancellation signal; the completion handler stores
// the value or exception and sets finished. The peer is watched only if the work did not complete
// at once, and the work is cancelled immediately if a stop or hang-up has already happened.
template <typename T> asio::awaitable<HttpConnection::Guarded<T>> HttpConnection::guarded(asio::awaitable<T> work)
{
    Guarded<T> outcome;
    bool done = false;
    AsyncEvent finished(m_context.executor);
    asio::cancellation_signal cancel;
    // Lets stop and the watch handler cancel this work; cleared before returning so they never
    // reach a signal whose frame is gone.
    m_cancelWork = &cancel;
    asio::co_spawn(m_context.executor, std::move(work),
                   asio::bind_cancellation_slot(cancel.slot(), [&](std::exception_ptr failure, T value) {
                       if (failure)
                           outcome.failure = failure;
                       else
                           outcome.value = std::move(value);
                       done = true;
                       finished.set();
                   }));
    if (!done) {
        watchPeer();
        if (m_stopRequested || m_peerGone)
            cancel.emit(asio::cancellation_type::terminal);
    }
    // Loops on done, so the frame holding outcome is never left before the handler has run.
    while (!done)
        co_await finished.wait();
    m_cancelWork = nullptr;
    // The watch read must be finished before the caller reads the socket again.
    co_await stopWatchingPeer();
    co_return outcome;
}

void HttpConnection::watchPeer()
{
    // The watch reads into the request buffer, so bytes a client pipelines meanwhile are kept for
    // the next readHead.
    const std::size_t room = std::min(kReadChunk, m_buffer.max_size() - m_buffer.size());
    // With a full buffer the peer cannot be heard until its pipelined requests are read.
    if (room == 0 || m_peerGone || m_watchStopping)
        return;
    m_watching = true;
    m_watchEnded->reset();
    m_socket.async_read_some(
        m_buffer.prepare(room),
        asio::bind_cancellation_slot(
            m_stopWatch.slot(), [self = shared_from_this()](const boost::system::error_code &error, std::size_t bytes) {
                self->m_watching = false;
                if (!error) {
                    self->m_buffer.commit(bytes);
                    // Data means the client is still there, probably pipelining; it is kept and
                    // another read is started.
                    self->watchPeer();
                } else if (error != asio::error::operation_aborted || self->m_closed) {
                    self->m_peerGone = true;
                    if (self->m_stream != nullptr)
                        self->m_stream->end(false);
                    if (self->m_cancelWork != nullptr)
                        self->m_cancelWork->emit(asio::cancellation_type::terminal);
                }
                // The call to watchPeer above may have started a new read, so the end is signalled
                // only when none is pending.
                if (!self->m_watching)
                    self->m_watchEnded->set();
            }));
}

asio::awaitable<void> HttpConnection::stopWatchingPeer()
{
    // m_watchStopping keeps the handler from starting another read, and the loop waits until the
    // handler has run, so no watch read competes with the next read of the buffer.
    m_watchStopping = true;
    if (m_watching)
        m_stopWatch.emit(asio::cancellation_type::terminal);
    while (m_watching)
        co_await m_watchEnded->wait();
    m_watchStopping = false;
}

template <typename Buffers> asio::awaitable<bool> HttpConnection::write(const Buffers &buffers)
{
    // Each write is bracketed by registry calls, so the registry knows when one is in progress and
    // since when.
    m_context.registry.writeStarted(m_entry, Clock::now());
    const auto [error, bytes] = co_await asio::async_write(m_socket, buffers, kAsTuple);
    m_context.registry.writeFinished(m_entry);
    co_return !error;
}

asio::awaitable<bool> HttpConnection::respond(const RequestHead &head, HttpReply &reply, bool keepAlive)
{
    if (reply.stream && reply.status == 200)
        co_return co_await stream(head, reply, keepAlive);
    // A plain reply never keeps the connection open while the server is stopping.
    keepAlive = keepAlive && !m_context.stopping && !m_stopRequested;
    phase(Phase::busy);
    // 204 and 304 replies get neither Content-Length nor body; a HEAD reply gets the body's
    // Content-Length but no body bytes.
    const bool noBody = reply.status == 204 || reply.status == 304;
    const std::string text = responseHead(reply.status, reply, noBody ? std::nullopt : std::optional(reply.body.size()),
                                          head.version, keepAlive, false);
    const bool headOnly = head.method == "HEAD" || noBody;
    const bool written = co_await write(std::array<asio::const_buffer, 2>{
        asio::buffer(text), headOnly ? asio::const_buffer() : asio::buffer(reply.body)});
    logAnswer(head, reply.status);
    co_return written &&keepAlive;
}

asio::awaitable<bool> HttpConnection::stream(const RequestHead &head, HttpReply &reply, bool keepAlive)
{
    // HTTP/1.0 has no chunks: the end of the stream is the end of the connection.
    const bool chunked = head.version >= 11;
    // For HTTP/1.0 the stream ends only by closing the connection, so it is never kept alive.
    keepAlive = keepAlive && chunked;
    reply.contentType = "text/event-stream";
    const std::string text = responseHead(200, reply, std::nullopt, head.version, keepAlive, chunked);
    const bool started = co_await write(asio::buffer(text));
    if (!started) {
        logAnswer(head, kClientClosedRequest);
        co_return false;
    }

    EventStream events(m_context.executor, m_context.limits.maxStreamBacklogBytes);
    m_stream = &events;
    StreamEnd end = StreamEnd::interrupted;
    bool done = false;
    asio::cancellation_signal cancel;
    m_cancelWork = &cancel;
    // The producer runs alongside this loop; its completion handler turns any exception into
    // interrupted and calls producerFinished to wake the loop.
    asio::co_spawn(m_context.executor, reply.stream(events),
                   asio::bind_cancellation_slot(cancel.slot(), [&](std::exception_ptr failure, StreamEnd result) {
                       if (failure && !isCancellation(failure))
                           logFailure("an answer stream", failure);
                       end = failure ? StreamEnd::interrupted : result;
                       done = true;
                       events.producerFinished();
                   }));
    watchPeer();
    // A stop that came before the stream started ends it at once, keeping anything queued.
    if (m_stopRequested)
        events.end(true);

    bool cancelled = false;
    for (;;) {
        // An ended stream (client gone, overflow or stop) cancels the producer, once.
        if (events.ended() && !cancelled) {
            cancelled = true;
            cancel.emit(asio::cancellation_type::terminal);
        }
        // Each batch goes out as one chunk: for example, 300 queued bytes are written as
        // "12c\r\n", the bytes and "\r\n".
        if (events.hasOutput() && !m_peerGone) {
            // The reference stays valid through this write, because takeOutput is not called again
            // until the write completes.
            const std::string &bytes = events.takeOutput();
            const std::string sizeLine = chunkSizeLine(bytes.size());
            bool written = false;
            if (chunked)
                written = co_await write(std::array<asio::const_buffer, 3>{asio::buffer(sizeLine), asio::buffer(bytes),
                                                                           asio::buffer(kCrLf.data(), kCrLf.size())});
            else
                written = co_await write(asio::buffer(bytes));
            if (!written) {
                m_peerGone = true;
                events.end(false);
            }
            // More output may have queued during the write, so the loop checks again before
            // waiting.
            continue;
        }
        if (done)
            break;
        // Reached only when nothing is queued and the producer is still running.
        co_await events.waitForOutput();
    }
    m_cancelWork = nullptr;
    m_stream = nullptr;
    co_await stopWatchingPeer();

    // No closing chunk is written in these cases; the connection closes, so the client sees the
    // stream cut short.
    if (m_peerGone || end == StreamEnd::dropConnection || events.overflowed()) {
        logAnswer(head, m_peerGone ? kClientClosedRequest : 200);
        co_return false;
    }
    std::string tail;
    // The notice is added only when a server stop interrupted the producer.
    if (m_stopRequested && end == StreamEnd::interrupted && !reply.stoppedNotice.empty())
        tail = chunked ? chunkSizeLine(reply.stoppedNotice.size()) + reply.stoppedNotice + std::string(kCrLf)
                       : reply.stoppedNotice;
    if (chunked)
        tail += kLastChunk;
    bool written = true;
    if (!tail.empty())
        written = co_await write(asio::buffer(tail));
    logAnswer(head, 200);
    co_return written &&keepAlive && !m_context.stopping && !m_stopRequested;
}

asio::awaitable<void> HttpConnection::refuseAndClose(const RequestHead *head, const HttpReply &reply)
{
    phase(Phase::busy);
    // A refusal always carries Connection: close and its body, whatever the request method.
    const std::string text = responseHead(reply.status, reply, reply.body.size(), 11, false, false);
    const bool written =
        co_await write(std::array<asio::const_buffer, 2>{asio::buffer(text), asio::buffer(reply.body)});
    if (head != nullptr)
        logAnswer(*head, reply.status);
    else
        logRequest("-", "-", reply.status, Clock::now() - m_requestStart);
    // Lingering is skipped if the refusal could not be written.
    if (written)
        co_await linger();
    close();
}

asio::awaitable<void> HttpConnection::linger()
{
    boost::system::error_code ignored;
    // Only the sending side is shut down. Reading and discarding until the client closes, a read
    // fails or lingerBytes are dropped lets the client receive the refusal, since closing with
    // unread input pending can make TCP reset the connection and lose it.
    m_socket.shutdown(tcp::socket::shutdown_send, ignored);
    phase(Phase::lingering);
    std::array<char, kReadChunk> scratch{};
    std::size_t dropped = 0;
    while (dropped < m_context.limits.lingerBytes) {
        const auto [error, bytes] = co_await m_socket.async_read_some(asio::buffer(scratch), kAsTuple);
        if (error)
            break;
        dropped += bytes;
    }
}

void HttpConnection::logAnswer(const RequestHead &head, int status) const
{
    // Duration runs from m_requestStart, which readHead sets when the request's first byte is
    // handled.
    logRequest(head.method, head.path, status, Clock::now() - m_requestStart);
}

} // namespace quillmere::server::net
