/*
 * Turns a handful of key poses into a densely sampled Clip of rotation and translation tracks. Key
 * collects the poses in time order; Build then decides which bones need a track, lays out the
 * values of each as knots, and reads a spline through them at evenly spaced times. Keys may be
 * added in whatever order, but at least one must be there before Build. The samples lie close
 * enough together for a player to interpolate them linearly.
 */
#include "bake/kit/model/ClipBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace bake {
namespace {

struct Knot {
    float time;
    Vec4 value;
};

/// A cubic through the knots with tangents from each knot's neighbours, at a time inside them.
Vec4 Cardinal(const std::vector<Knot>& knots, float time) {
    std::size_t i = 1;
    while (i + 2 < knots.size() && knots[i + 1].time <= time) ++i;
    // The segment from k1 to k2 holds the time; k0 and k3 only shape its tangents. In the last
    // segment k3 falls back to k2, so the index stays in range.
    const Knot &k0 = knots[i - 1], &k1 = knots[i], &k2 = knots[i + 1], &k3 = knots[std::min(i + 2, knots.size() - 1)];
    const float span = k2.time - k1.time;
    // Two keys at the same time make an empty segment, and the division below needs a positive
    // span.
    if (span <= 0) return k1.value;
    const float t = std::clamp((time - k1.time) / span, 0.0f, 1.0f);
    const auto tangent = [](const Knot& before, const Knot& after) {
        const float dt = after.time - before.time;
        return dt > 0 ? (after.value - before.value) / dt : Vec4(0);
    };
    // Tangents are slopes per second, while the cubic runs over t from 0 to 1, hence the factor
    // span.
    const Vec4 m1 = tangent(k0, k2) * span, m2 = tangent(k1, k3) * span;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * k1.value + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * k2.value + (t3 - t2) * m2;
}

}  // namespace

ClipBuilder::ClipBuilder(std::string name, float length, bool loop)
    : name(std::move(name)), length(length), loop(loop) {}

ClipBuilder& ClipBuilder::Key(float time, const Pose& pose) {
    if (time < 0 || time > length) throw std::out_of_range("A key of clip " + name + " lies outside it");
    // The upper bound keeps keys sorted, and a key at a time already taken goes after the earlier
    // one.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const KeyPose& key) { return t < key.time; });
    keys.insert(after, {time, pose});
    return *this;
}

Clip ClipBuilder::Build(const Skeleton& skeleton, const Skeleton::Rig& rig, float samplesPerSecond) const {
    if (keys.empty()) throw std::logic_error("Clip " + name + " has no keys");
    std::set<std::string> turned, shifted;
    for (const KeyPose& key : keys) {
        for (const auto& [bone, q] : key.pose.Turns()) turned.insert(bone);
        for (const auto& [bone, v] : key.pose.Shifts()) shifted.insert(bone);
    }
    if (whole && skeleton.Count() > 0) {
        for (const Bone& bone : skeleton.Bones()) turned.insert(bone.name);
        // Only the first bone gets a translation track of its own here; other bones get one when a
        // key shifts them.
        shifted.insert(skeleton.Bones().front().name);
    }

    // The knots of one property: the keys, with neighbours added past both ends.
    const auto knotsOf = [&](auto valueOf) {
        std::vector<Knot> inner;
        inner.reserve(keys.size());
        for (const KeyPose& key : keys) inner.push_back({key.time, valueOf(key.pose)});
        const int n = int(inner.size());
        std::vector<Knot> knots;
        for (int j = -2; j < n + 2; ++j) {
            if (loop) {
                // Rounds towards minus infinity, which plain integer division does not. With 3
                // keys, j = -1 gives wraps -1 and key 2, one length earlier; j = 3 gives wraps 1
                // and key 0, one length later.
                const int wraps = j < 0 ? -((-j + n - 1) / n) : j / n;
                const Knot& knot = inner[j - wraps * n];
                knots.push_back({knot.time + float(wraps) * length, knot.value});
            } else {
                // Without a loop the end keys repeat at one-second steps, so the outer knots have
                // distinct times.
                const Knot& knot = inner[std::clamp(j, 0, n - 1)];
                knots.push_back({knot.time + float(j - std::clamp(j, 0, n - 1)), knot.value});
            }
        }
        return knots;
    };

    // Rounds up, so the spacing never exceeds the one asked for: 0.5 s at 30 gives 15 steps and 16
    // times, both ends included.
    const int samples = std::max(1, int(std::ceil(length * samplesPerSecond)));
    std::vector<float> times;
    for (int i = 0; i <= samples; ++i) times.push_back(length * float(i) / float(samples));

    Clip clip;
    clip.name = name;
    clip.loop = loop;
    for (const std::string& bone : turned) {
        const int index = skeleton.Find(bone);
        Quat previous = engine::kNoRotation;
        std::vector<Knot> knots = knotsOf([&](const Pose& pose) {
            // Neighbouring keys must lie in one hemisphere, or the spline would take the long way round.
            Quat q = pose.Rotation(bone);
            if (glm::dot(q, previous) < 0) q = -q;
            previous = q;
            return Vec4(q.x, q.y, q.z, q.w);
        });
        Track track{rig.nodes.at(index), Channel::Rotation, times, {}};
        for (float t : times) {
            const Vec4 v = Cardinal(knots, t);
            // Blending the four components leaves a quaternion that is not of unit length. Quat
            // takes w first, whereas the knots store it last.
            const Quat q = glm::normalize(Quat(v.w, v.x, v.y, v.z));
            track.values.emplace_back(q.x, q.y, q.z, q.w);
        }
        if (loop) track.values.back() = track.values.front();
        clip.tracks.push_back(std::move(track));
    }
    for (const std::string& bone : shifted) {
        const int index = skeleton.Find(bone);
        const Bone& b = skeleton.Bones()[index];
        // Keys hold offsets from rest, but a track holds the full place relative to the parent, so
        // the rest place is added to every sample.
        const Vec3 rest = b.parent >= 0 ? b.head - skeleton.Head(b.parent) : b.head;
        std::vector<Knot> knots = knotsOf([&](const Pose& pose) { return Vec4(pose.Offset(bone), 0); });
        Track track{rig.nodes.at(index), Channel::Translation, times, {}};
        for (float t : times) track.values.emplace_back(rest + Vec3(Cardinal(knots, t)), 0);
        if (loop) track.values.back() = track.values.front();
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

}  // namespace bake
