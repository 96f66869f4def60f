/*
 * Pins down the numeric behaviour of keyframe curves and of the fixed easing shapes. The curve
 * tests build curves through the factories, the key-list constructor or AddKey, then sample
 * Evaluate between, on and outside the keys. Outside its keys a curve holds the end values, which
 * gives the expected numbers for times before the first and after the last key. The easing test
 * runs its list of shapes through ApplyEase with the same end conditions, then checks three shapes
 * in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/animation_curve.h"
#include "platform/anim/ease.h"

namespace skirmish::engine {
namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesAtBetweenAndOutsideKeys) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    // Both end tangents are zero, so a quarter in gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, and
    // three quarters in gives 1 minus that, 0.84375.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The falling segment runs from (1, 2) to (3, 0), so time 2 is halfway along it and reads 1.
    const AnimationCurve poly = AnimationCurve::Polyline({{0, 0}, {1, 2}, {3, 0}});
    // Used as an outgoing tangent, this turns a segment into a step: at 0.99 the curve still reads
    // 1 although the next key holds 5.
    const float inf = std::numeric_limits<float>::infinity();
    const CurveCase cases[] = {
        {"line before the first key holds its value", line, -1.0f, 0.0f},
        {"line at the first key", line, 0.0f, 0.0f},
        {"line midway", line, 1.0f, 5.0f},
        {"line at the last key", line, 2.0f, 10.0f},
        {"line after the last key holds its value", line, 7.0f, 10.0f},
        // Flat tangents: the Hermite basis h01(s) = 3s^2 - 2s^3.
        {"ease a quarter in", ease, 0.25f, 0.15625f},
        {"ease midway", ease, 0.5f, 0.5f},
        {"ease three quarters in", ease, 0.75f, 0.84375f},
        {"polyline at the inner key", poly, 1.0f, 2.0f},
        {"polyline on the rising segment", poly, 0.5f, 1.0f},
        {"polyline on the falling segment", poly, 2.0f, 1.0f},
        {"tangents matching the chord give a straight line",
         AnimationCurve({Keyframe(0, 0, 0, 2), Keyframe(1, 2, 2, 0)}), 0.3f, 0.6f},
        {"an infinite tangent holds the value until the next key",
         AnimationCurve({Keyframe(0, 1, 0, inf), Keyframe(1, 5)}), 0.99f, 1.0f},
        {"an empty curve reads 0", AnimationCurve(), 3.0f, 0.0f},
        {"a single key holds everywhere", AnimationCurve({Keyframe(2, 4)}), -5.0f, 4.0f},
        {"NaN time reads the first value", line, std::nanf(""), 0.0f},
    };
    for (const CurveCase& c : cases) {
        // A NaN result fails this comparison, so the NaN-time row also proves that the NaN does
        // not spread to the output.
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
    }
}

TEST(AnimationCurve, EaseInOutRisesMonotonicallyFromRestToRest) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float previous = ease.Evaluate(0.0f);
    for (int i = 1; i <= 100; ++i) {
        const float v = ease.Evaluate(i / 100.0f);
        EXPECT_GE(v, previous) << "at " << i / 100.0f;
        previous = v;
    }
    // Slower than a line near both ends.
    EXPECT_LT(ease.Evaluate(0.05f), 0.05f);
    // At 0.05 the curve has reached just 3 * 0.0025 - 2 * 0.000125 = 0.00725; by symmetry it
    // stands at 0.99275 here.
    EXPECT_GT(ease.Evaluate(0.95f), 0.95f);
}

TEST(AnimationCurve, KeysAreSortedAndDuplicateTimesResolved) {
    const AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(2, 30)});
    // Stops the test on a wrong count, because the next lines index into the keys.
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].value, 30.0f) << "the later key given at a time wins";
    EXPECT_EQ(curve.startTime(), 0.0f);
    EXPECT_EQ(curve.endTime(), 2.0f);

    AnimationCurve added;
    EXPECT_EQ(added.AddKey(1.0f, 1.0f), 0);
    EXPECT_EQ(added.AddKey(0.0f, 0.0f), 0) << "inserted before the existing key";
    // AddKey resolves a clash the other way round from the constructor: the existing key stays and
    // -1 is returned, so the curve ends at 1, not 9.
    EXPECT_EQ(added.AddKey(1.0f, 9.0f), -1) << "a key already sits at t = 1";
    EXPECT_EQ(added.Evaluate(5.0f), 1.0f);
}

TEST(Ease, EveryShapeStartsAtZeroEndsAtOneAndClamps) {
    const Ease all[] = {Ease::Linear,   Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                        Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                        Ease::OutSine,  Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                        Ease::OutBounce};
    for (Ease e : all) {
        const int id = static_cast<int>(e);
        EXPECT_NEAR(ApplyEase(e, 0.0f), 0.0f, 1e-5f) << "ease " << id;
        EXPECT_NEAR(ApplyEase(e, 1.0f), 1.0f, 1e-5f) << "ease " << id;
        EXPECT_NEAR(ApplyEase(e, 1.5f), 1.0f, 1e-5f) << "ease " << id << " past the end";
        // Input outside 0 to 1 is held at the ends; plain extrapolation of InQuad would give 0.25
        // here.
        EXPECT_NEAR(ApplyEase(e, -0.5f), 0.0f, 1e-5f) << "ease " << id << " before the start";
    }
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f) << "OutBack overshoots before settling";
    EXPECT_LT(ApplyEase(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(ApplyEase(Ease::OutQuad, 0.5f), 0.5f);
}

}  // namespace
}  // namespace skirmish::engine
