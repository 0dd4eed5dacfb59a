/*
 * Enforces two clock-driven limits on a network reply: an overall limit, and an optional idle
 * limit that reply activity rearms. Whichever fires first marks the reply as timed out and aborts
 * it.
 */
#include "ReplyDeadline.h"

#include <QNetworkReply>

namespace quillmere::backend {

ReplyDeadline::ReplyDeadline(QNetworkReply *reply, platform::Clock &clock,
                             std::optional<std::chrono::milliseconds> idle, std::chrono::milliseconds total)
    : QObject(reply), m_reply(reply), m_clock(clock), m_idle(idle)
{
    m_totalTask = m_clock.runAfter(total, this, [this] { expire(); });
    if (m_idle) {
        rearm();
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyDeadline::rearm);
        connect(reply, &QNetworkReply::readyRead, this, &ReplyDeadline::rearm);
        connect(reply, &QNetworkReply::uploadProgress, this, &ReplyDeadline::rearm);
    }
    // Finishing by any route cancels both timers and the connections, so a reply that has already
    // ended is not aborted by a late timer.
    connect(reply, &QNetworkReply::finished, this, &ReplyDeadline::stop);
}

ReplyDeadline::~ReplyDeadline()
{
    stop();
}

void ReplyDeadline::stop()
{
    m_idleTask.cancel();
    m_totalTask.cancel();
    disconnect(m_reply, nullptr, this, nullptr);
}

void ReplyDeadline::rearm()
{
    m_idleTask.cancel();
    m_idleTask = m_clock.runAfter(*m_idle, this, [this] { expire(); });
}

void ReplyDeadline::expire()
{
    // Set before the abort, so whoever handles the end of the reply sees it as a timeout.
    m_timedOut = true;
    stop();
    m_reply->abort();
}

} // namespace quillmere::backend
