#pragma once

#include "Asio.h"

#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

namespace quillmere::server::net {

// A few threads for work that would hold up the network thread: sign-in (SQLite, hashing), proofreading,
// parsing large bodies.
class WorkerPool {
public:
    explicit WorkerPool(int threads) : m_pool(static_cast<std::size_t>(threads)) {}
    ~WorkerPool() { m_pool.join(); }
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Runs `work` on a worker and resumes the caller on its own executor with the result (or the exception).
    // The work is short and cannot be interrupted, so a cancelled caller still waits for it: what it refers
    // to in the caller's frame stays valid.
    template <typename Work> asio::awaitable<std::invoke_result_t<Work>> run(Work work)
    {
        using Result = std::invoke_result_t<Work>;
        // A void result travels as std::monostate, so that both kinds take the same road back.
        const auto call = [&work] {
            if constexpr (std::is_void_v<Result>) {
                work();
                return std::monostate{};
            } else {
                return work();
            }
        };
        std::optional<std::invoke_result_t<decltype(call)>> result;
        std::exception_ptr failure;
        co_await asio::async_initiate<decltype(asio::use_awaitable), void()>(
            [this, &call, &result, &failure](auto handler) {
                asio::post(m_pool, [&call, &result, &failure, handler = std::move(handler)]() mutable {
                    try {
                        result.emplace(call());
                    } catch (...) {
                        failure = std::current_exception();
                    }
                    asio::post(std::move(handler));
                });
            },
            asio::use_awaitable);
        if (failure)
            std::rethrow_exception(failure);
        if constexpr (!std::is_void_v<Result>)
            co_return std::move(*result);
    }

private:
    asio::thread_pool m_pool;
};

} // namespace quillmere::server::net
