/*
 * Compares chosen content of the tables with literals, character by character, so that an edit or
 * a tool that trims, respells or reformats a table is noticed. The first test takes whole rows
 * through Row, the second takes single cells through Cell, and both find the row by its first
 * cell. The second also checks the spelling of one column name and the position of some
 * PropertyInfo rows. Both work on the parsed tables that Table keeps, so the literals show a
 * cell's content without its CSV quoting.
 */
#include <gtest/gtest.h>

#include "ContentTables.h"

// Rows and cells that the game's rules and screens rely on word for word: trailing blanks,
// misspellings, quotes, line breaks and the spelling of numbers.

TEST(PinnedRows, ReadBackCellForCell) {
    struct Pinned {
        std::string_view table;
        // The whole row in column order. The first cell doubles as the key of the lookup, and keys
        // are text too: a GuideInfo row is found as "16.0", not as "16".
        std::vector<std::string> cells;
    };
    // A key is unique to its table at best: WeaponInfo_07 names a row in both ItemInfo and
    // WeaponInfo, with different cells, so each entry gives its table. Numbers stay text, and
    // "1.0" is not "1". Blanks and line breaks at the end of a cell count, such as the three that
    // close the VipInfo_01 description. Where a description is split over two literals, the
    // compiler joins them with nothing between, so the blank after "MAX" is part of the text.
    // CharacterInfo_211 and CharacterInfo_211_1 differ only in key and hat.
    const Pinned rows[] = {
        {"Golds", {"Golds_01", "$1.99", "50", "UI/2_all_01.ic_gold_1", "False", "20"}},
        {"Bucks", {"Bucks_06", "$99.99", "350000", "UI/2_all_01.ic_buck_6", "True", "1500"}},
        {"VipInfo",
         {"VipInfo_01", "VIP.1", "-Mission Reward +5%\n-Daily Reward +500\n-Upgrade Install Time -50%\n\n\n", "0.05",
          "item01", "500", "UI/2_all_01.ic_buck_6", "0.5", "1.0", "0.0", "22", "st_vippoint>=22"}},
        {"Levelup", {"Levelup_01", "1", "0", "400", "0.0", "0", "Basic Private"}},
        {"Levelup", {"", "0", "999999", "0", "", "0", ""}},
        {"ItemInfo", {"item03", "Energy", "UI/2_all_01.im_energy", "17", "12", "Energy", "item02", "2", "", "0"}},
        {"ItemInfo",
         {"WeaponInfo_07", "AK-47", "UI/2_all_02.ic_assault02", "1", "1", "Assault rifle", "item01", "600", "item02",
          "20"}},
        {"ItemInfo", {"Paint_22", "DESTERT", "UI/2_all_01.im_pic_04_2", "0", "5", "DESTERT", "item02", "40", "", "0"}},
        {"DailyRewardInfo",
         {"DailyRewardInfo_07", "Day 7", "DailyRewardInfo_07", "UI/2_all_02.ic_roduza03", "UI/2_all_01.ic_gold_6",
          "WeaponInfo_03", "1", "item02", "30"}},
        {"LtoInfo",
         {"Newbee_01", "NEWBIE PACK", "RODUZA: [ffa200]AWM40[-] \ngold_01 +150[-]\n", "12", "1", "USD", "4.99",
          "50% OFF", "50", "", "UI/2_all_02.pack_newbee01", "False"}},
        {"LtoInfo",
         {"WeaponInfo_13", "RODUZA SALE", "assault_01\nSVD-Golden", "2", "4", "item02", "99.0", "65% OFF", "0", "", "",
          "False"}},
        {"RewardInfo", {"RewardInfo_21", "item01", "20000", ""}},
        {"FestivalInfo",
         {"FestivalInfo_02", "WORLD CUP", "[decf9d]SOCCER 2018[-]", "UI/worldcup.im_mission_worldcup",
          "UI/worldcup.im_worldcup", "EventInfo_03,EventInfo_04,EventInfo_05,EventInfo_06", "Soccer_01"}},
        {"EventInfo",
         {"EventInfo_01", "Easter 01  ",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one description, split to fit the line
          "Complete all [ffff00]25 MISSIONS[-] to get the new easter pistol for free.\n[ffff00]REWARD: PISTOL  MAX "
          "RATE:230[-]",
          "UI/2_all_02.pack_easter01", "1", "", "MissionInfo_Easter_01,MissionInfo_Easter_02,MissionInfo_Easter_03",
          "3/27/2018 12:00:00 AM", "192", "st_easter_event1_complete>=25", "WeaponInfo_19", "1"}},
        {"GuideInfo",
         {"16.0", "Roduza Sale", "3", "2", "MissionState", "", "WeaponInfo_02",
          "daily_weapon_id==\"WeaponInfo_02\"&&daily_mission_complete==True", "", "CHECK IT"}},
        {"GuideInfo",
         {"34.0", "ONE-TIME OFFER", "4", "1", "MissionState",
          "[c7c7c7]MAX RATE:     [-] 161\n[c7c7c7]Useable until:[-] REGION 2", "WeaponInfo_27", "MissionInfo_add05",
          "UI/2_all_02.pack_onetimeoffer", "VIEW DETAIL"}},
        {"MissionGroup",
         {"MissionGroup_02", "REGION 02", "New Mission\nNew Scene: Desert\nNew Mode: Disasseble The Bomb", "1.0",
          "1.5MB", "2", "scene02"}},
        {"MissionUnlock", {"MissionGroup_02", "MissionInfo_34", "TO UNLOCK\nComplete 5 BLACK OPS in REGION 01."}},
        {"DailyChallengeInfo",
         {"DailyChallengeInfo_22", "8", "Start Training", "Log in once daily.", "", "st_game_day", "0", "relative",
          "item01", "200"}},
        {"AchievementInfo",
         {"AchievementInfo_12", "level", "MASTER SERGEANT ", "Rising Up to level 20.", "st_current_level>=20", "item02",
          "5", "False"}},
        {"WeaponInfo",
         {"WeaponInfo_18", "M14-Origin", "1012", "True", "1", "0", "218", "70", "60", "65", "56", "7", "1.3",
          "roduza_rifle_07C_all", "Camera_roduza_07_all", "UI/weapons.Gun2D_submachine_02", "Fire",
          "BulletTrajectory_Yellow", "roduza_part_02,base_texture_01,mask_01"}},
        {"WeaponInfo",
         {"WeaponInfo_07", "AK-47", "2001", "True", "2", "0", "87", "12", "50", "20", "45", "20", "0.15",
          "assault_body_01", "Camera_assault_01_all", "", "", "", ""}},
        {"WeaponUpgrade",
         {"WeaponUpgrade_25", "WeaponInfo_02", "muzzle", "0", "item01", "0", "0", "0", "0", "0", "0", "0", "0",
          "roduza_muzzle_02", "0", "item01", "0"}},
        {"WeaponUpgrade",
         {"WeaponUpgrade_08", "WeaponInfo_01", "body", "1", "item01", "80", "3", "2", "0", "0", "2", "1", "5", "", "60",
          "item01", "10"}},
        {"PaintInfo",
         {"Paint_30", "WeaponInfo_06", "5", "decal_05", "roduza_scope_06,roduza_clip_06,roduza_muzzle_06", "16", "0",
          "10", "0", "10", "0", "-1", "0", "False", "True"}},
        {"PaintInfo",
         {"Paint_36", "WeaponInfo_17", "1", "decal_03", "roduza_scope_01B,roduza_muzzle_01B", "8", "0", "0", "5", "0",
          "3", "-1", "0", "False", "True"}},
        {"PropertyInfo", {"Normal", "5", "0", "1.0"}},
        {"PropertyInfo", {"Proper_65_4", "65", "0", "0.5"}},
        {"CharacterInfo",
         {"CharacterInfo_201", "", "clothing_M_upper_inside_02", "clothing_M_upper_outside_02", "",
          "clothing_M_lower_outside_01", "clothing_M_shoes_01", "", "", "npc_M_hand_01", "npc_M_head_01",
          "clothing_M_accessory_01", "clothing_M_item_01", ""}},
        {"CharacterInfo",
         {"CharacterInfo_211", "", "clothing_M_upper_inside_02", "clothing_M_upper_outside_01", "",
          "clothing_M_lower_outside_01", "clothing_M_shoes_01", "npc_beard_04", "hair_M_08", "npc_M_hand_01",
          "npc_M_head_01", "", "", ""}},
        {"CharacterInfo",
         {"CharacterInfo_211_1", "clothing_M_hat_09", "clothing_M_upper_inside_02", "clothing_M_upper_outside_01", "",
          "clothing_M_lower_outside_01", "clothing_M_shoes_01", "npc_beard_04", "hair_M_08", "npc_M_hand_01",
          "npc_M_head_01", "", "", ""}},
        {"CharacterInfo",
         {"CharacterInfo_224", "", "clothing_M_upper_inside_07", "", "", "clothing_M_lower_outside_09",
          "clothing_M_shoes_03", "npc_beard_09", "hair_M_06", "npc_M_hand_01", "npc_M_head_01",
          "clothing_M_accessory_03", "clothing_M_item_03_1", ""}},
        {"CharacterInfo",
         {"CharacterInfo_01_R", "clothing_M_hat_07", "clothing_M_upper_inside_05", "", "clothing_M_lower_inside_03", "",
          "clothing_M_shoes_04", "", "", "npc_M_hand_01", "npc_M_head_01", "clothing_M_accessory_03", "", ""}},
        {"CharacterInfo",
         {"CharacterInfo_82_R", "clothing_M_hat_04", "clothing_M_upper_inside_05", "clothing_M_upper_outside_03", "",
          "clothing_M_lower_outside_09", "clothing_M_shoes_03", "", "", "npc_M_hand_02", "npc_M_head_02",
          "clothing_M_accessory_07", "", ""}},
        {"SpawnInfo",
         {"MissionInfo_01_SpawnInfo_001", "MissionInfo_01", "", "", "items/ForceAimPosition", "", "", "",
          "20.9_9.6_52.7", "0.00_0.00_0.00", "og_time_used>=-1", "",
          R"({"xRotationLimit":"10.00_30.00","yRotationLimit":"35.00_55.00","defaultLocalEulers":"15.00_47.00_0.00","parentPath":""})"}},
        {"SpawnInfo",
         {"MissionInfo_01_SpawnInfo_002", "MissionInfo_01", "CharacterInfo_224", "Normal", "items/man/man",
          "cigarette_01", "Target", "2.0", "50.0_0.1_75", "0.00_160.43_0.00", "og_time_used>=-1",
          "0-A_M_idle_somking_01-True", R"({"parentPath":""})"}},
    };
    // Vectors are equal only with the same number of cells in the same order, so a column added to
    // or moved within a table breaks its entries here even if no value changed. A differing row is
    // reported and the loop goes on. A missing key makes Row record a failure and throw, which
    // ends the test, so the entries after it are not compared in that run.
    for (const auto& [table, cells] : rows) EXPECT_EQ(Row(table, cells.front()), cells) << table;
}

// Pins single cells where the rest of the row does not matter here, so a change to another column
// leaves these entries alone. MissionInfo is covered in this way only, as no whole row of it is
// pinned above.
TEST(PinnedRows, KeepTheirBlanksMisspellingsQuotesAndLineBreaks) {
    struct Pinned {
        // The fields have the order of Cell's parameters. The views point at string literals,
        // which live as long as the program.
        std::string_view table, key, column, value;
    };
    // Oddities here are content, not slips to tidy up. The mission_blocks of MissionInfo_07 has
    // seven places with the fifth empty, between c04_out and c02_out; dropping the doubled comma
    // would move the last two forward. The reward_type of MissionInfo_Daily_04 is "item_01",
    // although ItemInfo and RewardInfo write "item01". Runs of blanks in the LtoInfo descriptions
    // are compared one by one, so realigning such a text fails the test.
    const Pinned cells[] = {
        {"EventInfo", "EventInfo_02", "name", "Easter 02  "},
        {"AchievementInfo", "AchievementInfo_15", "name", "GENERAL "},
        {"AchievementInfo", "AchievementInfo_33", "description", "Get 50 headshots"},
        {"AchievementInfo", "AchievementInfo_23", "name", "RODUZA COLLECTER"},
        {"AchievementInfo", "AchievementInfo_21", "description", "Owned 2 Roduza Rifles ."},
        {"GuideInfo", "33.0", "describe",
         "Congrats! Now you've earned enough money to [F1C55F]buy your first roduza rifle[-]. "},
        {"GuideInfo", "4.0", "describe",
         "Now you've learned how to use these [F1C55F]Power Up gears[-]. Get more to help you with the missions."},
        {"GuideInfo", "12.0", "describe",
         "You can get more rewards in these [F1C55F]TOP SCREAT MISSION[-]. And you need to [F1C55F]upgrade your "
         "weapon[-] to get ready."},
        {"GuideInfo", "30.0", "btn_txt", "weapon_01panel,weapon_01_weaponstyle01/weapon_01_btn14,0.9,0.9"},
        {"LtoInfo", "Treasure_Luxury_01", "description", "\ngold_01  [ffa200]+250[-]\n              "},
        {"LtoInfo", "PowerUPs_Basic_01", "description",
         "\n[ffa200]explode_01        radar_01        umlimit_01\n       +8             +8             +8[-]"},
        {"LtoInfo", "Luxury_01", "is_offering", "True"},
        {"LtoInfo", "PowerUPs_Basic_01", "price_count", "74.0"},
        {"VipInfo", "VipInfo_00", "description", "-Mission Reward +0%\n-Daily Reward +0\n\n\n\n"},
        {"VipInfo", "VipInfo_02", "diamond_extra", "1.05"},
        {"ItemInfo", "Paint_02", "name", "DESTERT"},
        {"ItemInfo", "itemexp", "icon", ""},
        {"MissionInfo", "MissionInfo_01", "win_trigger", "TMP_TAG==\"Target\""},
        {"MissionInfo", "MissionInfo_01", "time", "9999.0"},
        {"MissionInfo", "MissionInfo_07", "mission_blocks", "b04,c02,c03,c04_out,,c02_out,c03_out"},
        {"MissionInfo", "MissionInfo_23", "lose_trigger",
         "og_time_used>=42||TMP_TAG==\"Hostage\"||(og_time_used<17&&TMP_TAG==\"Target\")"},
        {"MissionInfo", "MissionInfo_Easter_03", "lose_trigger", "TMP_TAG==\"EasterEggs\""},
        {"MissionInfo", "MissionInfo_34", "name", "BLACK OPS: 005"},
        {"MissionInfo", "MissionInfo_Soccer_03", "time", "120.0"},
        {"MissionInfo", "MissionInfo_Daily_04", "reward_type", "item_01"},
        {"Levelup", "Levelup_04", "exp", "114"},
        {"Levelup", "Levelup_30", "exp", "27310"},
        {"Levelup", "Levelup_60", "exp", "216610"},
        {"Levelup", "Levelup_38", "hp", "6609"},
        {"Levelup", "Levelup_54", "rank", "Lieutenant General"},
        {"Levelup", "Levelup_55", "rank", "General"},
        {"PropertyInfo", "Proper_10_1", "rage", "0.3"},
        {"PropertyInfo", "Proper_600_4", "hp", "600"},
        {"PropertyInfo", "Proper_45_3", "rage", "0.5"},
        {"PropertyInfo", "Proper_51_1", "rage", "0.5"},
        {"PropertyInfo", "Proper_61_1", "rage", "0.3"},
        {"PaintInfo", "Paint_06", "res_id", "decal_02"},
        {"PaintInfo", "Paint_11", "res_id", "decal_04"},
        {"PaintInfo", "Paint_16", "res_id", "decal_05"},
        {"WeaponUpgrade", "WeaponUpgrade_312", "cd_price", "0"},
        {"WeaponUpgrade", "WeaponUpgrade_04", "cd", "120"},
    };
    // Cell looks up the column before the row. An unknown column throws with the column's name,
    // and an unknown key is recorded by Row and then throws; either one ends the test before the
    // position checks below.
    for (const auto& [table, key, column, value] : cells) {
        // A differing cell does not stop the loop. The message gives its place as table, key and
        // column, for example "MissionInfo MissionInfo_01.time".
        EXPECT_EQ(Cell(table, key, column), value) << table << " " << key << "." << column;
    }
    // The spawn table's rotation column is named without its t.
    EXPECT_TRUE(Table("SpawnInfo").ColumnIndex("spawn_rotaion"));
    // The property table keeps its appended rows after the graded run, in their own order.
    EXPECT_EQ(Table("PropertyInfo").rows[1].front(), "Proper_10_1");
    // Rows are counted from 0 without the header, and the run starts at index 1. The position fits
    // four rows for each even number from 10 up: 84 is the 38th of them, and 38 * 4 = 152. A row
    // put in or taken out before this point shifts the index and fails the check.
    EXPECT_EQ(Table("PropertyInfo").rows[152].front(), "Proper_84_4");
    // The same count reaches the end of the run: from 84 to 600 there are 258 more even numbers,
    // and 152 + 258 * 4 = 1184.
    EXPECT_EQ(Table("PropertyInfo").rows[1184].front(), "Proper_600_4");
    // The appended rows begin right after the run. Sorting the table by number would move this one
    // up among the twenties and break the checks above as well.
    EXPECT_EQ(Table("PropertyInfo").rows[1185].front(), "Proper_21_2");
    // Pins the end of the table without stating its length. A row appended later has to go before
    // this one, or this check has to change with it.
    EXPECT_EQ(Table("PropertyInfo").rows.back().front(), "Proper_65_4");
}
