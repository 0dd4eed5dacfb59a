#pragma once

#include "Spring.h"

namespace quillmere::style::motion {

// Every movement of the interface, for the C++ that animates windows and for the views alike.
// Under reduce motion a movement jumps to its end, and a fade becomes `reducedFade`: a fade is not
// motion, so it stays, only shorter and without overshoot. The ease curves keep their timing.

inline constexpr double panelResponse = 0.34;
// Views inside the panel coming and going.
inline constexpr SpringCurve panel{panelResponse, 0.9};
// The panel's window growing in, or growing to a larger frame.
inline constexpr SpringCurve panelWindowGrow{panelResponse, 0.86};
// The panel's window shrinking to a smaller frame.
inline constexpr SpringCurve panelWindowShrink{panelResponse, 0.92};
// Disclosures: a chevron turning, a pressed control springing back.
inline constexpr SpringCurve expand{0.25, 0.7};
// The "Copied" toast coming and going.
inline constexpr SpringCurve toast{0.3, 0.78};
// What a fade does under reduce motion: critically damped, settled in about 0.2 s.
inline constexpr SpringCurve reducedFade{0.2, 1.0};

// A timing curve as a cubic Bézier from (0, 0) to (1, 1) through two control points, over a
// duration in seconds.
struct EaseCurve {
    double x1;
    double y1;
    double x2;
    double y2;
    double duration;
};

// Fast start, gentle stop: hovers, presses and things arriving.
inline constexpr EaseCurve easeOut{0, 0, 0.58, 1, 0.12};
// Gentle start, fast end: things leaving.
inline constexpr EaseCurve easeIn{0.42, 0, 1, 1, 0.12};

} // namespace quillmere::style::motion
