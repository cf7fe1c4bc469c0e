#pragma once

#include <map>
#include <string>
#include <string_view>

#include "bake/kit/model/Mesh.h"

namespace bake {

/// How some bones are turned and shifted away from their rest: one key pose of a clip. Bones it does not
/// name stay at rest. Turns are Euler angles in the parent's frame (see `engine::Euler`): for a limb that
/// hangs down, a positive x turn swings it backwards.
class Pose {
public:
    /// Turns a bone further, after any turn it already has.
    Pose& Turn(std::string_view bone, Vec3 eulerDegrees);
    /// Moves a bone's head further from its rest place, in its parent's frame.
    Pose& Shift(std::string_view bone, Vec3 offset);

    Quat Rotation(std::string_view bone) const;
    Vec3 Offset(std::string_view bone) const;
    const std::map<std::string, Quat, std::less<>>& Turns() const { return turns; }
    const std::map<std::string, Vec3, std::less<>>& Shifts() const { return shifts; }

    /// The pose seen in a mirror at x = 0, with left and right bones swapped ("Bip001 L Thigh" and
    /// "Bip001 R Thigh"): the second half of a walk is the first half mirrored.
    Pose Mirrored() const;
    /// Both poses' turns and shifts, `b`'s applied after `a`'s.
    static Pose Combine(const Pose& a, const Pose& b);

private:
    std::map<std::string, Quat, std::less<>> turns;
    std::map<std::string, Vec3, std::less<>> shifts;
};

/// The name of the bone on the other side: each word "L" becomes "R" and the other way round.
std::string MirrorBoneName(std::string_view name);

}  // namespace bake
