/*
 * Keeps every connection in a list whose iterators serve as stable handles. Each entry holds its
 * phase, when it entered that phase, the bytes read in it and any pending write. deadline() turns
 * that state into a closing time for closeOverdue(), while evictOne() and stopAll() choose whom to
 * close. close() only marks the entry and tells the connection; the entry stays until remove(),
 * and m_closing keeps open() equal to the entries not yet closing.
 */
#include "ConnectionRegistry.h"

#include <algorithm>

namespace quillmere::server::net {

ConnectionRegistry::Handle ConnectionRegistry::add(TrackedConnection &connection, Clock::time_point now)
{
    return m_entries.emplace(m_entries.end(), connection, now);
}

void ConnectionRegistry::remove(Handle entry)
{
    // Keeps m_closing counting only entries still in the list.
    if (entry->m_closing)
        --m_closing;
    m_entries.erase(entry);
}

void ConnectionRegistry::enter(Handle entry, Phase phase, Clock::time_point now)
{
    entry->m_phase = phase;
    entry->m_since = now;
    // Each phase counts its own bytes and time from its start.
    entry->m_bytes = 0;
}

std::optional<ConnectionRegistry::Clock::time_point> ConnectionRegistry::deadline(const Entry &entry) const
{
    switch (entry.m_phase) {
    case Phase::idle:
        return entry.m_since + m_limits.idleTimeout;
    case Phase::header:
        return entry.m_since + m_limits.headerTimeout;
    case Phase::body: {
        // The grace, then as long as the bytes so far would take at the slowest rate we accept.
        const auto earned = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
            static_cast<double>(entry.m_bytes) /
            static_cast<double>(std::max<std::size_t>(1, m_limits.minBodyBytesPerSecond))));
        // At 1000 bytes per second, 5000 bytes read earn 5 s beyond the header timeout; the max
        // with 1 keeps a zero rate from dividing by zero.
        return entry.m_since + m_limits.headerTimeout + earned;
    }
    case Phase::busy:
        if (entry.m_writingSince)
            return *entry.m_writingSince + m_limits.sendTimeout;
        // A busy connection with no write pending has no deadline.
        return std::nullopt;
    case Phase::lingering:
        return entry.m_since + m_limits.lingerTime;
    }
    return std::nullopt;
}

void ConnectionRegistry::close(Entry &entry)
{
    // Repeated closes do nothing, so closeOverdue, evictOne and stopAll may all reach the same
    // entry.
    if (entry.m_closing)
        return;
    entry.m_closing = true;
    ++m_closing;
    entry.m_connection.close();
}

void ConnectionRegistry::closeOverdue(Clock::time_point now)
{
    for (Entry &entry : m_entries) {
        const std::optional<Clock::time_point> due = deadline(entry);
        if (due && *due <= now)
            close(entry);
    }
}

bool ConnectionRegistry::evictOne(Clock::time_point now)
{
    // Lower ranks go first; within a rank the oldest (idle) or the slowest (reading).
    const auto rank = [](Phase phase) {
        switch (phase) {
        case Phase::lingering:
            return 0;
        case Phase::idle:
            return 1;
        case Phase::header:
        case Phase::body:
            return 2;
        case Phase::busy:
            break;
        }
        return 3;
    };
    const auto rate = [now](const Entry &entry) {
        // Elapsed time has a floor of 1 ms, so a phase that has just begun does not divide by
        // zero.
        const double seconds = std::max(0.001, std::chrono::duration<double>(now - entry.m_since).count());
        return static_cast<double>(entry.m_bytes) / seconds;
    };
    Entry *victim = nullptr;
    for (Entry &entry : m_entries) {
        if (entry.m_closing || rank(entry.m_phase) == 3)
            continue;
        if (victim == nullptr || rank(entry.m_phase) < rank(victim->m_phase)) {
            victim = &entry;
            continue;
        }
        if (rank(entry.m_phase) != rank(victim->m_phase))
            continue;
        // Header and body share a rank and compare by rate: 2000 bytes in 4 s (500 B/s) goes
        // before 3000 bytes in 2 s (1500 B/s). Other ranks pick the earliest m_since.
        const bool better = rank(entry.m_phase) == 2 ? rate(entry) < rate(*victim) : entry.m_since < victim->m_since;
        if (better)
            victim = &entry;
    }
    if (victim == nullptr)
        return false;
    close(*victim);
    return true;
}

void ConnectionRegistry::stopAll(bool force)
{
    for (Entry &entry : m_entries) {
        // Busy connections are told to stop() rather than closed, unless force is set.
        if (force || entry.m_phase != Phase::busy)
            close(entry);
        else
            entry.m_connection.stop();
    }
}

} // namespace quillmere::server::net
