/*
 * Queues output between a streaming producer and a connection's writer. send appends to m_queued
 * and wakes a waiting writer; takeOutput swaps the whole queue out for one write and wakes a
 * producer waiting in drain; end marks the stream over and wakes both sides. A queue larger than
 * the backlog limit ends the stream as overflowed.
 */
#include "EventStream.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <algorithm>

namespace quillmere::server::net {

namespace {
// A producer that is this far ahead of the writer waits.
constexpr std::size_t kBacklogToDrain = 256 * 1024;
} // namespace

// The limit is raised to at least kBacklogToDrain, so the overflow limit is never below the size
// at which backlogged() asks the producer to drain.
EventStream::EventStream(const asio::any_io_executor &executor, std::size_t maxBacklog)
    : m_executor(executor), m_maxBacklog(std::max(maxBacklog, kBacklogToDrain)), m_output(executor), m_drained(executor)
{
}

bool EventStream::send(std::string_view bytes)
{
    if (m_ended)
        return false;
    m_queued.append(bytes);
    // For example, with a 256 KiB limit, a send that takes the queue to 256 KiB plus one byte
    // drops the queue, ends the stream and returns false.
    if (m_queued.size() > m_maxBacklog) {
        m_overflowed = true;
        end(false);
        return false;
    }
    // One wake-up per batch, not per piece.
    if (m_writerWaiting) {
        m_writerWaiting = false;
        m_output.set();
    }
    return true;
}

bool EventStream::backlogged() const
{
    return m_queued.size() >= kBacklogToDrain;
}

asio::awaitable<bool> EventStream::drain()
{
    while (!m_ended && backlogged()) {
        m_producerWaiting = true;
        // Reset before each wait so that an earlier set does not count; the loop checks m_ended
        // and the backlog again after every wake-up.
        m_drained.reset();
        const bool drained = co_await m_drained.wait();
        if (!drained)
            co_return false;
    }
    co_return !m_ended;
}

asio::awaitable<bool> EventStream::pause(std::chrono::milliseconds duration)
{
    asio::steady_timer timer(m_executor, duration);
    const auto [error] = co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
    co_return !error && !m_ended;
}

const std::string &EventStream::takeOutput()
{
    // m_writing still holds the previous batch, which the writer is done with by the time it asks
    // for the next one; swapping keeps the capacity of both buffers.
    m_writing.clear();
    m_writing.swap(m_queued);
    if (m_producerWaiting) {
        m_producerWaiting = false;
        m_drained.set();
    }
    return m_writing;
}

asio::awaitable<void> EventStream::waitForOutput()
{
    if (hasOutput())
        co_return;
    m_writerWaiting = true;
    m_output.reset();
    co_await m_output.wait();
}

void EventStream::producerFinished()
{
    m_writerWaiting = false;
    m_output.set();
}

void EventStream::end(bool keepQueued)
{
    m_ended = true;
    if (!keepQueued)
        m_queued.clear();
    m_writerWaiting = false;
    m_output.set();
    m_producerWaiting = false;
    m_drained.set();
}

} // namespace quillmere::server::net
