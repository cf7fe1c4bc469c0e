#include "core/utils/MathfHelper.h"

#include <algorithm>

namespace {

// One turn towards [0, 360]: values further out are not brought in.
float OneTurn(float value) {
    if (value > 360) return value - 360;
    if (value < 0) return value + 360;
    return value;
}

}  // namespace

float MathfHelper::Range(float value, float min, float max) {
    return std::max(min, std::min(max, value));
}

float MathfHelper::Range360(float value) {
    return OneTurn(value);
}

float MathfHelper::EulerRange(float value, float a, float b) {
    const float min = std::min(a, b);
    const float max = std::max(a, b);
    if (min < 0 && max > 0) {
        value = OneTurn(value);
        // Outside the range lies the gap from max up to min + 360; a value there goes to the nearer bound, and
        // one in the middle to max.
        if (max < value && value < min + 360) return value - max > (min + 360) - value ? min : max;
        return value;
    }
    if (min < 0 && max < 0) {
        if (value > 360) {
            value -= 720;
        } else if (value > 0) {
            value -= 360;
        }
        return Range(value, min, max);
    }
    return Range(OneTurn(value), min, max);
}
