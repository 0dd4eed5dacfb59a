/*
 * Paces frame callbacks through the clock. Starting schedules one task on the clock, and each task
 * schedules the next before calling back, so the ticker runs until stop cancels whichever task is
 * pending. Time stamps are measured from when the ticker was made.
 */
#include "FrameTicker.h"

#include <cmath>

namespace quillmere::panel {

FrameTicker::FrameTicker(platform::Clock &clock, std::function<void(double)> onFrame, QObject *parent)
    : QObject(parent), m_clock(clock), m_origin(clock.now()), m_onFrame(std::move(onFrame))
{
}

void FrameTicker::setRefreshRate(double framesPerSecond)
{
    // The interval is rounded down to whole milliseconds and kept at one or more. For example, 144
    // frames per second gives floor(1000 / 144) = 6 ms, and 60 gives 16 ms.
    const double rate = framesPerSecond > 0 ? framesPerSecond : 60;
    // Whole milliseconds, rounded down: a frame early is redrawn, a frame late is dropped.
    m_interval = std::chrono::milliseconds(std::max<qint64>(1, static_cast<qint64>(std::floor(1000 / rate))));
}

void FrameTicker::start()
{
    if (!isRunning())
        scheduleNext();
}

void FrameTicker::stop()
{
    m_next.cancel();
}

double FrameTicker::frameDuration() const
{
    return std::chrono::duration<double>(m_interval).count();
}

void FrameTicker::scheduleNext()
{
    m_next = m_clock.runAfter(m_interval, this, [this] {
        // The next task is scheduled before the callback, so a callback that calls stop cancels
        // that new task and the ticking ends there.
        scheduleNext();
        m_onFrame(now());
    });
}

double FrameTicker::now() const
{
    return static_cast<double>(m_origin.msecsTo(m_clock.now())) / 1000;
}

} // namespace quillmere::panel
