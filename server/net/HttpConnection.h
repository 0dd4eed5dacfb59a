#pragma once

#include "ClientAddress.h"
#include "ConnectionRegistry.h"
#include "HostAllowList.h"
#include "HttpLimits.h"
#include "OpenRequestLimiter.h"
#include "ReceivedBody.h"
#include "Router.h"

#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <exception>
#include <memory>

namespace quillmere::server::net {

class EventStream;

// What every connection of one server shares; used on the network thread only.
struct ServerContext {
    ServerContext(const asio::any_io_executor &loop, const HttpLimits &serverLimits,
                  ClientAddressResolver clientResolver, HostAllowList hostAllowList)
        : limits(serverLimits), clients(std::move(clientResolver)), hosts(std::move(hostAllowList)), registry(limits),
          limiter(limits.maxOpenRequestsPerClient), executor(loop)
    {
    }

    const HttpLimits limits;
    const ClientAddressResolver clients;
    const HostAllowList hosts;
    Router router;
    ConnectionRegistry registry;
    OpenRequestLimiter limiter;
    asio::any_io_executor executor;
    bool stopping = false;
    std::function<void()> connectionEnded; // after a connection left the registry
};

// One client connection: reads requests within the limits, lets the route check the credentials before the
// body is read, answers, and keeps the connection for the next request while that is allowed.
class HttpConnection final : public std::enable_shared_from_this<HttpConnection>, private TrackedConnection {
public:
    HttpConnection(asio::ip::tcp::socket socket, ServerContext &context);
    ~HttpConnection() override;
    HttpConnection(const HttpConnection &) = delete;
    HttpConnection &operator=(const HttpConnection &) = delete;

    asio::awaitable<void> run();

private:
    using HeadParser = boost::beast::http::request_parser<boost::beast::http::empty_body>;
    using BodyParser = boost::beast::http::request_parser<ReceivedBody>;
    using Clock = ConnectionRegistry::Clock;

    // How a piece of work that the client or a stopping server may interrupt ended.
    template <typename T> struct Guarded {
        std::optional<T> value; // empty when interrupted or failed
        std::exception_ptr failure;
    };

    void close() override;
    void stop() override;

    asio::awaitable<bool> readHead();
    asio::awaitable<bool> serve();
    [[nodiscard]] RequestHead describeHead() const;
    [[nodiscard]] std::optional<HttpReply> hostRefusal(const RequestHead &head) const;
    [[nodiscard]] std::optional<HttpReply> admissionRefusal(const Route &route, const Guarded<Admission> &admission);
    // The refusal of a request that may otherwise go on; else `slot` holds its place among the client's requests.
    [[nodiscard]] std::optional<HttpReply> requestRefusal(const RequestHead &head, const Route &route,
                                                          const Admission &admission,
                                                          std::unique_ptr<OpenRequestLimiter::Slot> &slot);
    [[nodiscard]] std::optional<RequestError> framingProblem(const RequestHead &head, const Route &route) const;
    asio::awaitable<bool> refuse(const RequestHead &head, HttpReply &reply, bool bodyFollows, bool keepAlive);
    // The body, or nullopt after the refusal was sent or the connection broke.
    asio::awaitable<std::optional<std::string>> readBody(const Route &route, const RequestHead &head);
    template <typename T> asio::awaitable<Guarded<T>> guarded(asio::awaitable<T> work);

    asio::awaitable<bool> respond(const RequestHead &head, HttpReply &reply, bool keepAlive);
    asio::awaitable<bool> stream(const RequestHead &head, HttpReply &reply, bool keepAlive);
    // Answers and closes, reading and dropping what the client still sends for a moment.
    asio::awaitable<void> refuseAndClose(const RequestHead *head, const HttpReply &reply);
    asio::awaitable<void> linger();
    template <typename Buffers> asio::awaitable<bool> write(const Buffers &buffers);

    void watchPeer();
    asio::awaitable<void> stopWatchingPeer();
    void phase(ConnectionRegistry::Phase phase);
    void logAnswer(const RequestHead &head, int status) const;

    asio::ip::tcp::socket m_socket;
    ServerContext &m_context;
    ConnectionRegistry::Handle m_entry;
    boost::asio::ip::address m_peer;
    boost::beast::flat_buffer m_buffer;
    std::optional<HeadParser> m_head;
    std::optional<BodyParser> m_body;
    Clock::time_point m_requestStart;
    int m_requests = 0;

    // While a request is answered: the peer watch, and what cancels the work.
    bool m_watching = false;
    bool m_watchStopping = false;
    std::unique_ptr<class AsyncEvent> m_watchEnded;
    asio::cancellation_signal m_stopWatch;
    asio::cancellation_signal *m_cancelWork = nullptr;
    EventStream *m_stream = nullptr;
    bool m_peerGone = false;
    bool m_stopRequested = false;
    bool m_closed = false;
};

} // namespace quillmere::server::net
