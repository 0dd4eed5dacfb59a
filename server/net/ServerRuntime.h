#pragma once

#include "CurlMulti.h"
#include "WorkerPool.h"

#include <boost/asio/io_context.hpp>

#include <cstddef>

namespace quillmere::server::net {

// The network thread's event loop with the workers and the upstream client every part of the server shares. The
// loop runs on the thread that calls io().run().
class ServerRuntime {
public:
    explicit ServerRuntime(int workerThreads);

    [[nodiscard]] asio::io_context &io() { return m_io; }
    [[nodiscard]] asio::any_io_executor executor() { return m_io.get_executor(); }
    [[nodiscard]] WorkerPool &workers() { return m_workers; }
    [[nodiscard]] CurlMulti &curl() { return m_curl; }

private:
    // Destroyed last: the loop's pending work is dropped after what it refers to is gone.
    asio::io_context m_io{1};
    WorkerPool m_workers;
    CurlMulti m_curl;
};

// Raises the soft limit of open files to the hard one, for thousands of connections; returns the limit now in
// force.
std::size_t raiseOpenFileLimit();

} // namespace quillmere::server::net
