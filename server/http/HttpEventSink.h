#pragma once

#include "rewrite/EventSink.h"

namespace httplib {
class DataSink;
}

namespace quillmere::server {

class ShutdownCoordinator;

// An engine's output written straight to the client's connection, one chunk per call.
class HttpEventSink : public EventSink {
public:
    HttpEventSink(httplib::DataSink &sink, ShutdownCoordinator &shutdown);

    bool send(std::string_view bytes) override;
    bool pause(std::chrono::milliseconds duration) override;

    // The client went away (a write failed).
    [[nodiscard]] bool clientGone() const { return m_clientGone; }

private:
    httplib::DataSink &m_sink;
    ShutdownCoordinator &m_shutdown;
    bool m_clientGone = false;
};

} // namespace quillmere::server
