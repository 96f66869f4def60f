/*
 * Builds keyframe curves and samples them. The factories all go through the sorting constructor,
 * which leaves one key per time in rising order, and then differ in the values and slopes they
 * store. Evaluate relies on that order for its binary search and for dividing by the gap between
 * two keys, so AddKey has to preserve it.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace skirmish::engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // The sort must be stable: keys at one time keep the order they were given in, so the
    // overwrite below leaves the last of them. (0, 1) followed by (0, 5) becomes the single key
    // (0, 5).
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (const Keyframe& key : keys) {
        if (!keys_.empty() && keys_.back().time == key.time) {
            keys_.back() = key;
        } else {
            keys_.push_back(key);
        }
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would make the slope below a division by zero.
    if (t0 == t1) {
        return AnimationCurve({Keyframe(t0, v1)});
    }
    // With both inner tangents equal to the chord's slope the cubic collapses to a line: (0, 0) to
    // (2, 10) has slope 5 and reads 5 at time 1.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe(t0, v1)});
    }
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::Polyline(const std::vector<Keyframe>& points) {
    AnimationCurve curve(points);
    std::vector<Keyframe>& keys = curve.keys_;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        // The gap is never zero here, because the constructor has already merged points that share
        // a time.
        const float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    if (!keys.empty()) {
        keys.front().inTangent = 0.0f;
        keys.back().outTangent = 0.0f;
    }
    return curve;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // NaN compares false everywhere; treat it as "before the start" rather than reading garbage.
    if (!(time > keys_.front().time)) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The two range checks above guarantee a key on either side, so neither next nor next - 1
    // leaves the vector.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // Either side can make the segment a step. Returning early also keeps infinity out of the sum
    // below, where infinity times zero would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    // Tangents are per second while s runs from 0 to 1, so each tangent term is scaled by dt. With
    // flat tangents, values 0 to 1 and s = 0.25, only h01 counts and the result is 0.15625.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    // Finds the first key not earlier than the new one: either the duplicate to refuse or the
    // place to insert. Indices of the keys behind it move up by one.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::startTime() const {
    return keys_.empty() ? 0.0f : keys_.front().time;
}
float AnimationCurve::endTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

}  // namespace skirmish::engine
