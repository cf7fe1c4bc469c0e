/*
 * Lays out the biped from fixed body measures, scaled to the build asked for. Every bone is placed
 * by its point in the figure's own space, measured from the floor between the feet rather than
 * from its parent, and each parent is added before its children.
 */
#include "bake/kit/human/HumanSkeleton.h"

#include <cmath>

namespace bake {

// Puts the side between the prefix and the part: `Side("Thigh", 'L')` gives "Bip001 L Thigh".
std::string bones::Side(std::string_view part, char side) {
    return std::string("Bip001 ") + side + " " + std::string(part);
}

Skeleton MakeHumanSkeleton(const HumanBuild& build) {
    // Measured on a 1.78 m man; everything scales with the height, the trunk's width with the girth.
    const float s = build.height / 1.78f;
    const float g = build.girth;
    // `widen` touches x only, so a heavier build moves shoulders and legs apart without making the
    // figure taller or deeper.
    const auto at = [&](float x, float y, float z, float widen = 1) { return Vec3(x * s * widen, y * s, z * s); };
    Skeleton skeleton;
    skeleton.Add(bones::kRoot, -1, at(0, 0.98f, 0));
    skeleton.Add(bones::kPelvis, bones::kRoot, at(0, 0.98f, 0));
    skeleton.Add(bones::kSpine, bones::kPelvis, at(0, 1.06f, 0));
    skeleton.Add(bones::kSpine1, bones::kSpine, at(0, 1.18f, 0));
    skeleton.Add(bones::kSpine2, bones::kSpine1, at(0, 1.30f, 0));
    skeleton.Add(bones::kNeck, bones::kSpine2, at(0, 1.47f, -0.01f));
    skeleton.Add(bones::kHead, bones::kNeck, at(0, 1.56f, 0));
    // The arms hang 12 degrees out from the body.
    const float out = std::sin(12 * engine::kDegToRad), down = std::cos(12 * engine::kDegToRad);
    for (char side : {'L', 'R'}) {
        const float x = side == 'R' ? 1.0f : -1.0f;
        const auto part = [&](std::string_view name) { return bones::Side(name, side); };
        skeleton.Add(part("Clavicle"), bones::kNeck, at(x * 0.03f, 1.44f, 0, g));
        const Vec3 shoulder = at(x * 0.19f, 1.43f, 0, g);
        // A unit vector down the arm, about (0.21, -0.98, 0) on the right. Lengths along it scale
        // with height alone, so girth shifts the shoulder but leaves the arm as long as before.
        const Vec3 along{x * out, -down, 0};
        skeleton.Add(part("UpperArm"), part("Clavicle"), shoulder);
        skeleton.Add(part("Forearm"), part("UpperArm"), shoulder + along * (0.28f * s));
        const Vec3 wrist = shoulder + along * (0.54f * s);
        skeleton.Add(part("Hand"), part("Forearm"), wrist);
        // Where a held prop sits: in the palm, a little forward.
        skeleton.Add(std::string(side == 'R' ? "Dummy002 R" : "Dummy002 L"), part("Hand"),
                     wrist + along * (0.08f * s) + Vec3(-x * 0.01f, 0, 0.01f) * s);
    }
    for (char side : {'L', 'R'}) {
        const float x = side == 'R' ? 1.0f : -1.0f;
        const auto part = [&](std::string_view name) { return bones::Side(name, side); };
        // The knee sits a little forward of the ankle and the toe well ahead of it, in line with
        // the figure facing +z.
        skeleton.Add(part("Thigh"), bones::kPelvis, at(x * 0.095f, 0.93f, 0, g));
        skeleton.Add(part("Calf"), part("Thigh"), at(x * 0.10f, 0.50f, 0.01f, g));
        skeleton.Add(part("Foot"), part("Calf"), at(x * 0.10f, 0.085f, -0.02f, g));
        skeleton.Add(part("Toe0"), part("Foot"), at(x * 0.10f, 0.02f, 0.12f, g));
    }
    return skeleton;
}

}  // namespace bake
