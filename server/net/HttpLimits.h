#pragma once

#include <chrono>
#include <cstddef>

namespace quillmere::server::net {

// What one client may cost the server; every limit is checked before the bytes it limits are kept.
struct HttpLimits {
    std::size_t maxHeaderBytes = 16 * 1024; // the request line and the headers together
    // From a request's first byte to the end of its headers; also the grace a body gets before its rate counts.
    std::chrono::seconds headerTimeout{10};
    std::chrono::seconds idleTimeout{30}; // a kept-alive connection waiting for its next request
    std::size_t minBodyBytesPerSecond = 4096;
    std::chrono::seconds sendTimeout{30}; // one write the client does not take in
    int maxConnections = 10'000;
    int maxOpenRequestsPerClient = 16;                   // per client address, and per signed-in account
    std::size_t maxStreamBacklogBytes = 4 * 1024 * 1024; // an answer stream the client lets pile up beyond this ends
    std::chrono::milliseconds shutdownGrace{3000};
    // After a refusal with the body unread: how long and how much of the rest is read and thrown away, so that
    // the client sees the answer instead of a reset.
    std::chrono::seconds lingerTime{2};
    std::size_t lingerBytes = 4 * 1024 * 1024;
};

} // namespace quillmere::server::net
