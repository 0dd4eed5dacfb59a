#pragma once

#include <chrono>
#include <cstdint>

namespace quillmere::server::auth {

using TimePoint = std::chrono::system_clock::time_point;

// Wall time for expiry decisions, injectable so that tests can move it.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] TimePoint now() const override;
};

[[nodiscard]] std::int64_t toMillis(TimePoint time);
[[nodiscard]] std::int64_t toSeconds(TimePoint time);

} // namespace quillmere::server::auth
