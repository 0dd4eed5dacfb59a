// Clients that send slowly, or not at all, cost a socket each: they hold no thread, keep no one else out, lose
// their connection at their deadline, and do not hold up a stop.

#include "load/ProcessStatus.h"
#include "load/RawConnection.h"
#include "load/TrickleClients.h"
#include "support/MemoryMeasurement.h"
#include "support/QtPrinters.h"
#include "support/SseClient.h"
#include "support/server/ServerProcess.h"

#include "net/ServerRuntime.h"

#include <gtest/gtest.h>

#include <iostream>

namespace quillmere::testing {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kProofread = R"({"prompt":"Some text.","stream":true,"action":"proofread"})";

// The addresses 127.0.0.2 … : other clients, each with its own limits.
std::vector<std::string> loopbackAddresses(int count)
{
    std::vector<std::string> addresses;
    for (int i = 0; i < count; ++i)
        addresses.push_back("127.0." + std::to_string((i + 2) / 256) + '.' + std::to_string((i + 2) % 256));
    return addresses;
}

TrickleClients::Plan headerTrickle(int port, int connections)
{
    // hold.py of the report: one header line every so often, never the blank line.
    return {port, connections, {"127.0.0.1"}, "GET / HTTP/1.1\r\n", "X-a: b\r\n", 500ms};
}

TrickleClients::Plan bodyTrickle(int port, int connections)
{
    return {port,
            connections,
            loopbackAddresses(connections),
            "POST /functions/v1/rewrite HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + std::string(kTestKey) +
                "\r\nContent-Length: 100000\r\n\r\n{\"prompt\":\"",
            "x",
            500ms};
}

// 260 such connections made a rewrite wait 50 s; 300 made it time out.
TEST(SlowClients, TwoThousandTricklingRequestsLeaveRoomForARewrite)
{
    server::net::raiseOpenFileLimit();
    ServerProcess server(ServerProcess::Script{u"delta fine\ncompleted\n"_s}, withoutSpeechModel());
    const double residentBeforeMiB = processStatus(server.pid()).residentMiB;
    const TrickleClients headers(headerTrickle(server.port(), 2000));
    const TrickleClients bodies(bodyTrickle(server.port(), 200));
    ASSERT_TRUE(headers.waitConnected(30s)) << headers.connected() << " of 2000 connected";
    ASSERT_TRUE(bodies.waitConnected(30s)) << bodies.connected() << " of 200 connected";

    const auto started = Clock::now();
    const StreamResult result = postRewrite(server.port(), kProofread);
    const auto latency = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.text(), u"fine"_s);
    EXPECT_LT(latency, 1000.0);
    // Room was not made by dropping them: they are all still within their deadlines.
    EXPECT_EQ(headers.closedByServer(), 0);
    EXPECT_EQ(bodies.closedByServer(), 0);
    ::testing::Test::RecordProperty("rewrite_latency_ms", std::to_string(latency));
    std::cout << "a rewrite beside 2000 trickling headers and 200 trickling bodies took " << latency << " ms\n";
    // The network thread and a few workers, however many clients, and some kilobytes for each.
    const ProcessStatus status = processStatus(server.pid());
    EXPECT_LT(status.threads, 16);
    EXPECT_LT(status.residentMiB - residentBeforeMiB, 40.0);
    std::cout << "2200 slow connections cost " << status.residentMiB - residentBeforeMiB << " MiB\n";
}

TEST(SlowClients, ConnectionsThatDoNotKeepUpAreClosedAtTheirDeadline)
{
    ServerProcess server(ServerProcess::Script{u"completed\n"_s},
                         {u"--header-timeout"_s, u"1"_s, u"--idle-timeout"_s, u"1"_s, u"--min-body-rate"_s, u"1000"_s});
    const std::string warmUp = rawRewriteRequest(R"({"prompt":"ping"})", bearer());
    const struct {
        const char *name;
        TrickleClients::Plan plan;
    } cases[] = {
        {"headers that never end", headerTrickle(server.port(), 1)},
        {"a body slower than the minimum rate", bodyTrickle(server.port(), 1)},
        {"a kept-alive connection without a next request",
         {server.port(), 1, {"127.0.0.1"}, warmUp, std::string(), 1h}},
    };
    for (const auto &c : cases) {
        const auto started = Clock::now();
        const TrickleClients client(c.plan);
        EXPECT_TRUE(client.waitClosed(1, 5s)) << c.name;
        EXPECT_GE(Clock::now() - started, 900ms) << c.name << ": closed before its deadline";
    }
}

TEST(SlowClients, AFullServerMakesRoomByClosingTheSlowestConnection)
{
    ServerProcess server(ServerProcess::Script{u"delta fine\ncompleted\n"_s}, {u"--max-connections"_s, u"50"_s});
    const TrickleClients slow(headerTrickle(server.port(), 50));
    ASSERT_TRUE(slow.waitConnected(10s));

    const StreamResult result = postRewrite(server.port(), kProofread);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.text(), u"fine"_s);
    EXPECT_TRUE(slow.waitClosed(1, 2s));
}

// It was still running 60 s after SIGTERM with 100 trickling connections.
TEST(SlowClients, StopEndsSlowConnectionsAndOpenStreamsWithinFiveSeconds)
{
    ServerProcess server(ServerProcess::Script{u"delta first\nhang\n"_s});
    const TrickleClients slow(headerTrickle(server.port(), 100));
    ASSERT_TRUE(slow.waitConnected(10s));
    const TrickleClients streams(
        {server.port(), 4, loopbackAddresses(4), rawRewriteRequest(kProofread, bearer()), std::string(), 1h});
    ASSERT_TRUE(streams.waitAnswered(4, 10s));

    const auto started = Clock::now();
    EXPECT_EQ(server.stop(), 0);
    EXPECT_LT(Clock::now() - started, 5s);
    EXPECT_TRUE(slow.waitClosed(100, 1s));
    EXPECT_TRUE(streams.waitClosed(4, 1s));
}

} // namespace
} // namespace quillmere::testing
