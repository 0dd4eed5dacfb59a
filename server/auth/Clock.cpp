/*
 * SystemClock reads the system wall clock, and the helpers truncate a time point to whole
 * milliseconds or seconds since the epoch.
 */
#include "Clock.h"

namespace quillmere::server::auth {

TimePoint SystemClock::now() const
{
    return std::chrono::system_clock::now();
}

std::int64_t toMillis(TimePoint time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::int64_t toSeconds(TimePoint time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

} // namespace quillmere::server::auth
