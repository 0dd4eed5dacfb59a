#pragma once

#include "SpringMotion.h"

#include "style/Motion.h"

#include <QEasingCurve>

namespace quillmere::panel {

// How the panel is drawn during its entrance and exit: scaled about the middle of its top edge,
// and faded.
struct PanelPresentation {
    double scale = 1;
    double opacity = 1;

    friend bool operator==(const PanelPresentation &, const PanelPresentation &) = default;
};

// The panel's way in: it fades in quickly while a spring grows it from slightly smaller to full
// size. Under reduce motion it only fades.
class PanelEntrance {
public:
    PanelEntrance(double startTime, bool reduceMotion);

    [[nodiscard]] PanelPresentation initial() const;
    PanelPresentation advance(double timestamp, double frameDuration);
    [[nodiscard]] bool isFinished() const { return m_faded && m_grown; }

    static constexpr double startScale = 0.96;
    static constexpr double fadeDuration = style::motion::easeOut.duration;

private:
    double m_startTime;
    QEasingCurve m_fade;
    SpringMotion m_spring{style::motion::panelWindowGrow};
    FrameDeltas m_deltas;
    bool m_faded = false;
    bool m_grown;
};

// The panel's way out, from however it is drawn now: it shrinks back a little and fades out,
// both easing in. Under reduce motion it only fades.
class PanelExit {
public:
    PanelExit(double startTime, PanelPresentation from, bool reduceMotion);

    PanelPresentation advance(double timestamp);
    [[nodiscard]] bool isFinished() const { return m_finished; }

    static constexpr double endScale = 0.96;
    static constexpr double shrinkDuration = 0.2;
    static constexpr double fadeDuration = 0.28;

private:
    double m_startTime;
    PanelPresentation m_from;
    bool m_reduceMotion;
    QEasingCurve m_easing;
    bool m_finished = false;
};

} // namespace quillmere::panel
