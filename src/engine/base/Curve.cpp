/*
 * Builds and edits key lists and interpolates between neighbouring keys. `Evaluate` and `AddKey`
 * search by halving, so they depend on the time order that `SetKeys` establishes and the other
 * edits preserve. `SetKeys` admits several keys of one time, whereas `AddKey` overwrites a key it
 * finds at that time.
 */
#include "engine/base/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float fromTime, float fromValue, float toTime, float toValue) {
    // Equal times would divide by zero, so such a line gets slope 0. From (0, 0) to (2, 10) the
    // slope is 5.
    const float slope = toTime == fromTime ? 0 : (toValue - fromValue) / (toTime - fromTime);
    return AnimationCurve({{fromTime, fromValue, 0, slope}, {toTime, toValue, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float fromTime, float fromValue, float toTime, float toValue) {
    // The omitted tangents default to 0. Going from 0 to 1, a quarter of the way in time gives
    // about 0.156, and halfway gives 0.5.
    return AnimationCurve({{fromTime, fromValue}, {toTime, toValue}});
}

AnimationCurve AnimationCurve::Constant(float fromTime, float toTime, float value) {
    return AnimationCurve({{fromTime, value}, {toTime, value}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> value) {
    // In time order; keys of one time keep the order they were given in.
    std::vector<std::pair<float, std::size_t>> order;
    order.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) order.emplace_back(value[i].time, i);
    // Pairs compare by time and then by index, which keeps keys of equal time in their given order
    // though `std::sort` alone does not promise it.
    std::sort(order.begin(), order.end());
    keys.clear();
    for (const auto& entry : order) keys.push_back(value[entry.second]);
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    // With keys at 0, 1 and 2, adding one at 1 replaces index 1, while adding one at 1.5 inserts
    // it at index 2.
    if (at != keys.end() && at->time == key.time) {
        *at = key;
        return int(at - keys.begin());
    }
    return int(keys.insert(at, key) - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= KeyCount()) throw std::out_of_range("the curve has no key " + std::to_string(index));
    keys.erase(keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The two end checks leave times strictly between the first and last key, where a neighbour
    // exists on both sides. A curve of one key is answered here as well.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`, so the segment's span is above 0 even where keys
    // share a time. With keys at 0, 1, 1 and 2, time 1 starts from the second of the pair.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // For the line from (0, 0) to (2, 10) at time 0.5, `s` is 0.25 and the terms are 0, 1.40625,
    // 1.5625 and -0.46875, which add up to 2.5.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis: the two values, and the two slopes scaled to the segment.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
}

}  // namespace engine
