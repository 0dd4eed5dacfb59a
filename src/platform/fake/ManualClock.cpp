/*
 * Runs scheduled callbacks only when a test advances time, in due order, with ties broken by
 * scheduling order.
 */
#include "ManualClock.h"

namespace quillmere::platform {

ManualClock::ManualClock(QDateTime start) : m_now(std::move(start))
{
}

void ManualClock::advance(std::chrono::milliseconds step)
{
    const QDateTime target = m_now.addMSecs(step.count());
    while (!m_tasks.empty() && m_tasks.begin()->first.first <= target) {
        // Extracting before the call keeps the loop intact if the task schedules or cancels
        // others; a newly scheduled task due by the target runs in this same advance.
        auto node = m_tasks.extract(m_tasks.begin());
        // From 12:00, advance(200ms) with tasks at +100 and +300 runs the first with now() at
        // 12:00:00.100 and ends at 12:00:00.200.
        m_now = std::max(m_now, node.key().first);
        node.mapped()();
    }
    m_now = target;
}

std::function<void()> ManualClock::schedule(std::chrono::milliseconds delay, QObject * /*context*/,
                                            std::function<void()> fire)
{
    // Negative delays are clamped to zero and the context is ignored; cancelling a task that
    // already ran erases nothing.
    const Key key{m_now.addMSecs(std::max<qint64>(0, delay.count())), m_sequence++};
    m_tasks.emplace(key, std::move(fire));
    return [this, key] { m_tasks.erase(key); };
}

} // namespace quillmere::platform
