// Which connection is closed when: each phase's deadline, and whom a full server gives up first.

#include "net/ConnectionRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;
using server::net::ConnectionRegistry;
using server::net::HttpLimits;
using Phase = ConnectionRegistry::Phase;

// Drives ConnectionRegistry with fake connections and explicit time points, checking when
// closeOverdue closes each phase, which connection evictOne gives up, and what stopAll does to
// waiting and answering connections. FakeConnection only records its close and stop calls, so each
// test reads the registry's decisions from those two flags. Each connection is registered with
// add, put into a phase with enter, and credited with bytes through received before the registry
// is asked to act at a chosen moment.
struct FakeConnection final : server::net::TrackedConnection {
    void close() override { closed = true; }
    void stop() override { stopped = true; }
    bool closed = false;
    bool stopped = false;
};

// The body cases expect a 10 s grace, the same as headerTimeout here, plus one second for each
// minBodyBytesPerSecond. For example, 15000 bytes give 10 s + 15 s = 25 s, which is why 24 s is
// still open.
const HttpLimits kLimits = [] {
    HttpLimits limits;
    limits.headerTimeout = 10s;
    limits.idleTimeout = 30s;
    limits.minBodyBytesPerSecond = 1000;
    limits.sendTimeout = 20s;
    limits.lingerTime = 2s;
    return limits;
}();

// This is the clock's epoch; only the offsets added to it matter.
const ConnectionRegistry::Clock::time_point kStart{};

struct Deadline {
    const char *name;
    Phase phase;
    std::size_t bytes;
    bool writing;
    std::chrono::milliseconds stillOpenAt;
    // When closedAt is empty, the case only checks that the connection is still open at
    // stillOpenAt.
    std::optional<std::chrono::milliseconds> closedAt; // none: no deadline
};

TEST(ConnectionRegistry, ClosesEachPhaseAtItsOwnDeadline)
{
    // The header case expects its 5000 received bytes not to push back the 10 s header deadline. A
    // busy connection with no pending write has no deadline, while one with a pending write is
    // closed after sendTimeout.
    const Deadline cases[] = {
        {"headers", Phase::header, 5000, false, 9999ms, 10s},
        {"kept alive", Phase::idle, 0, false, 29s, 30s},
        // The grace, then a second for every 1000 bytes received.
        {"body that has not started", Phase::body, 0, false, 9s, 10s},
        {"body at the minimum rate", Phase::body, 15'000, false, 24s, 25s},
        {"answer the client takes in", Phase::busy, 0, false, 1h, std::nullopt},
        {"answer the client does not take in", Phase::busy, 0, true, 19s, 20s},
        {"refused, reading the rest", Phase::lingering, 0, false, 1s, 2s},
    };
    for (const Deadline &c : cases) {
        // Each case gets a fresh registry, so open() counts only that case's connection.
        ConnectionRegistry registry(kLimits);
        FakeConnection connection;
        const auto entry = registry.add(connection, kStart);
        registry.enter(entry, c.phase, kStart);
        registry.received(entry, c.bytes);
        if (c.writing)
            registry.writeStarted(entry, kStart);

        // The earlier moment is checked first, since a close at the later moment would hide an
        // early close.
        registry.closeOverdue(kStart + c.stillOpenAt);
        EXPECT_FALSE(connection.closed) << c.name;
        if (c.closedAt) {
            registry.closeOverdue(kStart + *c.closedAt);
            EXPECT_TRUE(connection.closed) << c.name;
            // A closed connection must also leave the registry's open count.
            EXPECT_EQ(registry.open(), 0U) << c.name;
        }
    }
}

TEST(ConnectionRegistry, AFinishedWriteEndsTheSendDeadline)
{
    ConnectionRegistry registry(kLimits);
    FakeConnection connection;
    const auto entry = registry.add(connection, kStart);
    registry.enter(entry, Phase::busy, kStart);
    registry.writeStarted(entry, kStart);
    // Finishing the write clears the send deadline, so even an hour later nothing is closed.
    registry.writeFinished(entry);
    registry.closeOverdue(kStart + 1h);
    EXPECT_FALSE(connection.closed);
}

TEST(ConnectionRegistry, AFullServerGivesUpTheLeastUsefulConnectionFirst)
{
    ConnectionRegistry registry(kLimits);
    std::deque<FakeConnection> connections;
    // A deque keeps references to its earlier elements valid through emplace_back, so the
    // references returned here stay usable.
    const auto open = [&](Phase phase, std::chrono::seconds since, std::size_t bytes) -> FakeConnection & {
        FakeConnection &connection = connections.emplace_back();
        const auto entry = registry.add(connection, kStart + since);
        registry.enter(entry, phase, kStart + since);
        registry.received(entry, bytes);
        return connection;
    };
    FakeConnection &answering = open(Phase::busy, 0s, 0);
    FakeConnection &fastReader = open(Phase::body, 0s, 50'000);
    FakeConnection &slowReader = open(Phase::header, 0s, 100);
    FakeConnection &newerIdle = open(Phase::idle, 3s, 0);
    // olderIdle is registered after newerIdle but with an earlier time, so the eviction order
    // follows the time given to add and enter, not the order of registration.
    FakeConnection &olderIdle = open(Phase::idle, 1s, 0);
    FakeConnection &lingering = open(Phase::lingering, 4s, 0);
    const auto now = kStart + 5s;

    const auto closedCount = [&connections] {
        return std::count_if(connections.begin(), connections.end(), [](const auto &c) { return c.closed; });
    };
    long evicted = 0;
    // The expected order is lingering, then idle from oldest to newest, then the header-phase
    // reader with 100 bytes, then the body reader with 50000 bytes. Each step must close exactly
    // one more connection.
    for (const FakeConnection *expected : {&lingering, &olderIdle, &newerIdle, &slowReader, &fastReader}) {
        ASSERT_TRUE(registry.evictOne(now));
        ++evicted;
        EXPECT_TRUE(expected->closed) << "eviction " << evicted << " closed another connection";
        EXPECT_EQ(closedCount(), evicted);
    }
    // Every connection left is answering a request: no room.
    EXPECT_FALSE(registry.evictOne(now));
    EXPECT_FALSE(answering.closed);
    EXPECT_EQ(registry.open(), 1U);
}

TEST(ConnectionRegistry, StoppingClosesTheWaitingAndAsksTheAnsweringToFinish)
{
    ConnectionRegistry registry(kLimits);
    FakeConnection waiting;
    FakeConnection answering;
    registry.enter(registry.add(waiting, kStart), Phase::idle, kStart);
    registry.enter(registry.add(answering, kStart), Phase::busy, kStart);

    // With false, waiting connections are closed while busy ones only get stop(). A second call
    // with true then closes the busy one as well.
    registry.stopAll(false);
    EXPECT_TRUE(waiting.closed);
    EXPECT_FALSE(answering.closed);
    EXPECT_TRUE(answering.stopped);

    registry.stopAll(true);
    EXPECT_TRUE(answering.closed);
}

} // namespace
} // namespace quillmere::testing
