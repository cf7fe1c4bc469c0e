/*
 * Classifies, filters and formats short texts, mostly for display: numbers, clock times, sizes and
 * colours. The character tests are plain ASCII comparisons independent of the locale, and text
 * beyond ASCII is handled as raw UTF-8 bytes. The float clock functions round through `RoundToInt`
 * and then share the int versions, which pad through `ToSeconds`. Bad input is treated function by
 * function: some throw, others return an empty or default value.
 */
#include "core/utils/StringUtils.h"

#include "engine/base/Text.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The start of the UTF-8 character that ends just before `end`.
std::size_t StartOfCharBefore(std::string_view text, std::size_t end) {
    // `end` must be at least 1, or the subtraction wraps round. From there the loop steps back
    // over continuation bytes, those of the form 10xxxxxx.
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return start;
}

// Rounds to the nearest int, halves to even, and keeps the result inside the int range.
int RoundToInt(float value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(double(value));
    // The negated comparison is also true for NaN, which therefore ends up as `INT_MIN` and never
    // reaches the cast, where it would be undefined.
    if (!(rounded > double(INT_MIN))) return INT_MIN;
    if (rounded >= double(INT_MAX)) return INT_MAX;
    return int(rounded);
}

std::string TwoDigits(long long value) {
    return fmt::format("{:02}", value);
}

}  // namespace

bool StringUtils::IsBool(std::string_view text) {
    const std::string lower = engine::ToLower(text);
    return lower == "true" || lower == "false";
}

bool StringUtils::ContainsLetter(std::string_view text) {
    // Anything other than a digit, '-' or '.' counts as a letter here, including blanks and the
    // bytes of non-ASCII characters.
    return std::ranges::any_of(text, [](char c) { return !IsDigit(c) && c != '-' && c != '.'; });
}

bool StringUtils::IsInteger(std::string_view text) {
    // Only the characters are checked, not their order: "1-2" and the empty text pass too, so a
    // true result does not promise that the text parses.
    return std::ranges::all_of(text, [](char c) { return IsDigit(c) || c == '-'; });
}

std::string StringUtils::OnlyLetter(std::string_view text) {
    std::string letters;
    std::ranges::copy_if(text, std::back_inserter(letters), IsAsciiLetter);
    return letters;
}

// Digits are gathered from the whole text and read as one number, and a minus sign is dropped:
// "-1a2" gives 12.
int StringUtils::OnlyInteger(std::string_view text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), IsDigit);
    if (digits.empty()) throw std::invalid_argument(fmt::format("\"{}\" holds no digit", text));
    int value = 0;
    // With at least one digit and nothing but digits, overflow is the only way left to fail;
    // "2147483648" is the first value that throws.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) throw std::overflow_error(fmt::format("\"{}\" is too large", text));
    return value;
}

// Cuts at the first point without rounding: "12.75" gives "12" and ".5" gives an empty text.
std::string StringUtils::FloatStrToIntStr(std::string_view text) {
    if (text.empty()) return {};
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) throw std::out_of_range(fmt::format("\"{}\" has no '.'", text));
    return std::string(text.substr(0, point));
}

std::string StringUtils::Name(std::string_view text) {
    if (text.size() >= 2 && IsBlank(text.back())) {
        // The final blank is one byte, so this finds the whole character before it. If that is no
        // ASCII letter or digit, it is cut off together with the blank: "Rifle★ " becomes "Rifle",
        // while "Rifle " only loses its blank below.
        const std::size_t mark = StartOfCharBefore(text, text.size() - 1);
        if (!IsAsciiLetter(text[mark]) && !IsDigit(text[mark])) text = text.substr(0, mark);
    }
    const auto first = std::ranges::find_if_not(text, IsBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    // In an all-blank text `first` runs to the end and `last` to the beginning; the comparison
    // turns that into an empty result instead of an invalid range.
    return first < last ? std::string(first, last) : std::string();
}

bool StringUtils::IsChinese(std::string_view text) {
    // Every character of the range is three bytes in UTF-8: 1110xxxx 10xxxxxx 10xxxxxx.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if ((b0 & 0xF0) != 0xE0) continue;
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) continue;
        // The payload bits of the three bytes are joined: E4 B8 AD gives 0x4000 | 0xE00 | 0x2D =
        // 0x4E2D, which lies in the range.
        const unsigned code = (b0 & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
        if (code >= 0x4E00 && code <= 0x9FA5) return true;
    }
    return false;
}

std::string StringUtils::ToSeconds(int n) {
    return n <= 9 ? "0" + std::to_string(n) : std::to_string(n);
}

// Whole hours are dropped: 3725 seconds is 62 minutes and 5 seconds, and 62 % 60 leaves "02:05".
std::string StringUtils::ToMinutes(int seconds) {
    // The components of a duration: truncated toward zero, so a negative one keeps its sign in each.
    return ToSeconds(seconds / 60 % 60) + ":" + ToSeconds(seconds % 60);
}

std::string StringUtils::ToMinutes(float seconds) {
    return ToMinutes(RoundToInt(seconds));
}

std::string StringUtils::ToMinutesCountDown(float total, float time) {
    // The difference is rounded before it is split, so the seconds can't show 60: 90 - 30.25 =
    // 59.75 becomes 60 and reads "01:00".
    return ToMinutes(RoundToInt(total - time));
}

std::string StringUtils::ToSecondsCountDown(float total, float time) {
    // Not wrapped at a minute: 100 - 10 reads "90".
    return ToSeconds(RoundToInt(total - time));
}

std::string StringUtils::ToCountDown(std::chrono::system_clock::time_point endTime,
                                     std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    if (now >= endTime) return "00:00:00";
    const auto left = duration_cast<milliseconds>(endTime - now);
    const auto days = duration_cast<std::chrono::days>(left);
    const auto hours = duration_cast<std::chrono::hours>(left - days);
    // From a whole day on, minutes and seconds are left out: 26 h 30 min reads "1d 2h".
    if (days.count() >= 1) return fmt::format("{}d {}h", days.count(), hours.count());
    // Reached only with `days` at zero, which is why the days need no subtracting here.
    const auto minutes = duration_cast<std::chrono::minutes>(left - hours);
    const auto secs = duration_cast<std::chrono::seconds>(left - hours - minutes);
    return TwoDigits(hours.count()) + ":" + TwoDigits(minutes.count()) + ":" + TwoDigits(secs.count());
}

std::string StringUtils::ToHours(double minutes) {
    // Both parts are truncated and neither is padded: 125.5 minutes gives 2 and 125 % 60 = 5, so
    // "2:5".
    const auto hours = static_cast<long long>(minutes / 60);
    const auto rest = static_cast<long long>(minutes) % 60;
    return fmt::format("{}:{}", hours, rest);
}

std::string StringUtils::ToPercent(float fraction) {
    return engine::FormatNumber(double(fraction), "P1");
}

std::string StringUtils::ToKB(std::int64_t bytes) {
    return engine::FormatNumber(double(float(bytes) / 1024.0f), "F1") + "KB";
}

std::string StringUtils::ToMB(std::int64_t bytes) {
    return engine::FormatNumber(double(float(bytes) / 1048576.0f), "F1") + "MB";
}

std::string StringUtils::ToSize(std::int64_t bytes) {
    // The unit changes at exactly 1048576 bytes; 1536 bytes reads "1.5KB".
    return bytes < 1048576 ? ToKB(bytes) : ToMB(bytes);
}

std::string StringUtils::AddComma(int value) {
    return engine::FormatNumber(double(value), "#,##0");
}

engine::Color StringUtils::ToColor(std::string_view text) {
    const std::vector<std::string> parts = engine::Split(text, ',');
    // A wrong number of parts and a part that is no number both give the default colour, so
    // callers can't tell the two apart. A fourth part for alpha is a wrong number too.
    if (parts.size() != 3) return {};
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> value = engine::ParseFloat(parts[i]);
        if (!value) return {};
        // Channels are scaled but not clamped: 255 gives 1 and 510 gives 2.
        channels[i] = *value / 255;
    }
    return {channels[0], channels[1], channels[2], 1};
}
