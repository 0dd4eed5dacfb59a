#pragma once

#include "auth/Clock.h"

#include <atomic>
#include <chrono>

namespace quillmere::testing {

using namespace quillmere::server;
using namespace quillmere::server::auth;

// Time that moves only when a test says so; safe to read from the server's threads.
class ManualClock final : public Clock {
public:
    // Half-way through a second, so that nothing passes by rounding to whole seconds.
    static constexpr std::int64_t startMs = 1'700'000'000'500;

    [[nodiscard]] TimePoint now() const override { return TimePoint(std::chrono::milliseconds(m_ms.load())); }
    void advance(std::chrono::milliseconds by) { m_ms += by.count(); }

private:
    std::atomic<std::int64_t> m_ms{startMs};
};

} // namespace quillmere::testing
