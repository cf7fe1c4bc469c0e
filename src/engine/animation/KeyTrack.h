#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class Interpolation { Step, Linear, Cubic };

/// Keys of one vector or rotation over time, as a clip stores a position, a rotation or a scale. Times rise;
/// `values` has one entry per time, and so have `inTangents` and `outTangents` for cubic tracks (slopes per
/// second). Rotations turn along the shorter arc between keys, and cubic rotations are renormalised.
template <class T>
struct KeyTrack {
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;
    std::vector<T> values;
    std::vector<T> inTangents;
    std::vector<T> outTangents;

    bool IsEmpty() const { return times.empty(); }
    float EndTime() const { return times.empty() ? 0 : times.back(); }

    /// Adds a key after the last one.
    void Add(float time, T value) {
        times.push_back(time);
        values.push_back(value);
    }
    void Add(float time, T value, T inTangent, T outTangent) {
        Add(time, value);
        inTangents.push_back(inTangent);
        outTangents.push_back(outTangent);
    }

    /// The value at a time, held at the first and last keys beyond the ends.
    T Evaluate(float time) const {
        if (times.size() == 1 || time <= times.front()) return values.front();
        if (time >= times.back()) return values.back();
        const std::size_t next = std::size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin());
        const std::size_t previous = next - 1;
        const float span = times[next] - times[previous];
        const float s = span > 0 ? (time - times[previous]) / span : 0;
        const T& a = values[previous];
        const T& b = values[next];
        switch (interpolation) {
            case Interpolation::Step: return a;
            case Interpolation::Linear: return Mix(a, b, s);
            case Interpolation::Cubic: break;
        }
        const bool hasTangents = inTangents.size() == times.size() && outTangents.size() == times.size();
        if (!hasTangents) return Mix(a, b, s);
        const float s2 = s * s;
        const float s3 = s2 * s;
        const T mixed = a * (2 * s3 - 3 * s2 + 1) + outTangents[previous] * ((s3 - 2 * s2 + s) * span) +
                        b * (-2 * s3 + 3 * s2) + inTangents[next] * ((s3 - s2) * span);
        if constexpr (std::is_same_v<T, Quat>) {
            return glm::normalize(mixed);
        } else {
            return mixed;
        }
    }

private:
    static T Mix(const T& a, const T& b, float s) {
        if constexpr (std::is_same_v<T, Quat>) {
            return Slerp(a, b, s);
        } else {
            return a + (b - a) * s;
        }
    }
};

}  // namespace engine
