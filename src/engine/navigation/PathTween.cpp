#include "engine/navigation/PathTween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Points of the polyline that stands for each stretch of curve between two nodes.
constexpr int kSamplesPerSegment = 16;
/// Nodes nearer than this to the one before are the same node.
constexpr float kSameNode = 1e-4f;

std::vector<Vec3> DistinctNodes(std::span<const Vec3> nodes, bool closed) {
    std::vector<Vec3> distinct;
    for (const Vec3& node : nodes) {
        if (distinct.empty() || glm::distance(distinct.back(), node) > kSameNode) distinct.push_back(node);
    }
    if (closed) {
        while (distinct.size() > 1 && glm::distance(distinct.back(), distinct.front()) <= kSameNode) {
            distinct.pop_back();
        }
    }
    return distinct;
}

/// A point of the curve through `p1` and `p2`, shaped by their neighbours, with `t` from 0 to 1. The knots are
/// spaced by the square root of the distances, so that the curve neither loops nor overshoots at sharp turns.
Vec3 CurvePoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t1 = std::sqrt(glm::distance(p0, p1));
    const float t2 = t1 + std::sqrt(glm::distance(p1, p2));
    const float t3 = t2 + std::sqrt(glm::distance(p2, p3));
    const float u = t1 + (t2 - t1) * t;
    const Vec3 a1 = (t1 - u) / t1 * p0 + u / t1 * p1;
    const Vec3 a2 = (t2 - u) / (t2 - t1) * p1 + (u - t1) / (t2 - t1) * p2;
    const Vec3 a3 = (t3 - u) / (t3 - t2) * p2 + (u - t2) / (t3 - t2) * p3;
    const Vec3 b1 = (t2 - u) / t2 * a1 + u / t2 * a2;
    const Vec3 b2 = (t3 - u) / (t3 - t1) * a2 + (u - t1) / (t3 - t1) * a3;
    return (t2 - u) / (t2 - t1) * b1 + (u - t1) / (t2 - t1) * b2;
}

}  // namespace

PathTween::PathTween(std::span<const Vec3> nodes, PathTweenSettings settings) : settings(std::move(settings)) {
    const bool closed = this->settings.closed;
    const std::vector<Vec3> points = DistinctNodes(nodes, closed);
    const int count = int(points.size());
    samples.push_back(points.empty() ? Vec3(0) : points.front());
    lengths.push_back(0);
    const int segments = count < 2 ? 0 : closed ? count : count - 1;
    // An open path's ends get made-up neighbours straight ahead, so that it starts and ends along its end stretch.
    const auto node = [&](int index) {
        if (closed) return points[(index + count) % count];
        if (index < 0) return 2.0f * points[0] - points[1];
        if (index >= count) return 2.0f * points[count - 1] - points[count - 2];
        return points[index];
    };
    for (int segment = 0; segment < segments; ++segment) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vec3 point = k == kSamplesPerSegment ? node(segment + 1)
                                                       : CurvePoint(node(segment - 1), node(segment), node(segment + 1),
                                                                    node(segment + 2), float(k) / kSamplesPerSegment);
            lengths.push_back(lengths.back() + glm::distance(samples.back(), point));
            samples.push_back(point);
        }
    }
    Place(0);
}

float PathTween::Duration() const {
    return settings.speed > 0 ? Length() / settings.speed : std::max(settings.duration, 0.0f);
}

Vec3 PathTween::PointAt(float distance) const {
    const float length = Length();
    if (!(length > 0)) return samples.front();
    distance = settings.closed ? Repeat(distance, length) : std::clamp(distance, 0.0f, length);
    const auto after = std::upper_bound(lengths.begin(), lengths.end(), distance);
    if (after == lengths.end()) return samples.back();
    const std::size_t index = std::size_t(after - lengths.begin());
    return Lerp(samples[index - 1], samples[index], InverseLerp(lengths[index - 1], lengths[index], distance));
}

void PathTween::Place(float distance) {
    position = PointAt(distance);
    const float duration = Duration();
    const float ahead = duration > 0 ? Length() / duration * settings.lookAhead : 0;
    const Vec3 heading = PointAt(distance + std::max(ahead, kSameNode)) - position;
    if (glm::length(heading) > kSameNode) rotation = LookRotation(heading);
}

void PathTween::Advance(float seconds) {
    if (done) return;
    elapsed += std::max(seconds, 0.0f);
    const float duration = Duration();
    const bool ended = !(elapsed < duration);
    if (ended) {
        // A closed path ends where it began; the last placing is exact, so that nothing drifts lap after lap.
        position = settings.closed ? samples.front() : samples.back();
        done = true;
        if (settings.onComplete) {
            const std::function<void()> onComplete = settings.onComplete;
            onComplete();
        }
        return;
    }
    Place(Length() * elapsed / duration);
}

}  // namespace engine
