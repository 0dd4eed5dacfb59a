/*
 * Runs a set of slow clients on a single-threaded Asio io_context owned by the object. The
 * constructor spawns one trickle coroutine per connection and then starts the thread that runs the
 * loop; the destructor stops the loop and joins the thread. Each trickle connects from its local
 * address, sends the opening, then spawns a listen coroutine on the same socket and writes piece
 * after each interval. The coroutines report through three EventCounters, which the waiting and
 * counting methods read from the test thread.
 */
#include "TrickleClients.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <array>

namespace quillmere::testing {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kAsTuple = asio::as_tuple(asio::use_awaitable);

// Reads and drops whatever the server sends; counts the connection once the server ends it.
asio::awaitable<void> listen(std::shared_ptr<tcp::socket> socket, EventCounter &answered, EventCounter &closed)
{
    std::array<char, 4096> buffer{};
    bool heard = false;
    for (;;) {
        const auto [error, bytes] = co_await socket->async_read_some(asio::buffer(buffer), kAsTuple);
        // Only the first successful read counts as answered, so each connection adds at most one.
        if (!error && !heard) {
            heard = true;
            answered.add();
        }
        if (error) {
            // operation_aborted comes from this side cancelling or closing the socket, not from
            // the server, so it is not counted; an end of stream or a reset is counted.
            if (error != asio::error::operation_aborted)
                closed.add();
            boost::system::error_code ignored;
            socket->close(ignored);
            co_return;
        }
    }
}

struct Counters {
    EventCounter &connected;
    EventCounter &answered;
    EventCounter &closed;
};

asio::awaitable<void> trickle(TrickleClients::Plan plan, std::string from, Counters counters)
{
    const asio::any_io_executor executor = co_await asio::this_coro::executor;
    // The socket is shared by trickle and listen, so it lives until both coroutines have finished.
    auto socket = std::make_shared<tcp::socket>(executor);
    boost::system::error_code error;
    socket->open(tcp::v4(), error);
    // Port 0 lets the system pick the local port. Errors from open and bind are checked only after
    // the connect attempt.
    socket->bind({asio::ip::make_address(from), 0}, error);
    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(plan.port));
    const auto [connectError] = co_await socket->async_connect(server, kAsTuple);
    if (error || connectError)
        co_return;
    const auto [openingError, openingBytes] = co_await asio::async_write(*socket, asio::buffer(plan.opening), kAsTuple);
    if (openingError)
        co_return;
    counters.connected.add();
    asio::co_spawn(executor, listen(socket, counters.answered, counters.closed), asio::detached);
    asio::steady_timer timer(executor);
    // listen closes the socket when the server ends the connection, which stops this loop at its
    // next check after the timer; a failed write also ends it.
    while (socket->is_open()) {
        timer.expires_after(plan.interval);
        co_await timer.async_wait(kAsTuple);
        const auto [writeError, bytes] = co_await asio::async_write(*socket, asio::buffer(plan.piece), kAsTuple);
        if (writeError)
            co_return;
    }
}

} // namespace

struct TrickleClients::Loop {
    asio::io_context io{1};
    Plan plan;
};

TrickleClients::TrickleClients(Plan plan) : m_loop(std::make_unique<Loop>())
{
    m_loop->plan = plan;
    // Addresses are taken round-robin: with five connections and two addresses, the connections
    // use addresses 0, 1, 0, 1, 0. from must not be empty.
    for (int i = 0; i < plan.connections; ++i) {
        asio::co_spawn(m_loop->io,
                       trickle(plan, plan.from[static_cast<std::size_t>(i) % plan.from.size()],
                               {m_connected, m_answered, m_closed}),
                       asio::detached);
    }
    // The spawned coroutines start running only once this thread calls run.
    m_thread = std::thread([this] { m_loop->io.run(); });
}

TrickleClients::~TrickleClients()
{
    // stop makes run return, so join does not block on the pending timers of the trickling
    // connections.
    m_loop->io.stop();
    m_thread.join();
}

bool TrickleClients::waitConnected(std::chrono::milliseconds timeout) const
{
    return m_connected.waitFor(m_loop->plan.connections, timeout);
}

bool TrickleClients::waitAnswered(int count, std::chrono::milliseconds timeout) const
{
    return m_answered.waitFor(count, timeout);
}

bool TrickleClients::waitClosed(int count, std::chrono::milliseconds timeout) const
{
    return m_closed.waitFor(count, timeout);
}

int TrickleClients::connected() const
{
    return m_connected.value();
}

int TrickleClients::closedByServer() const
{
    return m_closed.value();
}

} // namespace quillmere::testing
