#include <gtest/gtest.h>

#include "tables/Csv.h"

TEST(Csv, Placeholder) {
    EXPECT_EQ(ParseCsv("a\n1\n", "x").rows.size(), 1u);
}
