#pragma once

#include "engine/base/Math.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

/// Text tests that classify the operands of condition texts, and the formatters of times, countdowns, sizes,
/// percentages, thousands and colours. Conditions classify an operand by `IsBool`, then `ContainsLetter`, then
/// `IsInteger`: "TRUE" is a bool, "a1", "1e5" and "1,5" are names, "-12" an int and "1.5" a float.
class StringUtils {
public:
    /// "true" or "false" in any letter case.
    static bool IsBool(std::string_view text);
    /// Whether any character is other than '0' to '9', '-' and '.'; false for an empty text.
    static bool ContainsLetter(std::string_view text);
    /// Whether every character is '0' to '9' or '-'; true for an empty text.
    static bool IsInteger(std::string_view text);

    /// Only the letters a to z and A to Z.
    static std::string OnlyLetter(std::string_view text);
    /// The digits, read as an int. Throws `std::invalid_argument` without a digit, `std::overflow_error` when
    /// they exceed an int.
    static int OnlyInteger(std::string_view text);
    /// The part before the first '.'; an empty text as it is. Throws `std::out_of_range` without a '.'.
    static std::string FloatStrToIntStr(std::string_view text);
    /// The text without a final pair of one mark (neither letter nor digit) and one blank, trimmed of blanks.
    static std::string Name(std::string_view text);
    /// Whether any character is a common CJK ideograph (U+4E00 to U+9FA5).
    static bool IsChinese(std::string_view text);

    /// The number with a leading "0" when it is 9 or less: 7 gives "07".
    static std::string ToSeconds(int n);
    /// mm:ss of the minutes and seconds of a duration; whole hours are dropped (3725 gives "02:05").
    static std::string ToMinutes(int seconds);
    /// `ToMinutes` of the value rounded to the nearest int, halves to even.
    static std::string ToMinutes(float seconds);
    static std::string ToMinutesCountDown(float total, float time);
    static std::string ToSecondsCountDown(float total, float time);
    /// The time left until `endTime`: "2d 5h" from a day on, else "05:03:09"; "00:00:00" once it has passed.
    static std::string ToCountDown(std::chrono::system_clock::time_point endTime,
                                   std::chrono::system_clock::time_point now);
    /// Whole hours and the remaining whole minutes without leading zeros: 125 gives "2:5".
    static std::string ToHours(double minutes);
    /// The fraction as a percentage with one decimal: 0.125 gives "12.5 %".
    static std::string ToPercent(float fraction);
    /// Kilobytes with one decimal: 1536 gives "1.5KB".
    static std::string ToKB(std::int64_t bytes);
    static std::string ToMB(std::int64_t bytes);
    /// `ToKB` below a megabyte, else `ToMB`.
    static std::string ToSize(std::int64_t bytes);
    /// Groups of three digits: 1234567 gives "1,234,567".
    static std::string AddComma(int value);
    /// The colour of "r,g,b" with components 0 to 255, opaque; white for anything else.
    static engine::Color ToColor(std::string_view text);
};
