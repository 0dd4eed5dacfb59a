#pragma once

// The one place that says which event library the server is built on.
//
// GCC 12 miscompiles a co_await inside the condition of an if or while (the program dies with an illegal
// instruction when the coroutine resumes): await into a local first.

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

namespace quillmere::server {

namespace asio = boost::asio;

} // namespace quillmere::server
