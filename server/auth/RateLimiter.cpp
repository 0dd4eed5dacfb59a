#include "RateLimiter.h"

namespace quillmere::server::auth {

RateLimiter::RateLimiter(RateLimit limit, const Clock &clock) : m_limit(limit), m_clock(clock)
{
}

bool RateLimiter::tryAcquire(const std::string &key)
{
    const std::lock_guard lock(m_mutex);
    const TimePoint now = m_clock.now();
    forgetIdleKeys(now);
    std::deque<TimePoint> &times = m_requests[key];
    while (!times.empty() && times.front() <= now - m_limit.window)
        times.pop_front();
    const bool paced = m_limit.pace.count() > 0 && !times.empty() && now - times.back() >= m_limit.pace;
    if (static_cast<int>(times.size()) >= m_limit.maxRequests && !paced)
        return false;
    times.push_back(now);
    return true;
}

void RateLimiter::forgetIdleKeys(TimePoint now)
{
    // Once a window, drop keys with nothing left in it, so that many addresses cannot grow the map forever.
    if (now - m_lastSweep < m_limit.window)
        return;
    m_lastSweep = now;
    std::erase_if(m_requests, [&](const auto &entry) {
        return entry.second.empty() || entry.second.back() <= now - m_limit.window;
    });
}

} // namespace quillmere::server::auth
