// The panel's motion: the resize spring and its frame steps, the reveal of the suggestion pane,
// and the entrance and exit, each stepped frame by frame as the display would.

#include "panel/PanelResize.h"
#include "panel/PanelTransitions.h"
#include "panel/SpringMotion.h"
#include "style/Motion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quillmere::panel;

namespace {

// One frame at 60 Hz, used both as the display's frame duration and as the gap between timestamps.
constexpr double frame = 1.0 / 60;

::testing::AssertionResult near(const PanelPresentation &actual, const PanelPresentation &expected)
{
    // Scale and opacity must both lie within 1e-9; the failure message shows the actual and the
    // expected pair.
    if (std::abs(actual.scale - expected.scale) < 1e-9 && std::abs(actual.opacity - expected.opacity) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "scale " << actual.scale << " opacity " << actual.opacity << ", expected "
                                         << expected.scale << " and " << expected.opacity;
}

TEST(SpringMotion, hasTheStiffnessAndDampingOfItsResponseAndRatio)
{
    // The numbers fit k = (2π / response)² and c = 2 · ratio · √k: (2π / 0.34)² ≈ 341.51 and 2 ·
    // 0.86 · 18.48 ≈ 31.79.
    const SpringMotion spring({0.34, 0.86});
    EXPECT_NEAR(spring.stiffness(), 341.50880, 1e-5);
    EXPECT_NEAR(spring.damping(), 31.78553, 1e-5);
}

TEST(SpringMotion, stepsVelocityFirstThenPositionWithTheNewVelocity)
{
    // Worked by hand from v += dt (-k (x - 1) - c v); x += v dt, starting at rest at 0.
    const struct {
        double position;
        double velocity;
    } expected[] = {{0.0948635563, 5.6918133801}, {0.2253367746, 7.8283930958}, {0.3601779709, 8.0904717786}};
    SpringMotion spring({0.34, 0.86});
    for (const auto &step : expected) {
        spring.step(frame);
        EXPECT_NEAR(spring.position(), step.position, 1e-9);
        EXPECT_NEAR(spring.velocity(), step.velocity, 1e-9);
    }
}

TEST(SpringMotion, settlesOnceItRestsAtTheTarget)
{
    SpringMotion spring({0.34, 0.92});
    int steps = 0;
    // The 600-step cap (ten seconds) ends the loop if the spring never settles, and the assertion
    // below then fails.
    while (!spring.isSettled() && steps < 600) {
        spring.step(frame);
        ++steps;
    }
    ASSERT_TRUE(spring.isSettled());
    EXPECT_LT(steps, 90); // well under a second and a half
    EXPECT_LT(std::abs(spring.velocity()), SpringMotion::settledDistance);
    EXPECT_NEAR(spring.position(), 1, SpringMotion::settledDistance);
}

TEST(FrameDeltas, firstFrameCountsOneFrameAndEveryStepIsClamped)
{
    const struct {
        const char *name;
        double frameDuration;
        double secondAfter;
        double first;
        double second;
    } cases[] = {
        {"steady 60 Hz", frame, frame, frame, frame},
        {"unknown frame duration", 0, 0.01, 1.0 / 60, 0.01},
        {"slow display", 0.1, 0.5, 1.0 / 30, 1.0 / 30},
        {"burst of frames", 1.0 / 144, 0.0005, 1.0 / 144, 1.0 / 240},
    };
    for (const auto &c : cases) {
        FrameDeltas deltas;
        // Each case starts a new FrameDeltas at timestamp 1000, so no state carries over from the
        // previous case.
        EXPECT_NEAR(deltas.next(1000, c.frameDuration), c.first, 1e-9) << c.name;
        EXPECT_NEAR(deltas.next(1000 + c.secondAfter, c.frameDuration), c.second, 1e-9) << c.name;
    }
}

// Steps a resize at 60 frames per second until it finishes (at most 10 s).
std::vector<PanelResize::Step> run(PanelResize &resize, double gap = frame)
{
    // The returned steps include the final finished one; after 600 steps the loop stops even if
    // the resize has not finished.
    std::vector<PanelResize::Step> steps;
    // Timestamps start at 5000, so the first step comes one gap after that.
    double timestamp = 5000;
    do {
        timestamp += gap;
        steps.push_back(resize.advance(timestamp, frame));
    } while (!steps.back().finished && steps.size() < 600);
    return steps;
}

TEST(PanelResize, growsFromTheLeftAndTopEdgesAlongTheSpringToTheTargetExactly)
{
    const QRect start(100, 40, 280, 300);
    const QRect target(100, 40, 800, 420);
    PanelResize resize(start, target, true, std::nullopt);
    // A separate spring with the same parameters is stepped in lockstep with the resize to predict
    // each frame.
    SpringMotion spring(quillmere::style::motion::panelWindowGrow);

    const std::vector<PanelResize::Step> steps = run(resize);
    ASSERT_TRUE(steps.back().finished);
    EXPECT_EQ(steps.back().frame, target);
    // The last step is left out of the loop because it is checked above to land exactly on the
    // target.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        spring.step(frame);
        const QRect &step = steps[i].frame;
        // The top-left corner never moves, so the panel grows only to the right and downward.
        EXPECT_EQ(step.topLeft(), start.topLeft()) << "frame " << i;
        // For example, the width is 280 plus 520 times the spring's progress; the 0.5 tolerance
        // allows for rounding to whole pixels.
        EXPECT_NEAR(step.width(), 280 + 520 * spring.position(), 0.5) << "frame " << i;
        EXPECT_NEAR(step.height(), 300 + 120 * spring.position(), 0.5) << "frame " << i;
    }
}

TEST(PanelResize, revealsTheSuggestionPaneOnceWhenPastFiftyFivePercent)
{
    PanelResize resize(QRect(0, 0, 280, 300), QRect(0, 0, 800, 300), true, std::nullopt);
    SpringMotion spring(quillmere::style::motion::panelWindowGrow);
    const std::vector<PanelResize::Step> steps = run(resize);
    int reveals = 0;
    for (const PanelResize::Step &step : steps) {
        spring.step(frame);
        if (step.revealNow) {
            ++reveals;
            EXPECT_GE(spring.position(), 0.55);
        } else if (reveals == 0) {
            EXPECT_LT(spring.position(), 0.55);
        }
    }
    EXPECT_EQ(reveals, 1);
}

TEST(PanelResize, aShrinkRevealsNothingAndAnExpansionCutShortRevealsAtItsEnd)
{
    PanelResize shrinking(QRect(0, 0, 800, 300), QRect(0, 0, 280, 300), false, std::nullopt);
    for (const PanelResize::Step &step : run(shrinking))
        EXPECT_FALSE(step.revealNow);

    PanelResize growing(QRect(0, 0, 280, 300), QRect(0, 0, 800, 300), true, std::nullopt);
    // After one frame the spring is far below 0.55, so the reveal can come only from finish().
    ASSERT_FALSE(growing.advance(1, frame).revealNow);
    const PanelResize::Step end = growing.finish();
    EXPECT_TRUE(end.revealNow);
    EXPECT_TRUE(end.finished);
    EXPECT_EQ(end.frame, QRect(0, 0, 800, 300));
}

TEST(PanelResize, staysInsideItsAreaSidewaysOnEveryFrame)
{
    const QRect area(0, 30, 1280, 770);
    // The controller has already moved the target left; the frames on the way follow.
    PanelResize resize(QRect(1000, 42, 280, 300), QRect(480, 42, 800, 300), true, area);
    for (const PanelResize::Step &step : run(resize)) {
        EXPECT_LE(step.frame.right(), area.right());
        EXPECT_GE(step.frame.left(), area.left());
    }
}

TEST(PanelResize, aStalledDisplayMovesTheSpringOneLongestStepAtATime)
{
    PanelResize stalled(QRect(0, 0, 280, 300), QRect(0, 0, 800, 300), true, std::nullopt);
    PanelResize steady(QRect(0, 0, 280, 300), QRect(0, 0, 800, 300), true, std::nullopt);
    stalled.advance(1, frame);
    steady.advance(1, frame);
    // A two-second gap has to move the spring exactly as far as one delta of FrameDeltas::longest,
    // so the delta is clamped to that length and applied as one step.
    stalled.advance(3, frame); // two seconds without a frame
    steady.advance(1 + FrameDeltas::longest, frame);
    EXPECT_DOUBLE_EQ(stalled.spring().position(), steady.spring().position());
}

TEST(PanelEntrance, fadesInOverAnEighthOfASecondWhileTheSpringGrowsThePanel)
{
    PanelEntrance entrance(10, false);
    // The panel starts at 96 % scale and fully transparent.
    EXPECT_TRUE(near(entrance.initial(), {0.96, 0}));

    PanelPresentation at{};
    double previousScale = 0.96;
    // The limit of t < 12 stops the loop if the entrance never finishes; the assertion after it
    // then fails.
    for (double t = 10 + frame; !entrance.isFinished() && t < 12; t += frame) {
        at = entrance.advance(t, frame);
        // During the first 0.06 s, opacity must stay ahead of a linear 0.12 s ramp; at t − 10 =
        // 1/60 that means above about 0.139.
        if (t - 10 < 0.06) {
            EXPECT_GT(at.opacity, (t - 10) / 0.12) << "eases out at " << t - 10; // ahead of linear
        }
        if (t - 10 >= 0.12) {
            EXPECT_NEAR(at.opacity, 1, 1e-9);
        }
        // The scale must rise on every frame for the first 0.2 s, and it may overshoot 1 only
        // slightly.
        if (t - 10 < 0.2) {
            EXPECT_GT(at.scale, previousScale);
        }
        EXPECT_LT(at.scale, 1.002); // a damping ratio of 0.86 overshoots by a hair
        previousScale = at.scale;
    }
    ASSERT_TRUE(entrance.isFinished());
    EXPECT_TRUE(near(at, {1, 1}));
}

TEST(PanelEntrance, underReduceMotionOnlyFades)
{
    PanelEntrance entrance(10, true);
    EXPECT_TRUE(near(entrance.initial(), {1, 0}));
    // With reduced motion the scale is already 1, while the fade is still running at 0.05 s.
    EXPECT_EQ(entrance.advance(10.05, frame).scale, 1);
    EXPECT_FALSE(entrance.isFinished());
    // The fade ends exactly 0.12 s after the start.
    EXPECT_TRUE(near(entrance.advance(10.12, frame), {1, 1}));
    EXPECT_TRUE(entrance.isFinished());
}

TEST(PanelExit, shrinksOverAFifthOfASecondAndFadesOverMoreEasingIn)
{
    const struct {
        const char *name;
        PanelPresentation from;
        bool reduceMotion;
        double shrunk;
    } cases[] = {
        {"open panel", {1, 1}, false, 0.96},
        {"panel still coming in", {0.98, 0.5}, false, 0.96},
        {"reduce motion", {1, 1}, true, 1},
    };
    for (const auto &c : cases) {
        // The exit starts from whatever presentation is current, so it can interrupt an entrance
        // still in progress.
        PanelExit exit(20, c.from, c.reduceMotion);
        const PanelPresentation early = exit.advance(20.07);
        // Easing in means that 0.07 s into the exit, opacity is still above three quarters of its
        // starting value.
        EXPECT_GT(early.opacity, c.from.opacity * 0.75) << c.name << ": eases in";
        if (!c.reduceMotion) {
            // At that point the scale has covered less than 35 % of the way to its shrunk value.
            EXPECT_GT(early.scale, c.from.scale - (c.from.scale - c.shrunk) * 0.35) << c.name;
        }
        // The shrink ends at 0.2 s, but the fade takes longer, so the exit is not yet finished.
        EXPECT_NEAR(exit.advance(20.2).scale, c.shrunk, 1e-9) << c.name;
        EXPECT_FALSE(exit.isFinished()) << c.name;
        // By 0.28 s the exit is fully transparent and finished at the shrunk scale.
        EXPECT_TRUE(near(exit.advance(20.28), {c.shrunk, 0})) << c.name;
        EXPECT_TRUE(exit.isFinished()) << c.name;
    }
}

} // namespace
