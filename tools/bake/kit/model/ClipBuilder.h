#pragma once

#include <string>
#include <vector>

#include "bake/kit/model/Pose.h"
#include "bake/kit/model/Skeleton.h"

namespace bake {

/// Makes a clip from a few key poses and their times: a walk is four poses and a length. Between keys the
/// motion eases through its neighbours (a cardinal spline), sampled densely so that linear playback stays
/// smooth. A looping clip wraps round, and its last sample equals its first.
class ClipBuilder {
public:
    ClipBuilder(std::string name, float length, bool loop);

    /// The pose at a time in [0, length]. A looping clip needs no key at its length: the key at 0 stands there.
    ClipBuilder& Key(float time, const Pose& pose);

    /// Tracks every bone, and the root's place, also those that no key moves: playing the clip then leaves
    /// nothing of the pose before it (a shot from the hip after a run keeps no running legs).
    ClipBuilder& Whole() {
        whole = true;
        return *this;
    }

    /// Tracks for every bone that some key turns or shifts, on the rig's nodes.
    Clip Build(const Skeleton& skeleton, const Skeleton::Rig& rig, float samplesPerSecond = 30) const;

private:
    struct KeyPose {
        float time;
        Pose pose;
    };

    std::string name;
    float length;
    bool loop;
    bool whole = false;
    std::vector<KeyPose> keys;
};

}  // namespace bake
