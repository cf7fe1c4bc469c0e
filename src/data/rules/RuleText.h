#pragma once

#include <fmt/format.h>
#include <string>
#include <vector>

#include "engine/base/Text.h"

// Small helpers that the game rules share.

/// The pieces between the separators, empty ones included: "" gives one empty piece.
using engine::Split;

/// An amount times a factor, as the game's cash and gold amounts have always been made whole: the product in
/// single precision, cut towards zero. 5000 x 1.05f is 5250, where a product in double precision gives 5249.
inline int SinglePrecisionProduct(int count, float factor) {
    const float product = static_cast<float>(count) * factor;
    return static_cast<int>(product);
}

/// The standard time-span text: an optional minus, the days and a point when there are any, then hh:mm:ss.
inline std::string TimeSpanText(long long seconds) {
    const bool negative = seconds < 0;
    const long long total = negative ? -seconds : seconds;
    const long long days = total / 86400;
    std::string text = negative ? "-" : "";
    if (days > 0) text += std::to_string(days) + ".";
    return text + fmt::format("{:02}:{:02}:{:02}", total / 3600 % 24, total / 60 % 60, total % 60);
}
