/*
 * Tests TableSource, which serves the content tables embedded in the program: its list of names,
 * its answer to unknown names, and the match between embedded text and the CSV files on disk.
 * Tables are looked up by bare name through Find, Text and Read, and files by full file name
 * through File.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/base/Files.h"
#include "tables/TableSource.h"

TEST(TableSource, HoldsTheTwentyTwoTablesOfTheGameDatabase) {
    const std::vector<std::string> names = {
        "AchievementInfo", "Bucks",       "CharacterInfo", "DailyChallengeInfo", "DailyRewardInfo", "EventInfo",
        "FestivalInfo",    "Golds",       "GuideInfo",     "ItemInfo",           "Levelup",         "LtoInfo",
        "MissionGroup",    "MissionInfo", "MissionUnlock", "PaintInfo",          "PropertyInfo",    "RewardInfo",
        "SpawnInfo",       "VipInfo",     "WeaponInfo",    "WeaponUpgrade"};
    // Vectors compare in order, so the names must also come out alphabetically.
    EXPECT_EQ(TableSource::Names(), names);
}

TEST(TableSource, UnknownTablesAreRefused) {
    // Find reports an unknown name with an empty optional, while Text and Read throw. Names must
    // match exactly: neither "Gold" nor "golds" reaches Golds. The spawn layout is available as a
    // file but is not a table.
    EXPECT_EQ(TableSource::Find("DbInfo"), std::nullopt);
    EXPECT_EQ(TableSource::Find("SpawnInfo.layout"), std::nullopt);
    EXPECT_THROW(TableSource::Text("Gold"), std::out_of_range);
    EXPECT_THROW(TableSource::Read("golds"), std::out_of_range);
    EXPECT_TRUE(TableSource::File("SpawnInfo.layout.csv"));
}

TEST(TableSource, HandWrittenTablesAreEmbeddedByteForByte) {
    const auto folder = std::filesystem::path(TESTS_DIR) / "../content/tables";
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".csv") continue;
        const auto onDisk = engine::ReadFile(entry.path());
        // Both optionals are asserted before they are dereferenced in the comparison.
        ASSERT_TRUE(onDisk);
        const auto embedded = TableSource::File(entry.path().filename().string());
        ASSERT_TRUE(embedded) << entry.path();
        EXPECT_EQ(*embedded, *onDisk) << entry.path();
        ++compared;
    }
    // Fails if the folder yields no or fewer files, which the loop alone would let pass. Adding a
    // CSV there means raising this number.
    EXPECT_EQ(compared, 17);  // sixteen tables and the spawn layout
}
