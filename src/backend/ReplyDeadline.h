#pragma once

#include "platform/Clock.h"

#include <QObject>

#include <chrono>
#include <optional>

class QNetworkReply;

namespace quillmere::backend {

// Ends a network reply that takes too long, on the clock: when no bytes have moved either way for
// `idle` (if given), or when `total` has passed since it started. Lives as the reply's child and
// stops when the reply finishes.
class ReplyDeadline : public QObject {
    Q_OBJECT
public:
    ReplyDeadline(QNetworkReply *reply, platform::Clock &clock, std::optional<std::chrono::milliseconds> idle,
                  std::chrono::milliseconds total);
    ~ReplyDeadline() override;

    // True once a limit has ended the reply (Qt reports that as a cancellation).
    [[nodiscard]] bool timedOut() const { return m_timedOut; }
    void stop();

private:
    void rearm();
    void expire();

    QNetworkReply *m_reply;
    platform::Clock &m_clock;
    std::optional<std::chrono::milliseconds> m_idle;
    platform::TaskHandle m_idleTask;
    platform::TaskHandle m_totalTask;
    bool m_timedOut = false;
};

} // namespace quillmere::backend
