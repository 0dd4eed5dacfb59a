#pragma once

#include "Asio.h"

#include <boost/asio/steady_timer.hpp>

#include <optional>

namespace quillmere::server::net {

// A flag that one coroutine at a time can wait for on the executor it belongs to: set() wakes the waiter and
// the flag stays set until reset(). Not thread-safe: set it from the same executor.
class AsyncEvent {
public:
    using TimePoint = asio::steady_timer::time_point;

    explicit AsyncEvent(const asio::any_io_executor &executor) : m_timer(executor) {}

    void set();
    void reset() { m_set = false; }
    [[nodiscard]] bool isSet() const { return m_set; }

    // True once the flag is set; false when `deadline` passed first or the waiting coroutine was cancelled.
    asio::awaitable<bool> wait(std::optional<TimePoint> deadline = std::nullopt);

private:
    asio::steady_timer m_timer;
    bool m_set = false;
};

} // namespace quillmere::server::net
