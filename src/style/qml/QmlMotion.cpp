/*
 * Exposes the motion table to QML through static getters. Each getter calls
 * springAnimationParameters on one table entry and returns a single field, so a spring and its
 * damping are computed in separate calls. The jump pair comes from springAnimationJump() rather
 * than from any entry.
 */
#include "QmlMotion.h"

#include "style/Motion.h"

#include <cmath>

namespace quillmere::style {

qreal QmlMotion::expandSpring()
{
    return springAnimationParameters(motion::expand).spring;
}

qreal QmlMotion::expandDamping()
{
    return springAnimationParameters(motion::expand).damping;
}

qreal QmlMotion::panelSpring()
{
    return springAnimationParameters(motion::panel).spring;
}

qreal QmlMotion::panelDamping()
{
    return springAnimationParameters(motion::panel).damping;
}

qreal QmlMotion::toastSpring()
{
    return springAnimationParameters(motion::toast).spring;
}

qreal QmlMotion::toastDamping()
{
    return springAnimationParameters(motion::toast).damping;
}

qreal QmlMotion::reducedFadeSpring()
{
    return springAnimationParameters(motion::reducedFade).spring;
}

qreal QmlMotion::reducedFadeDamping()
{
    return springAnimationParameters(motion::reducedFade).damping;
}

qreal QmlMotion::jumpSpring()
{
    return springAnimationJump().spring;
}

qreal QmlMotion::jumpDamping()
{
    return springAnimationJump().damping;
}

int QmlMotion::easeOutDuration()
{
    // The table holds seconds, and the animation wants whole milliseconds: a duration of 0.2345 s
    // becomes lround(234.5) = 235.
    return static_cast<int>(std::lround(motion::easeOut.duration * 1000));
}

// The curve starts at (0, 0), so only the two control points and the end (1, 1) are listed, in the
// x, y order bezierCurve reads.
QVariantList QmlMotion::easeOutCurve()
{
    // The segment's two control points, then its end.
    return {motion::easeOut.x1, motion::easeOut.y1, motion::easeOut.x2, motion::easeOut.y2, 1, 1};
}

} // namespace quillmere::style
