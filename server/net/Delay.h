#pragma once

#include "Asio.h"

#include <chrono>

namespace quillmere::server::net {

// Waits on the calling coroutine's executor; a cancelled wait throws like any cancelled operation.
asio::awaitable<void> delay(std::chrono::steady_clock::duration duration);

} // namespace quillmere::server::net
