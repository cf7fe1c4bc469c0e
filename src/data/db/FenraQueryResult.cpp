/*
 * Converts loosely typed result cells to one wanted type, falling back to 0 or empty text.
 */
#include "data/db/FenraQueryResult.h"

#include "engine/base/Text.h"

#include <fmt/format.h>
#include <cmath>

std::int64_t CellToInt64(const FenraCell& cell) {
    if (const auto* integer = std::get_if<std::int64_t>(&cell)) return *integer;
    if (const auto* real = std::get_if<double>(&cell)) {
        // Casting NaN or a double beyond the 64-bit range is undefined, so the limit sits just
        // under 2^63, about 9.22e18. Fractions are cut: 3.9 gives 3.
        return std::isfinite(*real) && std::abs(*real) < 9.2e18 ? std::int64_t(*real) : 0;
    }
    if (const auto* text = std::get_if<std::string>(&cell)) return engine::ParseInt64(*text).value_or(0);
    return 0;
}

std::string CellToText(const FenraCell& cell) {
    if (const auto* integer = std::get_if<std::int64_t>(&cell)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&cell)) return fmt::format("{}", *real);
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    return {};
}
