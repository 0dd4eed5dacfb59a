/*
 * Keeps a shutdown flag and an open-stream count under m_mutex, with one condition variable that
 * wakes every sleeper, flag waiter and stream waiter; callbacks live in a list under a second
 * mutex. trigger() sets the flag once, wakes the waiters, then runs the callbacks, and StreamToken
 * destructors lower the count.
 */
#include "ShutdownCoordinator.h"

namespace quillmere::server {

void ShutdownCoordinator::trigger()
{
    {
        std::lock_guard lock(m_mutex);
        // A second trigger returns here, so the callbacks run from the first call only.
        if (m_triggered)
            return;
        m_triggered = true;
    }
    m_changed.notify_all();
    // Under the callbacks' lock: a subscription cannot end (and free what its callback uses) meanwhile.
    std::lock_guard lock(m_callbackMutex);
    for (const auto &callback : m_callbacks)
        callback();
}

bool ShutdownCoordinator::triggered() const
{
    std::lock_guard lock(m_mutex);
    return m_triggered;
}

bool ShutdownCoordinator::sleepFor(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, duration, [this] { return m_triggered; });
}

void ShutdownCoordinator::waitForTrigger()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_triggered; });
}

ShutdownCoordinator::Subscription ShutdownCoordinator::subscribe(std::function<void()> onTrigger)
{
    std::lock_guard lock(m_callbackMutex);
    const auto entry = m_callbacks.insert(m_callbacks.end(), onTrigger);
    // The entry is inserted before the check and under the callbacks' lock, so a trigger that sets
    // the flag after this check still finds it. trigger() drops m_mutex before taking this lock,
    // so taking m_mutex inside triggered() here cannot deadlock.
    if (triggered())
        onTrigger();
    return {*this, entry};
}

ShutdownCoordinator::Subscription::~Subscription()
{
    std::lock_guard lock(m_owner->m_callbackMutex);
    m_owner->m_callbacks.erase(m_entry);
}

ShutdownCoordinator::StreamToken ShutdownCoordinator::openStream()
{
    std::lock_guard lock(m_mutex);
    ++m_openStreams;
    return StreamToken(*this);
}

ShutdownCoordinator::StreamToken::~StreamToken()
{
    // A moved-from token owns no stream and leaves the count alone.
    if (!m_owner)
        return;
    {
        std::lock_guard lock(m_owner->m_mutex);
        --m_owner->m_openStreams;
    }
    m_owner->m_changed.notify_all();
}

bool ShutdownCoordinator::waitForStreamsToEnd(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_openStreams == 0; });
}

} // namespace quillmere::server
