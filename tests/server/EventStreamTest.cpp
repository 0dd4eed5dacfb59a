// The queue between an answer's producer and its connection: what is ready together goes out in one write, a
// producer ahead of a slow client waits, and one that runs past the backlog ends the stream.

#include "net/EventStream.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;
using server::net::EventStream;
namespace asio = boost::asio;

// Runs EventStream on a single io_context with coroutines, checking how sends are batched into
// output, how drain holds a producer back while the backlog is high, and how overflow and end
// finish the stream. writeAll plays the connection: it takes everything queued in one takeOutput
// call, loops while output remains, and waits on waitForOutput only when the queue is empty and
// the producer has not finished. kSmallestBacklog, 256 KiB, is the backlog limit given to the
// constructor.
constexpr std::size_t kSmallestBacklog = 256 * 1024;

// Writes the way a connection does: everything queued at once, until the producer is done.
asio::awaitable<void> writeAll(EventStream &events, const bool &producerDone, std::vector<std::string> &writes)
{
    for (;;) {
        if (events.hasOutput()) {
            writes.push_back(events.takeOutput());
            continue;
        }
        // producerDone is checked only after hasOutput, so output queued before the producer
        // finished is still written.
        if (producerDone)
            co_return;
        co_await events.waitForOutput();
    }
}

TEST(EventStream, PiecesReadyTogetherGoOutInOneWrite)
{
    asio::io_context loop;
    EventStream events(loop.get_executor(), kSmallestBacklog);
    std::vector<std::string> writes;
    bool producerDone = false;
    asio::co_spawn(loop, writeAll(events, producerDone, writes), asio::detached);
    // The three sends run without suspending, so the writer first wakes to find "abc" queued
    // together. pause then yields long enough for that write before "d" is sent.
    asio::co_spawn(
        loop,
        [&]() -> asio::awaitable<void> {
            for (const char *piece : {"a", "b", "c"})
                EXPECT_TRUE(events.send(piece));
            EXPECT_TRUE(co_await events.pause(1ms));
            EXPECT_TRUE(events.send("d"));
            // The flag is set before producerFinished so that the writer, once woken, sees it
            // after taking "d" and returns.
            producerDone = true;
            events.producerFinished();
        },
        asio::detached);
    // run_for bounds the test at five seconds if the writer never returns.
    loop.run_for(5s);

    EXPECT_EQ(writes, (std::vector<std::string>{"abc", "d"}));
}

TEST(EventStream, AProducerAheadOfItsClientWaitsUntilTheWriterCatchesUp)
{
    asio::io_context loop;
    // Twice the smallest limit is given, so one 256 KiB send is accepted yet already reports
    // backlogged().
    EventStream events(loop.get_executor(), 2 * kSmallestBacklog);
    ASSERT_TRUE(events.send(std::string(kSmallestBacklog, 'x')));
    ASSERT_TRUE(events.backlogged());
    std::optional<bool> drained;
    asio::co_spawn(
        loop, [&]() -> asio::awaitable<void> { drained = co_await events.drain(); }, asio::detached);

    // poll runs only ready handlers, so drain is still suspended while the output sits in the
    // queue.
    loop.poll();
    EXPECT_FALSE(drained) << "went on while the client was behind";
    EXPECT_EQ(events.takeOutput().size(), kSmallestBacklog);
    // Taking the output empties the backlog, and the next poll lets drain finish with true.
    loop.poll();
    EXPECT_EQ(drained, true);
}

TEST(EventStream, EndsWhenTheBacklogOverflowsOrTheClientLeaves)
{
    const struct {
        const char *name;
        std::function<void(EventStream &)> end;
        bool overflowed;
        bool keepsQueued;
    } cases[] = {
        {"a client that takes nothing in",
         [](EventStream &events) { events.send(std::string(kSmallestBacklog + 1, 'x')); }, true, false},
        {"a client that went away", [](EventStream &events) { events.end(false); }, false, false},
        {"a server that stops", [](EventStream &events) { events.end(true); }, false, true},
    };
    for (const auto &c : cases) {
        asio::io_context loop;
        EventStream events(loop.get_executor(), kSmallestBacklog);
        ASSERT_TRUE(events.send("queued"));
        c.end(events);
        EXPECT_TRUE(events.ended()) << c.name;
        EXPECT_EQ(events.overflowed(), c.overflowed) << c.name;
        EXPECT_EQ(events.hasOutput(), c.keepsQueued) << c.name;
        EXPECT_FALSE(events.send("more")) << c.name;
        // A producer that waits for room is let go at once.
        std::optional<bool> drained;
        asio::co_spawn(
            loop, [&]() -> asio::awaitable<void> { drained = co_await events.drain(); }, asio::detached);
        // On an ended stream, drain resolves to false without waiting for the queue.
        loop.poll();
        EXPECT_EQ(drained, false) << c.name;
    }
}

} // namespace
} // namespace quillmere::testing
