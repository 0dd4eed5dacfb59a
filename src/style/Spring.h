#pragma once

namespace quillmere::style {

// A spring as designers give it: the period of the undamped oscillation in seconds and the
// fraction of critical damping (1 settles without overshoot, below 1 overshoots).
struct SpringCurve {
    double response;
    double dampingFraction;
};

// The same spring in the terms of Qt Quick's SpringAnimation (with its default mass of 1). That
// animation takes fixed steps of 16 ms: velocity += spring × distance − damping × velocity, then
// position += velocity × 0.016 s. Reading spring and damping as stiffness and damping coefficient
// times the step would damp far too much at these stiffnesses; instead they are chosen so that
// each step multiplies the motion exactly as 16 ms of the real spring does (the same decay and
// the same period), so the animation passes through the spring's own curve frame by frame.
struct SpringAnimationParameters {
    double spring;
    double damping;
};

inline constexpr double kSpringAnimationStep = 0.016;

[[nodiscard]] SpringAnimationParameters springAnimationParameters(SpringCurve curve);

// Parameters that reach the target in SpringAnimation's first step and stay: no animation, for
// reduce motion. (A spring of 0 would not do: SpringAnimation then never writes the value.)
[[nodiscard]] SpringAnimationParameters springAnimationJump();

} // namespace quillmere::style
