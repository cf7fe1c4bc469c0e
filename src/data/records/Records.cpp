/*
 * Describes the game's record classes to the type registry and holds the small pieces of logic
 * some records carry. Each `Reflect` lists the stored members; the column code takes names, order,
 * key and refresh marks from there, so these lists decide the layout of the tables.
 * `RegisterRecordTypes` has to run before a class is first used with the database, because
 * `RecordType` throws for an unregistered one. The record methods at the end work on members
 * already loaded from a row, some of them together with the live counters of `GameContext`.
 */
#include "data/records/Records.h"

#include "core/Logger.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/records/SpawnInfo.h"
#include "engine/scene/TypeBuilder.h"

#include <fmt/format.h>

namespace {
// The two marks shared by the lists below. Neither sets a name or a condition, so columns are
// called by the name given to `Field`, and the key's condition becomes "PRIMARY KEY". They are
// built during static initialisation, so no `Reflect` should run from another file's static
// initialiser, where they may not exist yet.
const ColumnAttribute kKey = ColumnAttribute::Key();
const ColumnAttribute kUp = ColumnAttribute::Upgradable();
}  // namespace

// Only the key is marked. `value` is not a content column, so a refresh leaves what was stored in
// it.
void DbInfo::Reflect(engine::TypeBuilder<DbInfo>& type) {
    type.Field("key", &DbInfo::key, kKey).Field("value", &DbInfo::value);
}

// `token` and `value` carry no mark, so a refresh of the table does not rewrite them.
void GrantRecord::Reflect(engine::TypeBuilder<GrantRecord>& type) {
    type.Field("key", &GrantRecord::key, kKey).Field("token", &GrantRecord::token).Field("value", &GrantRecord::value);
}

// Pure content: every column besides the key is rewritten on a refresh, so a value changed at run
// time would not last in this table.
void VipInfo::Reflect(engine::TypeBuilder<VipInfo>& type) {
    using T = VipInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("name", &T::name, kUp)
        .Field("description", &T::description, kUp)
        .Field("mission_extra", &T::mission_extra, kUp)
        .Field("daily_extra_id", &T::daily_extra_id, kUp)
        .Field("daily_extra_count", &T::daily_extra_count, kUp)
        .Field("daily_extra_icon", &T::daily_extra_icon, kUp)
        .Field("upgrade_cooldown", &T::upgrade_cooldown, kUp)
        .Field("diamond_extra", &T::diamond_extra, kUp)
        .Field("slowmotion_extra", &T::slowmotion_extra, kUp)
        .Field("vip_point", &T::vip_point, kUp)
        .Field("condition", &T::condition, kUp);
}

// Content and progress share one row. `isNewUnlock` and the four part levels have no mark and
// survive a refresh, while the figures around them are replaced. Marking one of those five as
// upgradable would reset it on the player's device.
void WeaponInfo::Reflect(engine::TypeBuilder<WeaponInfo>& type) {
    using T = WeaponInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("name", &T::name, kUp)
        .Field("weapon_order", &T::weapon_order, kUp)
        .Field("isNewUnlock", &T::isNewUnlock)
        .Field("type", &T::type, kUp)
        .Field("VIP", &T::VIP, kUp)
        .Field("rating_init", &T::rating_init, kUp)
        .Field("damage", &T::damage, kUp)
        .Field("reload", &T::reload, kUp)
        .Field("zoom", &T::zoom, kUp)
        .Field("stability", &T::stability, kUp)
        .Field("cart", &T::cart, kUp)
        .Field("fire_rate", &T::fire_rate, kUp)
        .Field("model_id", &T::model_id, kUp)
        .Field("camera_id", &T::camera_id, kUp)
        .Field("icon_id", &T::icon_id, kUp)
        .Field("fire_id1", &T::fire_id1, kUp)
        .Field("fire_id2", &T::fire_id2, kUp)
        .Field("download_url", &T::download_url, kUp)
        .Field("partMuzzleLevel", &T::partMuzzleLevel)
        .Field("partBodyLevel", &T::partBodyLevel)
        .Field("partScopeLevel", &T::partScopeLevel)
        .Field("partMagazineLevel", &T::partMagazineLevel);
}

// Everything but the key is content. The row refers to its weapon by `weapon_id`, and nothing in
// the mapping checks that such a weapon exists.
void WeaponUpgrade::Reflect(engine::TypeBuilder<WeaponUpgrade>& type) {
    using T = WeaponUpgrade;
    type.Field("ID", &T::ID, kKey)
        .Field("weapon_id", &T::weapon_id, kUp)
        .Field("type", &T::type, kUp)
        .Field("part", &T::part, kUp)
        .Field("price_type", &T::price_type, kUp)
        .Field("price", &T::price, kUp)
        .Field("time", &T::time, kUp)
        .Field("damage", &T::damage, kUp)
        .Field("reload", &T::reload, kUp)
        .Field("zoom", &T::zoom, kUp)
        .Field("stability", &T::stability, kUp)
        .Field("cart", &T::cart, kUp)
        .Field("rating", &T::rating, kUp)
        .Field("accessory", &T::accessory, kUp)
        .Field("cd", &T::cd, kUp)
        .Field("cd_price_type", &T::cd_price_type, kUp)
        .Field("cd_price", &T::cd_price, kUp);
}

// `time_left`, `install` and `recharge` are state and stay as stored; `time`, despite its similar
// name, is content and is rewritten.
void PaintInfo::Reflect(engine::TypeBuilder<PaintInfo>& type) {
    using T = PaintInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("weapon_id", &T::weapon_id, kUp)
        .Field("paint_order", &T::paint_order, kUp)
        .Field("res_id", &T::res_id, kUp)
        .Field("accessory", &T::accessory, kUp)
        .Field("rating_init", &T::rating_init, kUp)
        .Field("damage", &T::damage, kUp)
        .Field("reload", &T::reload, kUp)
        .Field("zoom", &T::zoom, kUp)
        .Field("stability", &T::stability, kUp)
        .Field("cart", &T::cart, kUp)
        .Field("time", &T::time, kUp)
        .Field("time_left", &T::time_left)
        .Field("install", &T::install)
        .Field("recharge", &T::recharge);
}

// All columns after the key are content, so the table holds nothing that a refresh could lose.
void CharacterInfo::Reflect(engine::TypeBuilder<CharacterInfo>& type) {
    using T = CharacterInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("hat", &T::hat, kUp)
        .Field("clothes_in", &T::clothes_in, kUp)
        .Field("clothes_out", &T::clothes_out, kUp)
        .Field("pants_in", &T::pants_in, kUp)
        .Field("pants_out", &T::pants_out, kUp)
        .Field("shoes", &T::shoes, kUp)
        .Field("beard", &T::beard, kUp)
        .Field("hair", &T::hair, kUp)
        .Field("hand", &T::hand, kUp)
        .Field("head", &T::head, kUp)
        .Field("accessory", &T::accessory, kUp)
        .Field("item", &T::item, kUp)
        .Field("prop", &T::prop, kUp);
}

// The key is `mission_type` and not a separate number, so the table can hold one row for each
// mission type.
void MissionUnlock::Reflect(engine::TypeBuilder<MissionUnlock>& type) {
    using T = MissionUnlock;
    type.Field("mission_type", &T::mission_type, kKey)
        .Field("unlock_condition", &T::unlock_condition, kUp)
        .Field("lock_describe", &T::lock_describe, kUp);
}

// The quoted names are the real column names and `SelectAll` compares them exactly. Changing the
// spelling of `spawn_rotaion` would leave that column unread in tables already stored.
// `eventTriggered` is the one column here that a refresh keeps.
void SpawnInfo::Reflect(engine::TypeBuilder<SpawnInfo>& type) {
    using T = SpawnInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("MissionInfo_ID", &T::MissionInfo_ID, kUp)
        .Field("character_id", &T::character_id, kUp)
        .Field("property_id", &T::property_id, kUp)
        .Field("path", &T::path, kUp)
        .Field("prop", &T::prop, kUp)
        .Field("tag", &T::tag, kUp)
        .Field("group_id", &T::group_id, kUp)
        .Field("spawn_position", &T::spawn_position, kUp)
        .Field("spawn_rotaion", &T::spawn_rotaion, kUp)
        .Field("gen_condition", &T::gen_condition, kUp)
        .Field("ai_triggers", &T::ai_triggers, kUp)
        .Field("more", &T::more, kUp)
        .Field("eventTriggered", &T::eventTriggered);
}

// Content throughout. The column `mission_group` also exists in `MissionInfo`, but the mapping
// declares no link between the two tables.
void MissionGroup::Reflect(engine::TypeBuilder<MissionGroup>& type) {
    using T = MissionGroup;
    type.Field("ID", &T::ID, kKey)
        .Field("group_title", &T::group_title, kUp)
        .Field("group_info", &T::group_info, kUp)
        .Field("group_icon", &T::group_icon, kUp)
        .Field("group_size", &T::group_size, kUp)
        .Field("mission_group", &T::mission_group, kUp)
        .Field("download_urls", &T::download_urls, kUp);
}

// `isDone` records progress and is left unmarked, so a guide that was finished stays finished when
// its texts are refreshed.
void GuideInfo::Reflect(engine::TypeBuilder<GuideInfo>& type) {
    using T = GuideInfo;
    type.Field("id", &T::id, kKey)
        .Field("title", &T::title, kUp)
        .Field("pack_type", &T::pack_type, kUp)
        .Field("reuse_type", &T::reuse_type, kUp)
        .Field("ui_page", &T::ui_page, kUp)
        .Field("describe", &T::describe, kUp)
        .Field("btn_action", &T::btn_action, kUp)
        .Field("condition", &T::condition, kUp)
        .Field("icon", &T::icon, kUp)
        .Field("btn_txt", &T::btn_txt, kUp)
        .Field("isDone", &T::isDone);
}

// `is_locked` and `is_done` are the player's progress and go without a mark, although they stand
// among content columns. The five numeric `_lmt` columns and `powerup_lmt` feed
// `GetRecommendInfos`. A new member added here is missing from tables already stored; `SelectAll`
// then logs it and leaves the member at its default.
void MissionInfo::Reflect(engine::TypeBuilder<MissionInfo>& type) {
    using T = MissionInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("mission_order", &T::mission_order, kUp)
        .Field("is_locked", &T::is_locked)
        .Field("mission_group", &T::mission_group, kUp)
        .Field("mission_code", &T::mission_code, kUp)
        .Field("name", &T::name, kUp)
        .Field("description", &T::description, kUp)
        .Field("description_fail", &T::description_fail, kUp)
        .Field("energy_cost", &T::energy_cost, kUp)
        .Field("time", &T::time, kUp)
        .Field("weapon_type", &T::weapon_type, kUp)
        .Field("damage_lmt", &T::damage_lmt, kUp)
        .Field("reload_lmt", &T::reload_lmt, kUp)
        .Field("zoom_lmt", &T::zoom_lmt, kUp)
        .Field("stability_lmt", &T::stability_lmt, kUp)
        .Field("cart_lmt", &T::cart_lmt, kUp)
        .Field("powerup_lmt", &T::powerup_lmt, kUp)
        .Field("reward_type", &T::reward_type, kUp)
        .Field("reward_num", &T::reward_num, kUp)
        .Field("exp", &T::exp, kUp)
        .Field("win_trigger", &T::win_trigger, kUp)
        .Field("lose_trigger", &T::lose_trigger, kUp)
        .Field("tasks", &T::tasks, kUp)
        .Field("type", &T::type, kUp)
        .Field("mission_blocks", &T::mission_blocks, kUp)
        .Field("mission_lightmap", &T::mission_lightmap, kUp)
        .Field("is_done", &T::is_done);
}

// Besides the key there is only content, so a refresh replaces the figures as a whole.
void PropertyInfo::Reflect(engine::TypeBuilder<PropertyInfo>& type) {
    using T = PropertyInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("hp", &T::hp, kUp)
        .Field("attack", &T::attack, kUp)
        .Field("rage", &T::rage, kUp);
}

// `init_value` and `is_rewarded` are what `Reset` writes, and both stay unmarked. If a refresh
// rewrote `init_value`, `IsDone` would measure from the wrong starting point.
void DailyChallengeInfo::Reflect(engine::TypeBuilder<DailyChallengeInfo>& type) {
    using T = DailyChallengeInfo;
    type.Field("id", &T::id, kKey)
        .Field("group_id", &T::group_id, kUp)
        .Field("name", &T::name, kUp)
        .Field("description", &T::description, kUp)
        .Field("icon", &T::icon, kUp)
        .Field("target_key", &T::target_key, kUp)
        .Field("target_value", &T::target_value, kUp)
        .Field("target_type", &T::target_type, kUp)
        .Field("reward_id", &T::reward_id, kUp)
        .Field("reward_count", &T::reward_count, kUp)
        .Field("init_value", &T::init_value)
        .Field("is_rewarded", &T::is_rewarded);
}

// `count` is the amount the player owns and is kept on a refresh; `count_limit` and the prices are
// content and are not.
void ItemInfo::Reflect(engine::TypeBuilder<ItemInfo>& type) {
    using T = ItemInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("name", &T::name, kUp)
        .Field("icon", &T::icon, kUp)
        .Field("count", &T::count)
        .Field("count_limit", &T::count_limit, kUp)
        .Field("tips", &T::tips, kUp)
        .Field("price", &T::price, kUp)
        .Field("price_count", &T::price_count, kUp)
        .Field("price2", &T::price2, kUp)
        .Field("price2_count", &T::price2_count, kUp);
}

// `is_rewarded` is the state that survives a refresh, whereas `isComplete` is rewritten with the
// content. The member `expression` is not listed, so it is no column and `Init` has to set it
// after loading.
void AchievementInfo::Reflect(engine::TypeBuilder<AchievementInfo>& type) {
    using T = AchievementInfo;
    type.Field("id", &T::id, kKey)
        .Field("group_id", &T::group_id, kUp)
        .Field("name", &T::name, kUp)
        .Field("description", &T::description, kUp)
        .Field("condition", &T::condition, kUp)
        .Field("reward_id", &T::reward_id, kUp)
        .Field("reward_count", &T::reward_count, kUp)
        .Field("isComplete", &T::isComplete, kUp)
        .Field("is_rewarded", &T::is_rewarded);
}

// Every column besides the key is rewritten on a refresh, `is_offering` included.
void LtoInfo::Reflect(engine::TypeBuilder<LtoInfo>& type) {
    using T = LtoInfo;
    type.Field("key", &T::key, kKey)
        .Field("name", &T::name, kUp)
        .Field("description", &T::description, kUp)
        .Field("time", &T::time, kUp)
        .Field("type", &T::type, kUp)
        .Field("price", &T::price, kUp)
        .Field("price_count", &T::price_count, kUp)
        .Field("discount", &T::discount, kUp)
        .Field("vip_point", &T::vip_point, kUp)
        .Field("trigger", &T::trigger, kUp)
        .Field("icon", &T::icon, kUp)
        .Field("is_offering", &T::is_offering, kUp);
}

// `event_ids` and `package_ids` are stored as ordinary columns of this row; the mapping knows no
// lists or joins, so taking them apart is up to the code that reads them.
void FestivalInfo::Reflect(engine::TypeBuilder<FestivalInfo>& type) {
    using T = FestivalInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("name", &T::name, kUp)
        .Field("description", &T::description, kUp)
        .Field("icon1", &T::icon1, kUp)
        .Field("icon2", &T::icon2, kUp)
        .Field("event_ids", &T::event_ids, kUp)
        .Field("package_ids", &T::package_ids, kUp);
}

// All content. `condition` here is just a column of the record and has nothing to do with the SQL
// condition of a `ColumnAttribute`.
void EventInfo::Reflect(engine::TypeBuilder<EventInfo>& type) {
    using T = EventInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("name", &T::name, kUp)
        .Field("description", &T::description, kUp)
        .Field("icon", &T::icon, kUp)
        .Field("event_type", &T::event_type, kUp)
        .Field("event_group", &T::event_group, kUp)
        .Field("event_params", &T::event_params, kUp)
        .Field("time_start", &T::time_start, kUp)
        .Field("time", &T::time, kUp)
        .Field("condition", &T::condition, kUp)
        .Field("reward_id", &T::reward_id, kUp)
        .Field("reward_count", &T::reward_count, kUp);
}

// `key` is an ordinary content column in this class; the row key is `ID`.
void RewardInfo::Reflect(engine::TypeBuilder<RewardInfo>& type) {
    using T = RewardInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("item_id", &T::item_id, kUp)
        .Field("item_count", &T::item_count, kUp)
        .Field("key", &T::key, kUp);
}

// Two rewards fit in one row, the second in the members ending in 2. All columns besides the key
// are content.
void DailyRewardInfo::Reflect(engine::TypeBuilder<DailyRewardInfo>& type) {
    using T = DailyRewardInfo;
    type.Field("id", &T::id, kKey)
        .Field("name", &T::name, kUp)
        .Field("description", &T::description, kUp)
        .Field("icon", &T::icon, kUp)
        .Field("icon2", &T::icon2, kUp)
        .Field("reward_id", &T::reward_id, kUp)
        .Field("reward_count", &T::reward_count, kUp)
        .Field("reward_id2", &T::reward_id2, kUp)
        .Field("reward_count2", &T::reward_count2, kUp);
}

namespace {
// One list for two classes, so that their tables keep the same columns in the same order. It works
// for any `T` that has these members with these types. The word `template` before `Field` is
// required because the type of `type` depends on `T`; without it the `<` would be read as a
// comparison.
template <class T>
void PackColumns(engine::TypeBuilder<T>& type) {
    type.template Field<std::string>("id", &T::id, kKey)
        .template Field<std::string>("price_dollars", &T::price_dollars, kUp)
        .template Field<int>("count", &T::count, kUp)
        .template Field<std::string>("icon", &T::icon, kUp)
        .template Field<bool>("adfree", &T::adfree, kUp)
        .template Field<int>("vip_point", &T::vip_point, kUp);
}
}  // namespace

// The tables stay separate even though the columns are shared, since each is named after its own
// class.
void Golds::Reflect(engine::TypeBuilder<Golds>& type) {
    PackColumns(type);
}
void Bucks::Reflect(engine::TypeBuilder<Bucks>& type) {
    PackColumns(type);
}

// A table of pure content, with no column that keeps the player's own progress.
void Levelup::Reflect(engine::TypeBuilder<Levelup>& type) {
    using T = Levelup;
    type.Field("ID", &T::ID, kKey)
        .Field("level", &T::level, kUp)
        .Field("exp", &T::exp, kUp)
        .Field("hp", &T::hp, kUp)
        .Field("type", &T::type, kUp)
        .Field("count", &T::count, kUp)
        .Field("rank", &T::rank, kUp);
}

// The needed items stand in four fixed pairs of columns, each a `collection_` member and its
// count. A fifth pair would need new members and new columns here.
void CollectionInfo::Reflect(engine::TypeBuilder<CollectionInfo>& type) {
    using T = CollectionInfo;
    type.Field("id", &T::id, kKey)
        .Field("item_id", &T::item_id, kUp)
        .Field("item_count", &T::item_count, kUp)
        .Field("item_icon", &T::item_icon, kUp)
        .Field("collection_01", &T::collection_01, kUp)
        .Field("collection_01_count", &T::collection_01_count, kUp)
        .Field("collection_02", &T::collection_02, kUp)
        .Field("collection_02_count", &T::collection_02_count, kUp)
        .Field("collection_03", &T::collection_03, kUp)
        .Field("collection_03_count", &T::collection_03_count, kUp)
        .Field("collection_04", &T::collection_04, kUp)
        .Field("collection_04_count", &T::collection_04_count, kUp);
}

// No column carries the upgrade mark, so a refresh has nothing to rewrite in rows that are already
// stored.
void TaskInfo::Reflect(engine::TypeBuilder<TaskInfo>& type) {
    using T = TaskInfo;
    type.Field("ID", &T::ID, kKey)
        .Field("name", &T::name)
        .Field("description", &T::description)
        .Field("condition", &T::condition);
}

// What the records do themselves.

std::vector<MissionInfo::RecommendInfo> MissionInfo::GetRecommendInfos() const {
    // The order of the calls is the order of the result. With `damage_lmt` 50, the other limits 0
    // and a power-up named, the list holds damage with 50 and then the power-up with 1.
    std::vector<RecommendInfo> infos;
    NewRecommendInfo(KEY_DAMAGE, damage_lmt, infos);
    NewRecommendInfo(KEY_RELOAD, reload_lmt, infos);
    NewRecommendInfo(KEY_ZOOM, zoom_lmt, infos);
    NewRecommendInfo(KEY_STABILITY, stability_lmt, infos);
    NewRecommendInfo(KEY_CART, cart_lmt, infos);
    // A power-up is named rather than measured, so its own name serves as the key and 1 as the
    // value. The check keeps an entry with an empty key out of the list.
    if (!powerup_lmt.empty()) NewRecommendInfo(powerup_lmt, 1, infos);
    return infos;
}

// Zero or a negative value means no recommendation and adds nothing, which lets the caller pass
// every limit without checking it.
void MissionInfo::NewRecommendInfo(std::string key, int value, std::vector<RecommendInfo>& recommendInfos) {
    if (value > 0) recommendInfos.push_back({std::move(key), value});
}

std::vector<std::pair<std::string, int>> MissionInfo::RecommendPairs(const std::vector<RecommendInfo>& recommendInfos) {
    std::vector<std::pair<std::string, int>> pairs;
    pairs.reserve(recommendInfos.size());
    for (const RecommendInfo& r : recommendInfos) pairs.emplace_back(r.key, r.value);
    return pairs;
}

// Numbers below 1000 are written in full: 999 stays "999", 1000 becomes "1.00K" and 1234 becomes
// "1.23K". There is no larger unit, so 1500000 gives "1500.00K", and negative numbers are never
// shortened.
std::string ItemInfo::GetStr(int count) {
    if (count < 1000) return std::to_string(count);
    return fmt::format("{:.2f}K", static_cast<float>(count) / 1000.0f);
}

// Takes the present reading of the counter as the new starting point, so progress made earlier
// does not count. Only the object changes; the caller has to save the row for the new start to
// outlast the session.
void DailyChallengeInfo::Reset() {
    is_rewarded = false;
    init_value = GameContext::Instance().GetKvPref<int>(target_key);
}

// Compares the growth since `Reset` with the target. If the counter stood at 40 then and
// `target_value` is 5, the challenge is done from 45 on. Whether the reward was already taken is
// not considered.
bool DailyChallengeInfo::IsDone() const {
    return GameContext::Instance().GetKvPref<int>(target_key) - init_value >= target_value;
}

// Needs `condition` to be filled, so it runs after the row is loaded, and again if the condition
// changes. The record keeps only a pointer to the expression and does not own it, so the
// expression must outlive the record.
void AchievementInfo::Init() {
    try {
        expression = &GameContextBoolExpression::Get(condition);
    } catch (const std::exception&) {
        expression = nullptr;  // A condition that does not parse is never met.
    }
}

// Evaluates the condition at each call and does not look at the stored `isComplete`, so the two
// can differ.
bool AchievementInfo::IsDone() const {
    return expression && expression->Value();
}

// The string becomes the table name in SQL. Renaming one points the class at a different table,
// and rows stored under the old name are no longer found. A new record class needs a line here as
// well as its `Reflect`.
void RegisterRecordTypes() {
    engine::RegisterType<DbInfo>("DbInfo");
    engine::RegisterType<GrantRecord>("GrantRecord");
    engine::RegisterType<VipInfo>("VipInfo");
    engine::RegisterType<WeaponInfo>("WeaponInfo");
    engine::RegisterType<WeaponUpgrade>("WeaponUpgrade");
    engine::RegisterType<PaintInfo>("PaintInfo");
    engine::RegisterType<CharacterInfo>("CharacterInfo");
    engine::RegisterType<MissionUnlock>("MissionUnlock");
    engine::RegisterType<SpawnInfo>("SpawnInfo");
    engine::RegisterType<MissionGroup>("MissionGroup");
    engine::RegisterType<GuideInfo>("GuideInfo");
    engine::RegisterType<MissionInfo>("MissionInfo");
    engine::RegisterType<PropertyInfo>("PropertyInfo");
    engine::RegisterType<DailyChallengeInfo>("DailyChallengeInfo");
    engine::RegisterType<ItemInfo>("ItemInfo");
    engine::RegisterType<AchievementInfo>("AchievementInfo");
    engine::RegisterType<LtoInfo>("LtoInfo");
    engine::RegisterType<FestivalInfo>("FestivalInfo");
    engine::RegisterType<EventInfo>("EventInfo");
    engine::RegisterType<RewardInfo>("RewardInfo");
    engine::RegisterType<DailyRewardInfo>("DailyRewardInfo");
    engine::RegisterType<Golds>("Golds");
    engine::RegisterType<Bucks>("Bucks");
    engine::RegisterType<Levelup>("Levelup");
    engine::RegisterType<CollectionInfo>("CollectionInfo");
    engine::RegisterType<TaskInfo>("TaskInfo");
}
