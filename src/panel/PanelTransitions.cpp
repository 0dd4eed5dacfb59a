/*
 * Computes the panel's scale and opacity frame by frame for its entrance and exit. Callers pass
 * each frame's timestamp to advance and poll isFinished; time is measured from the start time
 * given at construction. The entrance fades along an ease-out Bézier curve while a spring, stepped
 * with per-frame deltas, grows it. The exit applies one ease-in curve to both the shrink and the
 * fade, starting from whatever presentation it is handed.
 */
#include "PanelTransitions.h"

#include <QPointF>

#include <algorithm>

namespace quillmere::panel {

namespace {

QEasingCurve easingCurve(style::motion::EaseCurve ease)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The segment starts implicitly at (0,0) and ends at (1,1); only the two control points come
    // from the style's ease.
    curve.addCubicBezierSegment(QPointF(ease.x1, ease.y1), QPointF(ease.x2, ease.y2), QPointF(1, 1));
    return curve;
}

// How far along `curve` an animation of `duration` is after `elapsed`; exactly 1 once it is over
// (a Bézier curve's own value there is only close to it), time stamps' rounding forgiven.
double eased(const QEasingCurve &curve, double elapsed, double duration)
{
    constexpr double rounding = 1e-9;
    const double progress = elapsed / duration;
    // Example: elapsed 0.2799999999 over 0.28 gives a progress within 1e-9 of 1, which counts as
    // done; a negative elapsed is clamped to 0 below.
    if (progress >= 1 - rounding)
        return 1;
    return curve.valueForProgress(std::max(progress, 0.0));
}

} // namespace

PanelEntrance::PanelEntrance(double startTime, bool reduceMotion)
    : m_startTime(startTime), m_fade(easingCurve(style::motion::easeOut)), m_grown(reduceMotion)
{
}

PanelPresentation PanelEntrance::initial() const
{
    // Under reduce motion m_grown is already true, so the spring is never stepped and the scale
    // stays 1.
    return {m_grown ? 1.0 : startScale, 0.0};
}

PanelPresentation PanelEntrance::advance(double timestamp, double frameDuration)
{
    const double faded = eased(m_fade, timestamp - m_startTime, fadeDuration);
    m_faded = faded >= 1;
    if (!m_grown) {
        m_spring.step(m_deltas.next(timestamp, frameDuration));
        m_grown = m_spring.isSettled();
    }
    // With the spring at position 0.5, the scale is 0.96 + 0.04 × 0.5 = 0.98.
    return {m_grown ? 1.0 : startScale + (1 - startScale) * m_spring.position(), faded};
}

PanelExit::PanelExit(double startTime, PanelPresentation from, bool reduceMotion)
    : m_startTime(startTime), m_from(from), m_reduceMotion(reduceMotion), m_easing(easingCurve(style::motion::easeIn))
{
}

PanelPresentation PanelExit::advance(double timestamp)
{
    const double elapsed = timestamp - m_startTime;
    const double faded = eased(m_easing, elapsed, fadeDuration);
    // Only the fade decides when the exit ends; the 0.2 s shrink finishes before the 0.28 s fade.
    m_finished = faded >= 1;
    double scale = m_from.scale;
    if (!m_reduceMotion)
        scale += (endScale - m_from.scale) * eased(m_easing, elapsed, shrinkDuration);
    // The fade multiplies the starting opacity: from 0.5 with the fade halfway eased, the opacity
    // is 0.25.
    return {scale, m_from.opacity * (1 - faded)};
}

} // namespace quillmere::panel
