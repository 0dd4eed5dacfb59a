#pragma once

#include "platform/Clock.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace quillmere::panel {

// Calls back once per display frame while running, with the frame's time stamp: seconds since the
// ticker was made, small enough for a double to keep them exact. The frames are paced through the
// clock seam, so a test steps them by advancing its manual clock.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    FrameTicker(platform::Clock &clock, std::function<void(double timestamp)> onFrame, QObject *parent = nullptr);

    // The display's refresh rate in frames per second (not positive: 60).
    void setRefreshRate(double framesPerSecond);
    void start();
    void stop();
    [[nodiscard]] bool isRunning() const { return m_next.isPending(); }
    [[nodiscard]] double frameDuration() const;
    // The time stamp a frame would have now.
    [[nodiscard]] double now() const;

private:
    void scheduleNext();

    platform::Clock &m_clock;
    QDateTime m_origin;
    std::function<void(double)> m_onFrame;
    std::chrono::milliseconds m_interval{16};
    platform::TaskHandle m_next;
};

} // namespace quillmere::panel
