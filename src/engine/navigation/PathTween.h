#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct PathTweenSettings {
    /// Units a second; when 0 the whole path takes `duration` seconds.
    float speed = 0;
    float duration = 1;
    /// Goes on from the last node back to the first.
    bool closed = false;
    /// How far ahead, in seconds of travel, lies the point that the mover faces.
    float lookAhead = 0.1f;
    /// Called once, when the end is reached.
    std::function<void()> onComplete;
};

/// Moves a point at an even pace along a smooth curve through nodes, facing the way it goes: a helicopter flying
/// its circuit, a van rolling down a street. Its owner advances it each frame and places the mover from it.
class PathTween {
public:
    /// Nodes that repeat the one before are dropped. With fewer than two left the path has no length, and the
    /// first advance ends it.
    PathTween(std::span<const Vec3> nodes, PathTweenSettings settings);

    void Advance(float seconds);

    Vec3 Position() const { return position; }
    /// Faces along the path, up kept up; unchanged where the path gives no direction.
    Quat Rotation() const { return rotation; }
    bool IsDone() const { return done; }
    float Length() const { return lengths.back(); }
    float Duration() const;
    /// The point `distance` along the path, which wraps round a closed path.
    Vec3 PointAt(float distance) const;

private:
    void Place(float distance);

    PathTweenSettings settings;
    /// The curve as a fine polyline, and the length along it to each of its points.
    std::vector<Vec3> samples;
    std::vector<float> lengths;
    float elapsed = 0;
    bool done = false;
    Vec3 position{};
    Quat rotation = kNoRotation;
};

}  // namespace engine
