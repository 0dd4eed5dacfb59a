#include "Spring.h"

#include <cmath>
#include <numbers>

namespace quillmere::style {

SpringAnimationParameters springAnimationParameters(SpringCurve curve)
{
    // The real spring: x'' = −ω² (x − target) − 2ζω x', ω = 2π / response. Over a step h its two
    // modes shrink by e^(−ζωh) each and turn by ±ω_d h, ω_d = ω √(1 − ζ²) (or grow apart by
    // ω √(ζ² − 1) h when over-damped). One SpringAnimation step maps (distance, velocity) linearly
    // with determinant 1 − damping and trace 2 − h × spring − damping; matching those to the real
    // step's product and sum of mode factors gives both parameters.
    const double h = kSpringAnimationStep;
    const double omega = 2.0 * std::numbers::pi / curve.response;
    const double zeta = curve.dampingFraction;
    const double decay = std::exp(-zeta * omega * h);
    const double turn = zeta < 1.0 ? std::cos(omega * std::sqrt(1.0 - zeta * zeta) * h)
                                   : std::cosh(omega * std::sqrt(zeta * zeta - 1.0) * h);
    const double damping = 1.0 - decay * decay;
    const double spring = (1.0 + decay * decay - 2.0 * decay * turn) / h;
    return {spring, damping};
}

SpringAnimationParameters springAnimationJump()
{
    // velocity = distance / h covers the distance in one step; damping 1 then drops the velocity.
    return {1.0 / kSpringAnimationStep, 1.0};
}

} // namespace quillmere::style
