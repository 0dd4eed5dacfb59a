#pragma once

#include "SpringMotion.h"

#include <QRect>
#include <QRectF>

#include <optional>

namespace quillmere::panel {

// One spring-driven resize of the panel between two frames, stepped once per frame. A resize
// that leads into a result reveals the suggestion pane once the panel is most of the way there.
class PanelResize {
public:
    // area: the available area the panel stays inside horizontally while it moves; none keeps
    // no bound.
    PanelResize(QRect start, QRect target, bool expanding, std::optional<QRect> area);

    struct Step {
        QRect frame;
        bool revealNow = false; // show the suggestion pane from this frame on
        bool finished = false;  // frame is the target; no more steps
    };

    // The frame for a display frame stamped at `timestamp` seconds.
    Step advance(double timestamp, double frameDuration);
    // Ends the resize where it is meant to end: the target frame, the pane revealed.
    Step finish();

    [[nodiscard]] QRect target() const { return m_target; }
    [[nodiscard]] const SpringMotion &spring() const { return m_spring; }

    // The share of the way after which the suggestion pane shows.
    static constexpr double revealProgress = 0.55;

private:
    [[nodiscard]] QRect frameAt(double progress) const;
    bool takeReveal();

    QRectF m_start;
    QRect m_target;
    bool m_revealed;
    std::optional<QRect> m_area;
    SpringMotion m_spring;
    FrameDeltas m_deltas;
};

} // namespace quillmere::panel
