/*
 * set() raises the flag and cancels the timer the waiter sleeps on. wait() takes a cancelled timer
 * as the end only when the flag is up or the coroutine itself was cancelled.
 */
#include "AsyncEvent.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace quillmere::server::net {

void AsyncEvent::set()
{
    m_set = true;
    m_timer.cancel();
}

asio::awaitable<bool> AsyncEvent::wait(std::optional<TimePoint> deadline)
{
    while (!m_set) {
        m_timer.expires_at(deadline.value_or(TimePoint::max()));
        const auto [error] = co_await m_timer.async_wait(asio::as_tuple(asio::use_awaitable));
        if (m_set)
            co_return true;
        if (!error)
            co_return false; // the deadline
        const asio::cancellation_state state = co_await asio::this_coro::cancellation_state;
        // Otherwise the timer was cancelled without the flag staying set, as when set() and then
        // reset() run before the waiter resumes, so it waits again.
        if (state.cancelled() != asio::cancellation_type::none)
            co_return false;
    }
    co_return true;
}

} // namespace quillmere::server::net
