#pragma once

#include "style/Spring.h"

namespace quillmere::panel {

// A unit-mass spring that pulls a progress from 0 towards 1, stepped once per frame with
// semi-implicit Euler: the velocity first, then the position with the new velocity, which keeps
// the motion stable at the frame rates a desktop has.
class SpringMotion {
public:
    explicit SpringMotion(style::SpringCurve curve);

    // Advances by dt seconds.
    void step(double dt);

    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] double velocity() const { return m_velocity; }
    // At rest on the target: judged on the position before the last step and the velocity after
    // it, so a spring that just reached 1 at speed is not taken for settled.
    [[nodiscard]] bool isSettled() const;

    [[nodiscard]] double stiffness() const { return m_angularFrequency * m_angularFrequency; }
    [[nodiscard]] double damping() const { return m_damping; }

    static constexpr double settledDistance = 0.0015;

private:
    double m_angularFrequency;
    double m_damping;
    double m_position = 0;
    double m_velocity = 0;
    double m_positionBeforeStep = 0;
};

// The time between two frames from their time stamps, bounded so that a stalled frame does not
// make a spring jump and a burst of frames does not stall it.
class FrameDeltas {
public:
    // dt for a frame stamped at `timestamp` (seconds): the first frame counts as one frame of
    // frameDuration (1/60 s when that is not positive).
    double next(double timestamp, double frameDuration);

    static constexpr double shortest = 1.0 / 240;
    static constexpr double longest = 1.0 / 30;

private:
    double m_lastTimestamp = 0;
    bool m_started = false;
};

} // namespace quillmere::panel
