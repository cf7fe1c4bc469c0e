/*
 * Turns integer seeds into repeatable pseudo-random values. Hash feeds HashUnit, ValueNoise blends
 * the HashUnit values at a cell's four corners, and Fbm sums ValueNoise at rising frequencies;
 * none of these keeps state. Random stands apart: each draw advances its own state, so the order
 * of calls decides which number a caller gets.
 */
#include "bake/kit/Noise.h"

#include <cmath>

namespace bake {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A few rounds of multiply and shift mix every input bit into every output bit.
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float HashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A float holds 24 bits exactly, so dropping the low 8 keeps the largest result just under 1
    // instead of rounding up to it.
    return float(Hash(a, b, c) >> 8) / float(1u << 24);
}

float ValueNoise(Vec2 p, std::uint32_t seed, int period) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const float tx = p.x - fx, ty = p.y - fy;
    const auto corner = [&](int x, int y) {
        // C++ remainders keep the sign, so the period is added back: with period 4, x = -1 gives
        // -1, then 3.
        if (period > 0) x = ((x % period) + period) % period, y = ((y % period) + period) % period;
        return HashUnit(std::uint32_t(x), std::uint32_t(y), seed);
    };
    const int x = int(fx), y = int(fy);
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = corner(x, y) + (corner(x + 1, y) - corner(x, y)) * sx;
    const float bottom = corner(x, y + 1) + (corner(x + 1, y + 1) - corner(x, y + 1)) * sx;
    return top + (bottom - top) * sy;
}

float Fbm(Vec2 p, std::uint32_t seed, int octaves, int period) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += ValueNoise(p, seed + std::uint32_t(octave) * 101u, period) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        p *= 2.0f;
        // The period doubles along with p, so every octave repeats over the same stretch of the
        // caller's space.
        period *= 2;
    }
    return weight > 0 ? sum / weight : 0;
}

std::uint32_t Random::NextInt() {
    // SplitMix64.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return std::uint32_t((z ^ (z >> 31)) >> 32);
}

float Random::Next() {
    return float(NextInt() >> 8) / float(1u << 24);
}

}  // namespace bake
