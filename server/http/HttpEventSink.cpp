/*
 * Writes engine output to an httplib data sink and remembers a failed write, so later sends and
 * pauses stop at once; a triggered shutdown also stops sends.
 */
#include "HttpEventSink.h"

#include "ShutdownCoordinator.h"

#include <httplib.h>

namespace quillmere::server {

HttpEventSink::HttpEventSink(httplib::DataSink &sink, ShutdownCoordinator &shutdown)
    : m_sink(sink), m_shutdown(shutdown)
{
}

bool HttpEventSink::send(std::string_view bytes)
{
    // Empty chunks are refused, as are writes after shutdown or after a failed write; false tells
    // the caller to stop producing.
    if (m_clientGone || bytes.empty() || m_shutdown.triggered())
        return false;
    m_clientGone = !m_sink.write(bytes.data(), bytes.size());
    return !m_clientGone;
}

bool HttpEventSink::pause(std::chrono::milliseconds duration)
{
    return !m_clientGone && m_shutdown.sleepFor(duration);
}

} // namespace quillmere::server
