// Open answer streams hold no thread: hundreds of them from many clients leave the server answering, each client
// keeps to its own limit, and a client that goes away frees its place and ends its request upstream at once.

#include "load/EventCounter.h"
#include "load/ProcessStatus.h"
#include "load/RawConnection.h"
#include "load/TrickleClients.h"
#include "support/QtPrinters.h"
#include "support/SseClient.h"
#include "support/server/ServerProcess.h"

#include "net/ServerRuntime.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace quillmere::testing {
namespace {

namespace asio = boost::asio;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

constexpr std::string_view kRequest = R"({"prompt":"Some text.","stream":true,"action":"friendly"})";

std::string rewriteRequest()
{
    return rawRewriteRequest(kRequest, bearer());
}

// An AI provider that takes every request and never answers, and tells when its client hangs up.
class SilentUpstream {
public:
    SilentUpstream() : m_acceptor(m_io, {asio::ip::make_address("127.0.0.1"), 0})
    {
        asio::co_spawn(m_io, accept(), asio::detached);
        m_thread = std::thread([this] { m_io.run(); });
    }
    ~SilentUpstream()
    {
        m_io.stop();
        m_thread.join();
    }

    [[nodiscard]] int port() const { return m_acceptor.local_endpoint().port(); }
    EventCounter accepted;
    EventCounter hungUp;

private:
    asio::awaitable<void> accept()
    {
        for (;;) {
            auto [error, socket] = co_await m_acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
            if (error)
                co_return;
            accepted.add();
            asio::co_spawn(m_io, readUntilHungUp(std::move(socket)), asio::detached);
        }
    }
    asio::awaitable<void> readUntilHungUp(asio::ip::tcp::socket socket)
    {
        std::array<char, 4096> buffer{};
        for (;;) {
            const auto [error, bytes] =
                co_await socket.async_read_some(asio::buffer(buffer), asio::as_tuple(asio::use_awaitable));
            if (error) {
                hungUp.add();
                co_return;
            }
        }
    }

    asio::io_context m_io{1};
    asio::ip::tcp::acceptor m_acceptor;
    std::thread m_thread;
};

// 16 addresses with 16 open streams each took every one of the 256 threads.
TEST(OpenStreams, ManyClientsStreamAtOnceEachWithinItsOwnLimit)
{
    server::net::raiseOpenFileLimit();
    ServerProcess server(ServerProcess::Script{u"delta first\nhang\n"_s});
    constexpr int kClients = 24;
    constexpr int kPerClient = 16;
    std::vector<std::string> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back("127.0.1." + std::to_string(i + 1));
    const TrickleClients streams({server.port(), kClients * kPerClient, clients, rewriteRequest(), std::string(), 1h});
    ASSERT_TRUE(streams.waitAnswered(kClients * kPerClient, 30s));

    // One more from a client at its limit is refused; a new client is served.
    RawConnection seventeenth(server.port(), clients.front());
    ASSERT_TRUE(seventeenth.send(rewriteRequest()));
    EXPECT_EQ(seventeenth.readStatus(), 429);
    RawConnection newcomer(server.port(), "127.0.2.1");
    ASSERT_TRUE(newcomer.send(rewriteRequest()));
    EXPECT_EQ(newcomer.readStatus(), 200);
    EXPECT_EQ(streams.closedByServer(), 0);
    EXPECT_LT(processStatus(server.pid()).threads, 16);
}

// 16 requests dropped after a second kept their places for as long as the provider stayed silent (119 s).
TEST(OpenStreams, AClientThatGoesAwayFreesItsPlaceAndEndsItsRequestUpstream)
{
    SilentUpstream upstream;
    const QString baseUrl = u"http://127.0.0.1:%1/v1"_s.arg(upstream.port());
    const std::string recording = R"({"audio":")" + QByteArray(2048, 'a').toBase64().toStdString() + R"("})";
    const struct {
        const char *name;
        QStringList arguments;
        std::string request;
    } cases[] = {
        {"a rewrite", {u"--engine"_s, u"openai"_s, u"--openai-base-url"_s, baseUrl}, rewriteRequest()},
        {"a transcription",
         {u"--transcription-engine"_s, u"openai"_s, u"--transcription-base-url"_s, baseUrl},
         "POST /functions/v1/transcribe HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + bearer() +
             "\r\nContent-Length: " + std::to_string(recording.size()) + "\r\n\r\n" + recording},
    };
    for (const auto &c : cases) {
        const int before = upstream.accepted.value();
        QStringList arguments = c.arguments;
        arguments << u"--max-requests-per-client"_s << u"4"_s;
        ServerProcess server(arguments);
        std::vector<std::unique_ptr<RawConnection>> abandoned;
        for (int i = 0; i < 4; ++i) {
            abandoned.push_back(std::make_unique<RawConnection>(server.port()));
            ASSERT_TRUE(abandoned.back()->send(c.request)) << c.name;
        }
        ASSERT_TRUE(upstream.accepted.waitFor(before + 4, 10s)) << c.name;
        for (const auto &connection : abandoned)
            connection->close();

        EXPECT_TRUE(upstream.hungUp.waitFor(before + 4, 2s))
            << c.name << ": " << upstream.hungUp.value() - before << " of 4 upstream requests ended";
        // The client's places are free again: a fifth request reaches the provider instead of a 429.
        RawConnection next(server.port());
        ASSERT_TRUE(next.send(c.request)) << c.name;
        EXPECT_TRUE(upstream.accepted.waitFor(before + 5, 2s)) << c.name;
        next.close();
        ASSERT_TRUE(upstream.hungUp.waitFor(before + 5, 2s)) << c.name;
    }
}

} // namespace
} // namespace quillmere::testing
