/*
 * Checks the lookup of a name in a list, which also accepts the index in digits.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/base/Text.h"

using namespace engine;

TEST(Text, IndexOfNameTakesANameOrItsIndexWrittenAsDigits) {
    constexpr std::array<const char*, 3> names = {"Idle", "WalkTo", "RunTo"};
    struct Case {
        const char* text;
        std::optional<std::size_t> index;
    };
    // Three names make 2 the last valid index. Case, spaces and trailing letters count as
    // mismatches, and a number too large for an index gives none instead of wrapping round.
    const Case cases[] = {
        {"Idle", 0},
        {"RunTo", 2},
        {"2", 2},
        {"0", 0},
        {"3", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"idle", std::nullopt},
        {" 1", std::nullopt},
        {"1x", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(IndexOfName(c.text, names), c.index) << '"' << c.text << '"';
}
