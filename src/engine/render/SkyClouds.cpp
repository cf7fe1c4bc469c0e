/*
 * Scatters a sky's clouds as round puffs from a seeded random source, then picks those that a view
 * can reach. Both steps share one packing, direction in xyz and reach in w, so the radius encoded
 * by the first is decoded by the second.
 */
#include "engine/render/SkyClouds.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxCloudPuffs = 24;
constexpr float kDegreesPerRadian = 180 / kPi;
/// Kept in view beyond the exact edge, against rounding.
constexpr float kViewMarginDegrees = 1;

/// A small fixed random source, so that the same seed always gives the same clouds.
struct SkyRandom {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result stays below 1.
        return float(state >> 8) / float(1u << 24);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }
};

// Unit vector: azimuth 0 looks along +z and 90 along +x, with elevation rising toward +y.
Vec3 DirectionAt(float azimuthDegrees, float elevationDegrees) {
    const float azimuth = azimuthDegrees / kDegreesPerRadian, elevation = elevationDegrees / kDegreesPerRadian;
    return {std::sin(azimuth) * std::cos(elevation), std::sin(elevation), std::cos(azimuth) * std::cos(elevation)};
}

}  // namespace

std::vector<Vec4> CloudPuffs(const Sky& sky) {
    std::vector<Vec4> puffs;
    SkyRandom random{sky.cloudSeed * 2654435761u + 1};
    // The cap can cut the last cloud short.
    for (int cloud = 0; cloud < sky.cloudCount && int(puffs.size()) < kMaxCloudPuffs; ++cloud) {
        const float azimuth = random.Range(0, 360), elevation = random.Range(7, 26);
        const int count = 3 + int(random.Next() * 3);
        for (int puff = 0; puff < count && int(puffs.size()) < kMaxCloudPuffs; ++puff) {
            // Centres the row on the azimuth: four puffs get -1.5, -0.5, 0.5 and 1.5, and the
            // third is enlarged.
            const float spread = float(puff) - float(count - 1) * 0.5f;
            const float radius = random.Range(2.5f, 5.0f) * (puff == count / 2 ? 1.3f : 1.0f);
            const Vec3 direction =
                DirectionAt(azimuth + spread * random.Range(3.0f, 5.0f), elevation + random.Range(-0.8f, 1.6f));
            puffs.emplace_back(direction, 1 / (1 - std::cos(radius / kDegreesPerRadian)));
        }
    }
    return puffs;
}

std::vector<Vec4> PuffsInView(std::span<const Vec4> puffs, Vec3 forward, float halfAngleDegrees) {
    std::vector<Vec4> seen;
    for (const Vec4& puff : puffs) {
        // Undoes the packing, as 1 - 1 / w is cos(radius); clamping keeps rounding from making
        // acos return NaN.
        const float radius = std::acos(std::clamp(1 - 1 / puff.w, -1.0f, 1.0f)) * kDegreesPerRadian;
        // Only the puff's length is divided out, so `forward` must be a unit vector.
        const float apart =
            std::acos(std::clamp(glm::dot(Vec3(puff), forward) / glm::length(Vec3(puff)), -1.0f, 1.0f)) *
            kDegreesPerRadian;
        if (apart <= halfAngleDegrees + radius + kViewMarginDegrees) seen.push_back(puff);
    }
    return seen;
}

}  // namespace engine
