#pragma once

#include "AsyncEvent.h"
#include "EventSink.h"

#include <string>

namespace quillmere::server::net {

// The queue between an answer's producer and the connection that writes it. The producer's pieces pile up
// while a write is under way and go out together in the next one.
class EventStream final : public EventSink {
public:
    EventStream(const asio::any_io_executor &executor, std::size_t maxBacklog);

    bool send(std::string_view bytes) override;
    [[nodiscard]] bool backlogged() const override;
    asio::awaitable<bool> drain() override;
    asio::awaitable<bool> pause(std::chrono::milliseconds duration) override;

    // The writer's side.
    [[nodiscard]] bool hasOutput() const { return !m_queued.empty(); }
    // Everything queued so far; valid until the next call.
    const std::string &takeOutput();
    // Waits until there is output, the producer finished or the stream ended (once).
    asio::awaitable<void> waitForOutput();
    void producerFinished();
    // No more output is taken: the client went away (what is queued is dropped) or the server stops (what is
    // queued still goes out).
    void end(bool keepQueued);
    [[nodiscard]] bool ended() const { return m_ended; }
    // The client let more than the backlog pile up.
    [[nodiscard]] bool overflowed() const { return m_overflowed; }

private:
    asio::any_io_executor m_executor;
    std::size_t m_maxBacklog;
    std::string m_queued;
    std::string m_writing;
    AsyncEvent m_output;
    AsyncEvent m_drained;
    bool m_writerWaiting = false;
    bool m_producerWaiting = false;
    bool m_ended = false;
    bool m_overflowed = false;
};

} // namespace quillmere::server::net
