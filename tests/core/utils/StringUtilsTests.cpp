/*
 * Checks the text helpers: classifying operands, formatting times, sizes and numbers, reading
 * colours and cleaning strings. Most tests are tables of input or result against expected text, so
 * a new case is usually one more row. `Classify` combines three predicates in a fixed order,
 * because their answers overlap.
 */
#include "core/utils/StringUtils.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

enum class Operand { Bool, Name, Int, Float };

// The order matters: "TRUE" also consists of letters, so the bool test must come before the name
// test. Float is what remains, not a checked number, which is why "-." ends there.
Operand Classify(std::string_view text) {
    if (StringUtils::IsBool(text)) return Operand::Bool;
    if (StringUtils::ContainsLetter(text)) return Operand::Name;
    return StringUtils::IsInteger(text) ? Operand::Int : Operand::Float;
}

TEST(StringUtils, OperandsAreClassifiedAsBoolThenNameThenNumber) {
    // An exponent makes "1e5" a name, and a comma or a quote counts as a letter too. A minus sign
    // may stand anywhere in an integer, as in "1-2".
    const std::pair<std::string_view, Operand> cases[] = {
        {"TRUE", Operand::Bool}, {"False", Operand::Bool}, {"a1", Operand::Name}, {"1e5", Operand::Name},
        {"1,5", Operand::Name},  {"\"x\"", Operand::Name}, {"-12", Operand::Int}, {"1-2", Operand::Int},
        {"1.5", Operand::Float}, {"-.", Operand::Float},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(Classify(text), kind) << text;
    // Empty text fails the other two predicates and passes this one, so `Classify` would call it
    // an Int.
    EXPECT_TRUE(StringUtils::IsInteger(""));
    EXPECT_FALSE(StringUtils::IsBool(""));
    EXPECT_FALSE(StringUtils::ContainsLetter(""));
}

TEST(StringUtils, TimesAndCountdownsHaveTwoDigitParts) {
    using namespace std::chrono;
    // Whole hours are dropped from minutes and seconds: 3725 s is 1 h 2 min 5 s and gives "02:05".
    // The countdowns round what is left, so 60 - 0.4 = 59.6 shows as "01:00". `ToHours` takes
    // minutes, cuts the fraction and does not pad: 125 is "2:5".
    const std::pair<std::string, std::string_view> cases[] = {
        {StringUtils::ToSeconds(7), "07"},
        {StringUtils::ToSeconds(10), "10"},
        {StringUtils::ToMinutes(59), "00:59"},
        {StringUtils::ToMinutes(60), "01:00"},
        {StringUtils::ToMinutes(3600), "00:00"},
        {StringUtils::ToMinutes(3725), "02:05"},
        {StringUtils::ToMinutes(2.5f), "00:02"},  // Halves go to even.
        {StringUtils::ToMinutes(3.5f), "00:04"},
        {StringUtils::ToMinutesCountDown(60, 0.4f), "01:00"},
        {StringUtils::ToSecondsCountDown(10, 1.6f), "08"},
        {StringUtils::ToHours(125), "2:5"},
        {StringUtils::ToHours(59.9), "0:59"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);

    // A fixed time point instead of the real clock keeps the differences exact.
    const system_clock::time_point now{};
    EXPECT_EQ(StringUtils::ToCountDown(now, now), "00:00:00");
    EXPECT_EQ(StringUtils::ToCountDown(now, now + seconds(5)), "00:00:00");
    // 90,061 s is 1 day, 1 hour, 1 minute and 1 second; once there is a day, the minutes and
    // seconds are left out.
    EXPECT_EQ(StringUtils::ToCountDown(now + milliseconds(90'061'000), now), "1d 1h");
    EXPECT_EQ(StringUtils::ToCountDown(now + milliseconds(3'723'999), now), "01:02:03");
}

TEST(StringUtils, SizesPercentagesAndThousands) {
    // The unit is chosen before rounding: one byte short of a megabyte is still in KB and rounds
    // up to "1024.0KB". Negative sizes choose it by magnitude.
    const std::pair<std::string, std::string_view> cases[] = {
        {StringUtils::ToKB(1536), "1.5KB"},         {StringUtils::ToSize(1'048'575), "1024.0KB"},
        {StringUtils::ToSize(1'048'576), "1.0MB"},  {StringUtils::ToSize(-2048), "-2.0KB"},
        {StringUtils::ToPercent(0.125f), "12.5 %"}, {StringUtils::AddComma(1'234'567), "1,234,567"},
        {StringUtils::AddComma(-1000), "-1,000"},   {StringUtils::AddComma(999), "999"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(StringUtils, ColoursReadThreeComponentsOrGiveWhite) {
    EXPECT_EQ(StringUtils::ToColor("255,0,0"), (engine::Color{1, 0, 0, 1}));
    EXPECT_NEAR(StringUtils::ToColor("255,128,0").g, 0.50196f, 1e-5f);
    EXPECT_EQ(StringUtils::ToColor("255,0"), engine::Color{});
    EXPECT_EQ(StringUtils::ToColor("a,b,c"), engine::Color{});
    EXPECT_EQ(StringUtils::ToColor("510,0,0").r, 2);  // Not clamped.
}

TEST(StringUtils, TextCleaners) {
    EXPECT_EQ(StringUtils::OnlyLetter("Ak-47 é!"), "Ak");
    // Digits from separate numbers are joined: 12 and 3 become 123.
    EXPECT_EQ(StringUtils::OnlyInteger("Level 12 of 3"), 123);
    EXPECT_THROW(StringUtils::OnlyInteger("none"), std::invalid_argument);
    EXPECT_THROW(StringUtils::OnlyInteger("99999999999"), std::overflow_error);
    // The text is cut at the point, not rounded. Without a point it throws, unless it is empty.
    EXPECT_EQ(StringUtils::FloatStrToIntStr("12.75"), "12");
    EXPECT_EQ(StringUtils::FloatStrToIntStr(""), "");
    EXPECT_THROW(StringUtils::FloatStrToIntStr("12"), std::out_of_range);
    EXPECT_EQ(StringUtils::Name("  Hunter: "), "Hunter");
    EXPECT_EQ(StringUtils::Name("Hunter 2 "), "Hunter 2");
    // `Name` keeps the non-ASCII letter and drops the euro sign, while `OnlyLetter` above drops é.
    EXPECT_EQ(StringUtils::Name("Jäger€ "), "Jäger");
    EXPECT_TRUE(StringUtils::IsChinese("Roduza 城市"));
    EXPECT_FALSE(StringUtils::IsChinese("Roduza ü"));
}

}  // namespace
