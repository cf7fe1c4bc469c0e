#include "engine/navigation/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {
namespace {

/// The lattice's shuffled indices, twice over so that sums of two need no wrapping. Made at compile time from a
/// fixed seed, so that every run builds the same terrain.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> shuffled{};
    for (int i = 0; i < 256; ++i) shuffled[i] = std::uint8_t(i);
    std::uint32_t state = 0x2545f491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = int((state >> 8) % std::uint32_t(i + 1));
        const std::uint8_t kept = shuffled[i];
        shuffled[i] = shuffled[j];
        shuffled[j] = kept;
    }
    std::array<std::uint8_t, 512> twice{};
    for (int i = 0; i < 512; ++i) twice[i] = shuffled[i % 256];
    return twice;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

struct Gradient {
    float x, y;
};

/// Eight unit gradients, evenly round the circle.
constexpr float kDiagonal = 0.70710678f;
constexpr std::array<Gradient, 8> kGradients = {{{1, 0},
                                                 {-1, 0},
                                                 {0, 1},
                                                 {0, -1},
                                                 {kDiagonal, kDiagonal},
                                                 {-kDiagonal, kDiagonal},
                                                 {kDiagonal, -kDiagonal},
                                                 {-kDiagonal, -kDiagonal}}};
/// With unit gradients the noise stays within this of zero; it is stretched to fill 0 to 1.
constexpr float kReach = 0.70710678f;

float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Slope(int hash, float x, float y) {
    const Gradient gradient = kGradients[hash & 7];
    return gradient.x * x + gradient.y * y;
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const int cellX = int(std::fmod(floorX, 256.0f) + 256) & 255;
    const int cellY = int(std::fmod(floorY, 256.0f) + 256) & 255;
    const float fx = x - floorX;
    const float fy = y - floorY;
    const int row = kPermutation[cellX];
    const int rowNext = kPermutation[cellX + 1];
    const float bottom =
        std::lerp(Slope(kPermutation[row + cellY], fx, fy), Slope(kPermutation[rowNext + cellY], fx - 1, fy), Fade(fx));
    const float top = std::lerp(Slope(kPermutation[row + cellY + 1], fx, fy - 1),
                                Slope(kPermutation[rowNext + cellY + 1], fx - 1, fy - 1), Fade(fx));
    const float noise = std::lerp(bottom, top, Fade(fy));
    return Clamp01(0.5f + noise / (2 * kReach));
}

}  // namespace engine
