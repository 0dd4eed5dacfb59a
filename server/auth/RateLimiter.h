#pragma once

#include "AuthSettings.h"
#include "Clock.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quillmere::server::auth {

// A sliding window per key: at most maxRequests within any window, then one per pace when there is one. Kept in
// memory; a restart forgets it.
class RateLimiter {
public:
    RateLimiter(RateLimit limit, const Clock &clock);

    // Counts one request for key and tells whether it is within the limit; a refused one is not counted.
    [[nodiscard]] bool tryAcquire(const std::string &key);

private:
    void forgetIdleKeys(TimePoint now);

    RateLimit m_limit;
    const Clock &m_clock;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::deque<TimePoint>> m_requests;
    TimePoint m_lastSweep;
};

} // namespace quillmere::server::auth
