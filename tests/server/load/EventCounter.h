#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace quillmere::testing {

// Counts something that happens on another thread, and lets a test wait (bounded) until it happened often enough.
class EventCounter {
public:
    void add()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_count;
        }
        m_changed.notify_all();
    }
    bool waitFor(int count, std::chrono::milliseconds timeout) const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_count >= count; });
    }
    [[nodiscard]] int value() const
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    int m_count = 0;
};

} // namespace quillmere::testing
