#pragma once

#include <cstdint>

#include "bake/kit/model/Mesh.h"

// Chance for the baker. Everything is a pure function of its seed, so every bake gives the same bytes.
namespace bake {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
/// In [0, 1).
float HashUnit(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

/// Smooth noise in [0, 1] with one random value per whole cell, repeating every `period` cells
/// (0 for never).
float ValueNoise(Vec2 p, std::uint32_t seed, int period = 0);
/// Octaves of value noise, each twice as fine and half as strong, in [0, 1]. Repeats every `period`
/// cells of the first octave.
float Fbm(Vec2 p, std::uint32_t seed, int octaves = 4, int period = 0);

/// A seeded stream of numbers.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint32_t NextInt();
    /// In [0, 1).
    float Next();
    float Range(float low, float high) { return low + (high - low) * Next(); }
    /// In [-1, 1).
    float Signed() { return Next() * 2 - 1; }
    bool Chance(float probability) { return Next() < probability; }

private:
    std::uint64_t state;
};

}  // namespace bake
