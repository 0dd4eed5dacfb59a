/*
 * Accepts TCP connections on one listening socket and runs each as its own HttpConnection
 * coroutine on the shared executor, answering newcomers with a fixed 503 when the registry is full
 * and nothing can be evicted. A repeating timer asks the registry to close overdue connections.
 * Stopping happens on the loop: beginStop closes the listener and stops connections gently, a
 * grace timer later forces the rest, and finishStopIfIdle, called whenever a connection ends,
 * cancels the timers and runs the caller's callback once the registry is empty.
 */
#include "HttpServer.h"

#include "HttpConnection.h"
#include "RequestLog.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

namespace quillmere::server::net {

using tcp = asio::ip::tcp;

namespace {

constexpr std::chrono::milliseconds kSweepInterval{250};
// Out of file descriptors: wait a moment instead of spinning on accept.
constexpr std::chrono::milliseconds kAcceptBackoff{100};
// The queue length passed to listen(); the system may cap it lower.
constexpr int kListenBacklog = 4096;

const std::string &serverBusyAnswer()
{
    // Built once, with Content-Length taken from the body's size so it stays correct if the body
    // text changes; Connection: close tells the client nothing more is read.
    static const std::string body = R"({"error":"server_busy","message":"too many open connections"})";
    static const std::string answer = "HTTP/1.1 503 Service Unavailable\r\n"
                                      "Content-Type: application/json\r\n"
                                      "Content-Length: " +
                                      std::to_string(body.size()) +
                                      "\r\n"
                                      "Retry-After: 1\r\n"
                                      "Connection: close\r\n\r\n" +
                                      body;
    return answer;
}

void reportFailure(const std::exception_ptr &failure)
{
    if (failure)
        logFailure("a connection", failure);
}

// Every connection is answering a request: the newcomer is told so and closed.
asio::awaitable<void> refuseBusy(tcp::socket socket)
{
    // A failed write is taken as a tuple and ignored; the newcomer gets one try, and the socket
    // closes when the coroutine ends.
    co_await asio::async_write(socket, asio::buffer(serverBusyAnswer()), asio::as_tuple(asio::use_awaitable));
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
}

} // namespace

class HttpServer::Acceptor {
public:
    Acceptor(const asio::any_io_executor &executor, ServerContext &context)
        : socket(executor), sweepTimer(executor), graceTimer(executor), backoff(executor), m_context(context)
    {
    }

    asio::awaitable<void> acceptLoop()
    {
        // Lets a run of failed accepts, such as running out of file descriptors, log one warning
        // until an accept succeeds again.
        bool reportedExhaustion = false;
        for (;;) {
            auto [error, connection] = co_await socket.async_accept(asio::as_tuple(asio::use_awaitable));
            // Closing the listener in beginStop ends a pending accept with operation_aborted; the
            // stopping check also drops a connection accepted just before the stop.
            if (m_context.stopping || error == asio::error::operation_aborted)
                co_return;
            if (error) {
                if (!reportedExhaustion)
                    qCWarning(lcHttp) << "cannot accept connections:" << error.message().c_str();
                reportedExhaustion = true;
                backoff.expires_after(kAcceptBackoff);
                co_await backoff.async_wait(asio::as_tuple(asio::use_awaitable));
                continue;
            }
            reportedExhaustion = false;
            const auto now = ConnectionRegistry::Clock::now();
            // At the limit the registry may evict one connection to make room; only when evictOne
            // finds none does the newcomer get the 503, for example with maxConnections 10000 and
            // 10000 open.
            if (m_context.registry.open() >= static_cast<std::size_t>(m_context.limits.maxConnections) &&
                !m_context.registry.evictOne(now)) {
                asio::co_spawn(m_context.executor, refuseBusy(std::move(connection)), asio::detached);
                continue;
            }
            // The shared_ptr captured by the lambda keeps the connection alive for the whole of
            // run(); an exception escaping run() reaches reportFailure, which logs it.
            auto served = std::make_shared<HttpConnection>(std::move(connection), m_context);
            asio::co_spawn(
                m_context.executor, [served]() { return served->run(); }, &reportFailure);
        }
    }

    tcp::acceptor socket;
    asio::steady_timer sweepTimer;
    asio::steady_timer graceTimer;
    asio::steady_timer backoff;

private:
    ServerContext &m_context;
};

HttpServer::HttpServer(const asio::any_io_executor &executor, HttpServerConfig config)
    : m_config(std::move(config)),
      m_context(std::make_unique<ServerContext>(executor, m_config.limits, m_config.clients, m_config.hosts)),
      m_acceptor(std::make_unique<Acceptor>(executor, *m_context))
{
    // Each connection that leaves the registry calls back here, so the last one to end completes a
    // pending stop.
    m_context->connectionEnded = [this] { finishStopIfIdle(); };
}

HttpServer::~HttpServer() = default;

void HttpServer::addRoute(Route route)
{
    m_context->router.add(std::move(route));
}

void HttpServer::addFallback(std::string prefix, Route route)
{
    m_context->router.addFallback(std::move(prefix), std::move(route));
}

bool HttpServer::bind(std::string *error)
{
    boost::system::error_code problem;
    const auto address = asio::ip::make_address(m_config.address, problem);
    tcp::acceptor &acceptor = m_acceptor->socket;
    if (!problem) {
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(m_config.port));
        acceptor.open(endpoint.protocol(), problem);
        if (!problem)
            acceptor.set_option(tcp::acceptor::reuse_address(true), problem);
        if (!problem)
            acceptor.bind(endpoint, problem);
        if (!problem)
            acceptor.listen(kListenBacklog, problem);
    }
    if (problem) {
        *error = "cannot listen on " + m_config.address + " port " + std::to_string(m_config.port) + ": " +
                 problem.message();
        return false;
    }
    // With port 0 the system picks a free port; reading it back here makes port() report the real
    // one.
    m_port = acceptor.local_endpoint().port();
    return true;
}

void HttpServer::start()
{
    asio::co_spawn(m_context->executor, m_acceptor->acceptLoop(), asio::detached);
    sweepLater();
}

void HttpServer::sweepLater()
{
    m_acceptor->sweepTimer.expires_after(kSweepInterval);
    // A cancelled wait, from finishStopIfIdle, ends the chain; otherwise the sweep reschedules
    // itself every 250 ms.
    m_acceptor->sweepTimer.async_wait([this](const boost::system::error_code &error) {
        if (error)
            return;
        m_context->registry.closeOverdue(ConnectionRegistry::Clock::now());
        sweepLater();
    });
}

void HttpServer::stop(std::function<void()> stopped)
{
    // Posting moves the work onto the loop's thread, the only one that touches ServerContext,
    // which is what lets stop() be called from any thread.
    asio::post(m_context->executor, [this, stopped = std::move(stopped)]() mutable { beginStop(std::move(stopped)); });
}

void HttpServer::beginStop(std::function<void()> stopped)
{
    // A second stop() is ignored, and its callback is never run.
    if (m_context->stopping)
        return;
    m_context->stopping = true;
    m_stopped = std::move(stopped);
    boost::system::error_code ignored;
    m_acceptor->socket.close(ignored);
    // stopAll(false) lets requests in progress finish; the grace timer below calls stopAll(true)
    // after shutdownGrace, 3000 ms by default.
    m_context->registry.stopAll(false);
    m_acceptor->graceTimer.expires_after(m_context->limits.shutdownGrace);
    m_acceptor->graceTimer.async_wait([this](const boost::system::error_code &error) {
        if (error)
            return;
        qCWarning(lcHttp) << "closing connections that did not finish in time";
        m_context->registry.stopAll(true);
    });
    // Perhaps no connection was open; every one that ends later checks again.
    asio::post(m_context->executor, [this] { finishStopIfIdle(); });
}

void HttpServer::finishStopIfIdle()
{
    // m_stopFinished makes the timers' cancellation and the callback happen at most once, though
    // every ended connection calls here.
    if (!m_context->stopping || !m_context->registry.empty() || m_stopFinished)
        return;
    m_stopFinished = true;
    m_acceptor->sweepTimer.cancel();
    m_acceptor->graceTimer.cancel();
    m_acceptor->backoff.cancel();
    if (m_stopped)
        m_stopped();
}

} // namespace quillmere::server::net
