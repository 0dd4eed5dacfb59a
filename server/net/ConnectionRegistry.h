#pragma once

#include "HttpLimits.h"

#include <chrono>
#include <cstddef>
#include <list>
#include <optional>

namespace quillmere::server::net {

// A connection as the registry sees it.
class TrackedConnection {
public:
    virtual ~TrackedConnection() = default;
    // Close the socket now: past a deadline, evicted, or the server stops.
    virtual void close() = 0;
    // The server stops while a request is being answered: end it soon.
    virtual void stop() = 0;
};

// Every open connection with what it is doing, so that one periodic sweep can close those past their deadlines
// (no timer per connection) and a full server can make room by closing the least useful one.
class ConnectionRegistry {
public:
    using Clock = std::chrono::steady_clock;

    enum class Phase {
        idle,      // kept alive, waiting for a request
        header,    // reading a request line and headers
        body,      // reading a body
        busy,      // answering: deadlines only for writes
        lingering, // refused with the body unread: reading and dropping the rest a little longer
    };

    class Entry {
    public:
        explicit Entry(TrackedConnection &connection, Clock::time_point now) : m_connection(connection), m_since(now) {}

    private:
        friend class ConnectionRegistry;
        TrackedConnection &m_connection;
        Phase m_phase = Phase::header;
        Clock::time_point m_since;
        std::size_t m_bytes = 0; // read in this phase
        std::optional<Clock::time_point> m_writingSince;
        bool m_closing = false;
    };
    using Handle = std::list<Entry>::iterator;

    explicit ConnectionRegistry(const HttpLimits &limits) : m_limits(limits) {}

    Handle add(TrackedConnection &connection, Clock::time_point now);
    void remove(Handle entry);
    void enter(Handle entry, Phase phase, Clock::time_point now);
    void received(Handle entry, std::size_t bytes) { entry->m_bytes += bytes; }
    void writeStarted(Handle entry, Clock::time_point now) { entry->m_writingSince = now; }
    void writeFinished(Handle entry) { entry->m_writingSince.reset(); }

    // Connections not yet told to close.
    [[nodiscard]] std::size_t open() const { return m_entries.size() - m_closing; }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }

    // Makes room for one more: closes a lingering one, else the oldest idle one, else the reading one that
    // sends the slowest. False when every connection is answering a request.
    bool evictOne(Clock::time_point now);
    // Closes every connection past its deadline.
    void closeOverdue(Clock::time_point now);
    // Shutdown: closes the connections that are not answering a request and asks the others to finish; with
    // `force` closes them all.
    void stopAll(bool force);

private:
    [[nodiscard]] std::optional<Clock::time_point> deadline(const Entry &entry) const;
    void close(Entry &entry);

    const HttpLimits &m_limits;
    std::list<Entry> m_entries;
    std::size_t m_closing = 0;
};

} // namespace quillmere::server::net
