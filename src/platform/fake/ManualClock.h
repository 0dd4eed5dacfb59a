#pragma once

#include "platform/Clock.h"

#include <map>
#include <optional>

namespace quillmere::platform {

// A clock that only moves when told to: tests advance it and the due tasks run in order.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));

    [[nodiscard]] QDateTime now() const override { return m_now; }

    // Moves time forward by `step`, running every task that falls due, earliest first.
    void advance(std::chrono::milliseconds step);
    [[nodiscard]] std::size_t pendingTaskCount() const { return m_tasks.size(); }
    // How long until the earliest pending task falls due; none when nothing is pending.
    [[nodiscard]] std::optional<std::chrono::milliseconds> nextTaskDelay() const
    {
        if (m_tasks.empty())
            return std::nullopt;
        return std::chrono::milliseconds(m_now.msecsTo(m_tasks.begin()->first.first));
    }

protected:
    std::function<void()> schedule(std::chrono::milliseconds delay, QObject *context,
                                   std::function<void()> fire) override;

private:
    using Key = std::pair<QDateTime, quint64>;
    QDateTime m_now;
    quint64 m_sequence = 0;
    std::map<Key, std::function<void()>> m_tasks;
};

} // namespace quillmere::platform
