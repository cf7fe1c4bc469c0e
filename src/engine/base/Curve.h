#pragma once

#include <vector>

// Key-framed float curves, as designers draw them for recoil, sway and progress.
namespace engine {

/// One key of a curve. Tangents are slopes in value per unit of time; an infinite tangent holds the value
/// of the key before it until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

/// A float that varies over time through its keys, with cubic Hermite segments shaped by the keys'
/// tangents. Before the first key it holds the first value, after the last the last. Keys stay in order of
/// time. A plain value: copy it freely.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (`fromTime`, `fromValue`) to (`toTime`, `toValue`).
    static AnimationCurve Linear(float fromTime, float fromValue, float toTime, float toValue);
    /// The same ends, leaving and arriving with zero slope.
    static AnimationCurve EaseInOut(float fromTime, float fromValue, float toTime, float toValue);
    static AnimationCurve Constant(float fromTime, float toTime, float value);

    /// The value at a time; 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& GetKeys() const { return keys; }
    void SetKeys(std::vector<Keyframe> value);
    /// Inserts a key in time order and returns its index; a key at the time of an existing one replaces it.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    void RemoveKey(int index);
    int KeyCount() const { return int(keys.size()); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine
