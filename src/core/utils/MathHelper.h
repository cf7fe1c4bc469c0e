#pragma once

#include <cmath>

/// Float comparison within a tolerance.
class MathHelper {
public:
    static constexpr float DEFAULT_ERROR = 0.01f;

    /// Whether the two differ by at most `error`; false when either is not a number.
    static bool Equal(float left, float right, float error) { return std::abs(left - right) <= error; }
    static bool Equal(float left, float right) { return Equal(left, right, DEFAULT_ERROR); }
};
