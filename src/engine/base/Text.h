#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text helpers. None of them depends on the locale.
namespace engine {

/// Every piece between separators, empty ones included: "" gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Each parser takes the whole text, allowing blanks round it and a leading sign.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "True" or "False" in any case.
std::optional<bool> ParseBool(std::string_view text);

/// Where `text` stands in `names`, or the index itself when `text` is one written as digits alone.
std::optional<std::size_t> IndexOfName(std::string_view text, std::span<const char* const> names);

/// Up to `digits` significant digits without trailing zeros: "0.1", "60", "1E+07".
std::string FormatNumber(double number, int digits);

/// Formats by a pattern, rounding halves away from zero: "D2", "F1", "N0", "P0", or a picture such as "00",
/// "0.0", "0.##" or "#,##0". Throws `std::invalid_argument` for any other pattern.
std::string FormatNumber(double number, std::string_view pattern);

/// Lets a hashed container with string keys be searched by `std::string_view`, with `std::equal_to<>`.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

}  // namespace engine
