#pragma once

#include "bake/kit/model/Skeleton.h"

namespace bake {

/// Body measures that the skeleton and the body are made for.
struct HumanBuild {
    float height = 1.78f;
    /// Width and depth of the trunk and limbs: below 1 slim, above 1 heavy.
    float girth = 1;
};

/// The game's biped skeleton, standing on the origin and facing +z, arms hanging a little away from the
/// body. Bone names are those the game looks for ("Bip001 Head", the hand prop point "Dummy002 R", the
/// upper spine "Bip001 Spine1"), with the right side at +x.
Skeleton MakeHumanSkeleton(const HumanBuild& build = {});

/// The bones' names, for code that poses or dresses the figure.
namespace bones {
inline constexpr const char* kRoot = "Bip001";
inline constexpr const char* kPelvis = "Bip001 Pelvis";
inline constexpr const char* kSpine = "Bip001 Spine";
inline constexpr const char* kSpine1 = "Bip001 Spine1";
inline constexpr const char* kSpine2 = "Bip001 Spine2";
inline constexpr const char* kNeck = "Bip001 Neck";
inline constexpr const char* kHead = "Bip001 Head";
/// The bones of one side, "L" or "R".
std::string Side(std::string_view part, char side);
}  // namespace bones

}  // namespace bake
