/*
 * Parses and formats text with std::from_chars and fmt. The number parsers give no value, rather
 * than a partial one, unless the text is used up to its end. Pattern formatting first turns the
 * pattern into a NumberLayout, which Lay then applies to the digits of a rounded whole number.
 */
#include "engine/base/Text.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes no plus sign, so one is removed; "+-5" keeps its plus and fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Refuses overflow, leftover characters, and the "inf" and "nan" that from_chars reads for
    // floating types.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(double(number))) return std::nullopt;
    return number;
}

// Touches the 26 ASCII letters only, so the bytes of other UTF-8 characters pass through
// unchanged.
std::string ShiftLetters(std::string_view text, char first, char newFirst) {
    std::string result(text);
    for (char& c : result) {
        if (c >= first && c < first + 26) c = char(c - first + newFirst);
    }
    return result;
}

struct NumberLayout {
    int minWholeDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool groupThousands = false;
};

std::string Lay(double number, NumberLayout layout) {
    // Decimals are shifted into the whole number, and zero padding keeps enough digits to cut them
    // off again: 0.05 with two decimals becomes 5, then "005", then "0" and "05".
    const double scaled = std::round(std::abs(number) * std::pow(10.0, layout.maxDecimals));
    const std::string digits =
        fmt::format("{:0{}.0f}", scaled, std::max(1, layout.minWholeDigits + layout.maxDecimals));
    std::string whole = digits.substr(0, digits.size() - layout.maxDecimals);
    std::string decimals = digits.substr(whole.size());
    while (std::ssize(decimals) > layout.minDecimals && decimals.back() == '0') decimals.pop_back();
    if (layout.groupThousands) {
        // Going from the right keeps the positions still to come valid: 1234567 takes commas at 4,
        // then at 1.
        for (auto at = std::ssize(whole) - 3; at > 0; at -= 3) whole.insert(at, ",");
    }
    // A negative that rounds to zero gets no minus sign: -0.4 without decimals is "0".
    return (number < 0 && scaled != 0 ? "-" : "") + whole + (decimals.empty() ? "" : ".") + decimals;
}

// Each 0 is a digit that must appear; the length of the part after the point is the most decimals.
// "0.##" gives 1, 0 and 2, so 2.5 stays "2.5".
NumberLayout ReadPicture(std::string_view picture) {
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(std::min(picture.size(), whole.size() + 1));
    return {int(std::ranges::count(whole, '0')), int(std::ranges::count(decimals, '0')), int(decimals.size()),
            Contains(whole, ",")};
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    // What is left after the last separator, which may be empty: "a," split at the comma gives "a"
    // and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match for ever without moving on. Inserted text is not searched again:
    // "aa" to "b" in "aaa" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<std::size_t> IndexOfName(std::string_view text, std::span<const char* const> names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text == names[i]) return i;
    }
    // Blanks and signs are refused here, unlike in the parsers above; an index must be below the
    // number of names.
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number >= names.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

std::string FormatNumber(double number, int digits) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{:.{}G}", number + 0.0, digits);  // Adding zero turns -0 into 0.
}

std::string FormatNumber(double number, std::string_view pattern) {
    if (!std::isfinite(number)) return FormatNumber(number, 1);
    if (!pattern.empty() && pattern.find_first_not_of("0#,.") == std::string_view::npos) {
        return Lay(number, ReadPicture(pattern));
    }
    const std::string kind = ToUpper(pattern.substr(0, 1));
    // Without digits, D means D1 and F, N and P get two decimals; digits that do not parse become
    // -1 and end in the throw.
    const int digits = pattern.size() > 1 ? ParseInt(pattern.substr(1)).value_or(-1) : (kind == "D" ? 1 : 2);
    if (digits >= 0 && digits < 100) {
        if (kind == "D") return Lay(number, {.minWholeDigits = digits});
        if (kind == "F") return Lay(number, {1, digits, digits, false});
        if (kind == "N") return Lay(number, {1, digits, digits, true});
        // "P0" of 0.256 gives "26 %".
        if (kind == "P") return Lay(number * 100, {1, digits, digits, true}) + " %";
    }
    throw std::invalid_argument(fmt::format("unknown number pattern \"{}\"", pattern));
}

}  // namespace engine
