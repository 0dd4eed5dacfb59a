#pragma once

#include <chrono>
#include <string_view>

namespace quillmere::server {

// Where an engine writes its answer. Both calls return false once the client has gone or the
// server is stopping; the engine then stops producing and returns StreamEnd::interrupted.
class EventSink {
public:
    virtual ~EventSink() = default;
    // Bytes already framed as events (see SseEvents.h) or raw lines; never empty.
    virtual bool send(std::string_view bytes) = 0;
    virtual bool pause(std::chrono::milliseconds duration) = 0;
};

enum class StreamEnd {
    finished,       // the engine wrote its last event
    interrupted,    // the sink refused more output
    dropConnection, // close the connection without ending the stream (fault injection)
};

} // namespace quillmere::server
