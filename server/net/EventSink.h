#pragma once

#include "Asio.h"

#include <chrono>
#include <functional>
#include <string_view>

namespace quillmere::server::net {

// Where a producer writes a streamed answer. Bytes queue up and go out together with everything else that is
// ready, in one write. Every call returns false once the stream has ended: the client went away or did not
// keep up, or the server is stopping; the producer then returns StreamEnd::interrupted. The producer runs
// on the network thread: it must never block it.
class EventSink {
public:
    virtual ~EventSink() = default;
    // Bytes already framed as events (or raw lines); never empty.
    virtual bool send(std::string_view bytes) = 0;
    // True while so much waits to go out that the producer should drain() before sending more.
    [[nodiscard]] virtual bool backlogged() const = 0;
    virtual asio::awaitable<bool> drain() = 0;
    // Lets what is queued go out and waits.
    virtual asio::awaitable<bool> pause(std::chrono::milliseconds duration) = 0;
};

enum class StreamEnd {
    finished,       // the producer wrote its last event
    interrupted,    // the sink refused more output, or the producer was cancelled
    dropConnection, // close the connection without ending the stream (fault injection)
};

using StreamProducer = std::function<asio::awaitable<StreamEnd>(EventSink &)>;

} // namespace quillmere::server::net
