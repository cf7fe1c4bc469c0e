/*
 * Pins the outer form of the content tables: their headers, row counts, unique keys and the
 * spelling of typed cells. Two lists drive it, one with a shape per table and one naming typed
 * columns, and each has one test that walks it through the ContentTables helpers. Other tests
 * address cells by column position and by fixed row numbers, so these shapes are what their
 * indexes rest on. A change to a table's columns or row count has to be made here as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "ContentTables.h"
#include "engine/base/Text.h"
#include "tables/TableSource.h"

namespace {

// The expected form of one table. SpawnInfo has no entry in the list below; its rows are held to
// the spawn layout file in the progress tests instead.
struct Shape {
    std::string_view table;
    // Long headers are written as adjacent literals that the compiler joins, and some break inside
    // a name: "diamond_" followed by "extra," is the one column diamond_extra. A comma added at
    // such a break would split the name.
    std::string_view columns;  // the header, joined by commas
    // Some counts are products: 28 weapons with 4 parts of 6 levels make the 672 WeaponUpgrade
    // rows, and 11 weapons with 5 decals the 55 PaintInfo rows. Levelup's 61 includes its closing
    // row with the empty key.
    std::size_t rows;
};

// Columns in statement order, key first, as the installers name them.
constexpr Shape kShapes[] = {
    {"VipInfo",
     "ID,name,description,mission_extra,daily_extra_id,daily_extra_count,daily_extra_icon,upgrade_cooldown,diamond_"
     "extra,"
     "slowmotion_extra,vip_point,condition",
     6},
    {"WeaponInfo",
     "ID,name,weapon_order,isNewUnlock,type,VIP,rating_init,damage,reload,zoom,stability,cart,fire_rate,model_id,"
     "camera_id,"
     "icon_id,fire_id1,fire_id2,download_url",
     28},
    {"WeaponUpgrade",
     "ID,weapon_id,type,part,price_type,price,time,damage,reload,zoom,stability,cart,rating,accessory,cd,cd_price_type,"
     "cd_price",
     672},
    {"PaintInfo",
     "ID,weapon_id,paint_order,res_id,accessory,rating_init,damage,reload,zoom,stability,cart,time,time_left,install,"
     "recharge",
     55},
    {"CharacterInfo", "ID,hat,clothes_in,clothes_out,pants_in,pants_out,shoes,beard,hair,hand,head,accessory,item,prop",
     116},
    {"MissionUnlock", "mission_type,unlock_condition,lock_describe", 5},
    {"MissionGroup", "ID,group_title,group_info,group_icon,group_size,mission_group,download_urls", 2},
    {"GuideInfo", "id,title,pack_type,reuse_type,ui_page,describe,btn_action,condition,icon,btn_txt", 46},
    {"MissionInfo",
     "ID,mission_order,is_locked,mission_group,mission_code,name,description,description_fail,energy_cost,time,weapon_"
     "type,"
     "damage_lmt,reload_lmt,zoom_lmt,stability_lmt,cart_lmt,powerup_lmt,reward_type,reward_num,exp,win_trigger,lose_"
     "trigger,"
     "tasks,type,mission_blocks,mission_lightmap",
     130},
    {"PropertyInfo", "ID,hp,attack,rage", 1212},
    {"DailyChallengeInfo",
     "id,group_id,name,description,icon,target_key,target_value,target_type,reward_id,reward_count", 22},
    {"ItemInfo", "ID,name,icon,count,count_limit,tips,price,price_count,price2,price2_count", 91},
    {"AchievementInfo", "id,group_id,name,description,condition,reward_id,reward_count,isComplete", 41},
    {"LtoInfo", "key,name,description,time,type,price,price_count,discount,vip_point,trigger,icon,is_offering", 43},
    {"FestivalInfo", "ID,name,description,icon1,icon2,event_ids,package_ids", 2},
    {"EventInfo",
     "ID,name,description,icon,event_type,event_group,event_params,time_start,time,condition,reward_id,reward_count",
     6},
    {"RewardInfo", "ID,item_id,item_count,key", 58},
    {"DailyRewardInfo", "id,name,description,icon,icon2,reward_id,reward_count,reward_id2,reward_count2", 7},
    {"Golds", "id,price_dollars,count,icon,adfree,vip_point", 6},
    {"Bucks", "id,price_dollars,count,icon,adfree,vip_point", 6},
    {"Levelup", "ID,level,exp,hp,type,count,rank", 61},
};

}  // namespace

TEST(ContentTables, EveryTableHasItsColumnsAndRowCountWithUniqueKeys) {
    for (const auto& shape : kShapes) {
        // Adds the table's name to failures in this pass, since the checks below do not name it.
        SCOPED_TRACE(shape.table);
        const auto& table = Table(shape.table);
        // Comparing the joined header checks names, number and order of the columns in one step.
        EXPECT_EQ(engine::Join(table.columns, ","), shape.columns);
        EXPECT_EQ(table.rows.size(), shape.rows);
        // A repeated key would collapse in the key set, leaving it smaller than the number of
        // rows.
        EXPECT_EQ(Keys(shape.table).size(), table.rows.size());
    }
}

// Numbers keep the spelling of their SQL text; booleans are "True" or "False".
TEST(ContentTables, TypedCellsAreSpelledAsTheirSqlValues) {
    // A table may appear several times, once or more for each kind of value.
    struct Typed {
        std::string_view table;
        std::string_view kind;  // "int", "float" or "bool"
        std::vector<std::string_view> columns;
    };
    // Only columns filled in every row belong here, since an empty cell fits none of the kinds.
    // The recommended stats of MissionInfo, which may be empty, are therefore left to their own
    // test.
    const Typed typed[] = {
        {"VipInfo", "float", {"mission_extra", "upgrade_cooldown", "diamond_extra", "slowmotion_extra"}},
        {"VipInfo", "int", {"daily_extra_count", "vip_point"}},
        {"WeaponInfo",
         "int",
         {"weapon_order", "type", "VIP", "rating_init", "damage", "reload", "zoom", "stability", "cart"}},
        {"WeaponInfo", "float", {"fire_rate"}},
        {"WeaponInfo", "bool", {"isNewUnlock"}},
        {"WeaponUpgrade",
         "int",
         {"part", "price", "time", "damage", "reload", "zoom", "stability", "cart", "rating", "cd"}},
        {"WeaponUpgrade", "int", {"cd_price"}},
        {"PaintInfo",
         "int",
         {"paint_order", "rating_init", "damage", "reload", "zoom", "stability", "cart", "time", "time_left"}},
        {"PaintInfo", "bool", {"install", "recharge"}},
        {"MissionGroup", "int", {"mission_group"}},
        {"GuideInfo", "int", {"pack_type", "reuse_type"}},
        {"MissionInfo", "int", {"mission_order", "mission_group"}},
        {"MissionInfo", "bool", {"is_locked"}},
        {"PropertyInfo", "int", {"hp", "attack"}},
        {"PropertyInfo", "float", {"rage"}},
        {"DailyChallengeInfo", "int", {"group_id", "target_value", "reward_count"}},
        {"ItemInfo", "int", {"count", "count_limit", "price_count", "price2_count"}},
        {"AchievementInfo", "int", {"reward_count"}},
        {"AchievementInfo", "bool", {"isComplete"}},
        {"LtoInfo", "int", {"time", "type", "vip_point"}},
        {"LtoInfo", "float", {"price_count"}},
        {"LtoInfo", "bool", {"is_offering"}},
        {"EventInfo", "int", {"event_type", "time", "reward_count"}},
        {"RewardInfo", "int", {"item_count"}},
        {"DailyRewardInfo", "int", {"reward_count", "reward_count2"}},
        {"Golds", "int", {"count", "vip_point"}},
        {"Golds", "bool", {"adfree"}},
        {"Bucks", "int", {"count", "vip_point"}},
        {"Bucks", "bool", {"adfree"}},
        {"Levelup", "int", {"level", "exp", "hp", "count"}},
    };
    // Decides whether a cell is spelled as its kind demands, by text alone and without converting
    // it. A kind other than "int" or "bool" falls through to the float rule.
    const auto spelled = [](std::string_view kind, const std::string& value) {
        const auto digits = [](std::string_view text) {
            // Empty text is refused, which also lets the int rule call front() without risk of an
            // empty view.
            return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
        };
        // Takes off one leading minus. The view points into value, which outlives it.
        const std::string_view unsigned_ = value.starts_with('-') ? std::string_view(value).substr(1) : value;
        // "0", "12" and "-3" pass; "007" fails for its leading zero, and "1.0" for its point.
        if (kind == "int") return digits(unsigned_) && (unsigned_ == "0" || unsigned_.front() != '0');
        if (kind == "bool") return value == "True" || value == "False";
        const auto point = unsigned_.find('.');
        // Digits are needed on both sides of the first point: "0.5" and "-1.0" pass, while "1",
        // ".5" and "1.2.3" fail. An exponent such as "1e5" fails too, having no point.
        return point != std::string_view::npos && digits(unsigned_.substr(0, point)) &&
               digits(unsigned_.substr(point + 1));
    };
    for (const auto& [table, kind, columns] : typed) {
        for (const auto column : columns) {
            for (const auto& value : Column(table, column)) {
                EXPECT_TRUE(spelled(kind, value)) << table << "." << column << " holds " << value;
            }
        }
    }
}
