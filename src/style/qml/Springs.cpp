/*
 * Exposes the springs of style/Spring.h to QML. Each getter passes one spring to
 * springAnimationParameters and returns a single field of the result, so spring and damping are
 * computed separately on each read.
 */
#include "Springs.h"

#include "style/Spring.h"

namespace quillmere::style {

qreal Springs::expandSpring()
{
    // The style:: prefix is required: an unqualified expandSpring here would name this member
    // function rather than the spring constant.
    return springAnimationParameters(style::expandSpring).spring;
}

qreal Springs::expandDamping()
{
    return springAnimationParameters(style::expandSpring).damping;
}

qreal Springs::panelSpring()
{
    return springAnimationParameters(style::panelSpring).spring;
}

qreal Springs::panelDamping()
{
    return springAnimationParameters(style::panelSpring).damping;
}

qreal Springs::toastSpring()
{
    return springAnimationParameters(style::toastSpring).spring;
}

qreal Springs::toastDamping()
{
    return springAnimationParameters(style::toastSpring).damping;
}

qreal Springs::reducedFadeSpring()
{
    return springAnimationParameters(style::reducedFadeSpring).spring;
}

qreal Springs::reducedFadeDamping()
{
    return springAnimationParameters(style::reducedFadeSpring).damping;
}

qreal Springs::jumpSpring()
{
    return springAnimationJump().spring;
}

qreal Springs::jumpDamping()
{
    return springAnimationJump().damping;
}

} // namespace quillmere::style
