/*
 * Suspends the calling coroutine for the given duration with a steady timer on that coroutine's
 * own executor.
 */
#include "Delay.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace quillmere::server::net {

asio::awaitable<void> delay(std::chrono::steady_clock::duration duration)
{
    asio::steady_timer timer(co_await asio::this_coro::executor, duration);
    co_await timer.async_wait(asio::use_awaitable);
}

} // namespace quillmere::server::net
