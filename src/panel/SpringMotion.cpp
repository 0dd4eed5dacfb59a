/*
 * Integrates a unit-mass spring with semi-implicit Euler and turns frame time stamps into bounded
 * time steps for it.
 */
#include "SpringMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillmere::panel {

SpringMotion::SpringMotion(style::SpringCurve curve)
    : m_angularFrequency(2 * std::numbers::pi / curve.response),
      m_damping(4 * std::numbers::pi * curve.dampingFraction / curve.response)
{
}

void SpringMotion::step(double dt)
{
    // Kept for isSettled, which judges the position before this step.
    m_positionBeforeStep = m_position;
    const double acceleration = -stiffness() * (m_position - 1) - m_damping * m_velocity;
    m_velocity += dt * acceleration;
    m_position += m_velocity * dt;
}

bool SpringMotion::isSettled() const
{
    return std::abs(m_positionBeforeStep - 1) < settledDistance && std::abs(m_velocity) < settledDistance;
}

double FrameDeltas::next(double timestamp, double frameDuration)
{
    double dt = 0;
    if (!m_started)
        dt = frameDuration > 0 ? frameDuration : 1.0 / 60;
    else
        dt = timestamp - m_lastTimestamp;
    m_started = true;
    m_lastTimestamp = timestamp;
    // A 0.5 s stall still yields 1/30 s.
    return std::clamp(dt, shortest, longest);
}

} // namespace quillmere::panel
