/*
 * Draws all its numbers from one shared Mersenne Twister, so each draw shifts the results of those
 * after it. Without a call to Seed, the sequence starts from the fixed seed below.
 */
#include "engine/scene/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Engine() {
    static std::mt19937_64 engine(20180327);
    return engine;
}

// Spelled out rather than taken from <random>'s distributions, whose results differ between libraries.
double Unit() {
    // Takes the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, giving 0
    // up to but not including 1.
    return double(Engine()() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Engine().seed(seed);
}

float Random::Range(float min, float max) {
    // Dividing by 2^53 - 1 lets the largest draw reach max itself. The clamp catches rounding to
    // float and copes with min above max.
    const float value =
        float(double(min) + (double(max) - double(min)) * double(Engine()() >> 11) / 9007199254740991.0);
    return glm::clamp(value, glm::min(min, max), glm::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return min + int(Unit() * double(max - min));
}

float Random::Value01() {
    return Range(0.0f, 1.0f);
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 v = InsideUnitSphere();
        const float length = glm::length(v);
        if (length > 1e-4f) return v / length;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Redrawing points of the cube that fall outside the ball keeps the rest evenly spread.
        if (glm::dot(v, v) <= 1) return v;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1) return v;
    }
}

}  // namespace engine
