#pragma once

#include <vector>

namespace skirmish::engine {

// One key of a curve: a value at a time, with the slopes (value per second) the curve has when
// it arrives at the key (inTangent) and when it leaves it (outTangent). An infinite tangent
// makes the segment a step: the value holds until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

// A value over time, for eased movements (a wheel's spin, UI bars, camera moves).
// Between two keys the curve is the cubic Hermite spline given by their values and tangents;
// before the first key it holds the first value and after the last key the last value, so an
// easing curve driven slightly past its end never overshoots. An empty curve reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of two keys at the same time the later one given wins.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Starts and ends at rest (flat tangents): slow, fast, slow.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Straight segments through every point (points are (time, value) pairs).
    static AnimationCurve Polyline(const std::vector<Keyframe>& points);

    float Evaluate(float time) const;

    // Adds a key and returns its index, or -1 when a key already sits at that time (the curve
    // is left as it was, as editors do).
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    // Time of the first and of the last key (0 for an empty curve).
    float startTime() const;
    float endTime() const;

private:
    std::vector<Keyframe> keys_;  // sorted by time, no two at the same time
};

}  // namespace skirmish::engine
