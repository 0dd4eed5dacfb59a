#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>

namespace quillmere::testing {

// Runs the event loop until the condition holds or the time is up; true when it holds.
template <typename Condition>
bool runUntil(Condition &&condition, std::chrono::milliseconds timeout = std::chrono::seconds(15))
{
    const QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace quillmere::testing
