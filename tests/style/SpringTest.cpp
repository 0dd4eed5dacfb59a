// The springs' parameters are checked by running Qt Quick's own SpringAnimation with them, frame by
// frame on a driver the test advances, against the motion of the physical spring they stand for.

#include "style/Spring.h"
#include "style/Motion.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace quillmere::style;
using namespace Qt::StringLiterals;

namespace {

// Time passes only when the test says so.
class SteppedAnimationDriver final : public QAnimationDriver {
public:
    [[nodiscard]] qint64 elapsed() const override { return m_elapsed; }
    void step(qint64 milliseconds)
    {
        // Qt starts and stops its animation timers on the next turn of the event loop.
        QCoreApplication::processEvents();
        m_elapsed += milliseconds;
        advance();
    }

private:
    qint64 m_elapsed = 0;
};

// A unit step of a damped spring released at rest: x(0) = 0, target 1 (0 < ζ < 1).
double springStep(SpringCurve curve, double t)
{
    const double omega = 2 * std::numbers::pi / curve.response;
    const double zeta = curve.dampingFraction;
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * t) * (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
}

// The values a SpringAnimation with these parameters gives, frame by frame (16 ms apart), from 0
// towards 1.
std::vector<double> springAnimationFrames(SpringAnimationParameters parameters, int frames)
{
    SteppedAnimationDriver driver;
    driver.install();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(u"import QtQuick\n"
                      "QtObject {\n"
                      "    property real value: 0\n"
                      "    Behavior on value { SpringAnimation { spring: %1; damping: %2; epsilon: 0.0001 } }\n"
                      "}\n"_s.arg(parameters.spring, 0, 'g', 17)
                          .arg(parameters.damping, 0, 'g', 17)
                          .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    std::vector<double> values;
    if (!object) {
        ADD_FAILURE() << component.errorString().toStdString();
        return values;
    }
    object->setProperty("value", 1.0);
    for (int frame = 0; frame < frames; ++frame) {
        driver.step(16);
        values.push_back(object->property("value").toDouble());
    }
    driver.uninstall();
    return values;
}

struct SpringCase {
    const char *name;
    SpringCurve spring;   // as the views use it
    SpringCurve designed; // the response and damping fraction it was designed with
};

class SpringAnimationMotion : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SpringAnimationMotion, FollowsThePhysicalSpring)
{
    const SpringCurve curve = GetParam().designed;
    const std::vector<double> values = springAnimationFrames(springAnimationParameters(GetParam().spring), 120);
    ASSERT_EQ(values.size(), 120U);
    double peak = 0;
    double worstError = 0;
    double worstLaterError = 0;
    for (std::size_t frame = 0; frame < values.size(); ++frame) {
        peak = std::max(peak, values[frame]);
        // The animation starts on the first frame and catches up with its first step on the next.
        const double t = double(frame + 1) * 0.016;
        const double error = std::abs(values[frame] - springStep(curve, t));
        worstError = std::max(worstError, error);
        if (t > 0.6 * curve.response)
            worstLaterError = std::max(worstLaterError, error);
    }

    // Qt's steps set off a little ahead of the spring (its first step moves at once); after 60 % of
    // the response the animation keeps to the spring's curve, overshoot and settling included.
    EXPECT_LT(worstError, 0.1);
    EXPECT_LT(worstLaterError, 0.01);
    const double zeta = curve.dampingFraction;
    const double exactOvershoot = std::exp(-std::numbers::pi * zeta / std::sqrt(1 - zeta * zeta));
    EXPECT_NEAR(peak - 1, exactOvershoot, 0.003);
    EXPECT_DOUBLE_EQ(values.back(), 1.0) << "not settled after two seconds";
}

INSTANTIATE_TEST_SUITE_P(Springs, SpringAnimationMotion,
                         ::testing::Values(SpringCase{"expand", motion::expand, {0.25, 0.7}},
                                           SpringCase{"panel", motion::panel, {0.34, 0.9}}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(SpringAnimationJump, ArrivesOnTheFirstStepAndStays)
{
    const std::vector<double> values = springAnimationFrames(springAnimationJump(), 6);
    ASSERT_EQ(values.size(), 6U);
    // The first frame only starts the animation; the second takes its step.
    for (std::size_t frame = 1; frame < values.size(); ++frame)
        EXPECT_DOUBLE_EQ(values[frame], 1.0) << frame;
}

} // namespace
