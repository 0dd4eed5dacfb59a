/*
 * Drives one resize by a spring: each advance steps the spring with the time since the last frame
 * and interpolates the frame between start and target by the spring's position, clamped
 * horizontally to the area when there is one. The suggestion pane's reveal is a one-shot flag that
 * either the progress threshold or finish takes first.
 */
#include "PanelResize.h"

#include "PanelGeometry.h"

#include "style/Motion.h"

namespace quillmere::panel {

// A shrinking resize starts as already revealed, so takeReveal never reports a reveal for it.
PanelResize::PanelResize(QRect start, QRect target, bool expanding, std::optional<QRect> area)
    : m_start(start), m_target(target), m_revealed(!expanding), m_area(area),
      m_spring(expanding ? style::motion::panelWindowGrow : style::motion::panelWindowShrink)
{
}

PanelResize::Step PanelResize::advance(double timestamp, double frameDuration)
{
    // m_deltas turns successive frame timestamps into the time step the spring advances by.
    m_spring.step(m_deltas.next(timestamp, frameDuration));
    // Once the spring settles the result is the exact target rather than a rounded interpolation.
    if (m_spring.isSettled())
        return finish();
    Step step{frameAt(m_spring.position())};
    // From progress 0.55 on this asks for the reveal on every frame, but takeReveal returns true
    // only the first time.
    if (m_spring.position() >= revealProgress)
        step.revealNow = takeReveal();
    return step;
}

PanelResize::Step PanelResize::finish()
{
    return {m_target, takeReveal(), true};
}

QRect PanelResize::frameAt(double progress) const
{
    const QRectF target(m_target);
    const auto between = [progress](qreal from, qreal to) { return from + (to - from) * progress; };
    // Each component moves linearly: from x 100 to x 300 at progress 0.5 gives x 200.
    const QRectF frame(between(m_start.x(), target.x()), between(m_start.y(), target.y()),
                       between(m_start.width(), target.width()), between(m_start.height(), target.height()));
    // Rounded to whole pixels before the optional horizontal clamp.
    const QRect pixels = frame.toRect();
    return m_area ? keptInsideHorizontally(pixels, *m_area) : pixels;
}

bool PanelResize::takeReveal()
{
    // One-shot: the first caller gets true, every later call false.
    if (m_revealed)
        return false;
    m_revealed = true;
    return true;
}

} // namespace quillmere::panel
