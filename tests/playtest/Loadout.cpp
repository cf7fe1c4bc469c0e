/*
 * Chooses, reads back and applies what a play tester carries into a mission. A loadout comes
 * either from a search over the weapon table, priced against what is already owned and installed,
 * or from a text. Both hold the weapon pointer that the game data handed out, so applying a
 * loadout changes that weapon itself and not a private copy. Part levels keep one order
 * throughout: muzzle, body, scope, magazine.
 */
#include "playtest/Loadout.h"

#include <fmt/format.h>

#include <cstdio>
#include <stdexcept>

#include "data/GameData.h"
#include "data/records/Records.h"

namespace {

/// A player who never buys currency earns gold slowly; what costs gold costs this much cash.
constexpr long long kCashPerGold = 100;

// A price of 5 in gold counts as 500; a price of any other type is taken as cash unchanged. The
// constant is a long long, so the product is not computed in int.
long long CashOf(const std::string& priceType, int price) {
    return priceType == GameData::ID_GOLDS ? price * kCashPerGold : price;
}

}  // namespace

std::optional<Loadout> Loadout::Cheapest(const MissionInfo& mission, bool lasting) {
    GameData& data = GameData::Instance();
    // The stat arrays here share one order, since they are compared and added by index: damage,
    // reload, zoom, stability, cart, rating. Missions set no rating, so its need is 0.
    const int needs[WeaponInfo::StatCount] = {mission.damage_lmt,    mission.reload_lmt, mission.zoom_lmt,
                                              mission.stability_lmt, mission.cart_lmt,   0};
    // What the weapon must reach at its top levels: for a lasting one, every recommendation of the missions
    // still to win with it in the mission's region.
    int reach[WeaponInfo::StatCount];
    // Starting from this mission's own needs keeps them in force even when it is already won and
    // the loop below skips it.
    std::copy(std::begin(needs), std::end(needs), reach);
    if (lasting) {
        for (const auto& later : data.GetMissionInfos(mission.mission_group)) {
            if (later->is_done || later->weapon_type != mission.weapon_type) continue;
            const int wanted[WeaponInfo::StatCount] = {later->damage_lmt,    later->reload_lmt, later->zoom_lmt,
                                                       later->stability_lmt, later->cart_lmt,   0};
            // The highest demand counts for each stat on its own: damage needs of 40 and 55 give a
            // reach of 55, whichever missions they come from.
            for (int stat = 0; stat < WeaponInfo::StatCount; ++stat) reach[stat] = std::max(reach[stat], wanted[stat]);
        }
    }
    std::optional<Loadout> best;
    for (const auto& weapon : data.GetWeaponInfos(mission.weapon_type)) {
        if (weapon->IsVIP()) continue;
        // The part rows as the game computes them; the levels are tried from nothing upwards, and only those
        // above the levels already installed cost anything.
        const std::array<int, 4> held = {weapon->partMuzzleLevel, weapon->partBodyLevel, weapon->partScopeLevel,
                                         weapon->partMagazineLevel};
        // The levels are zeroed on a copy, because the weapon itself still holds the installed
        // ones.
        WeaponInfo copy = *weapon;
        copy.partMuzzleLevel = copy.partBodyLevel = copy.partScopeLevel = copy.partMagazineLevel = 0;
        data.WeaponInfoCalc(copy);
        // Stays 0 for a weapon already owned, and for one without an item record.
        long long price = 0;
        if (const auto item = data.GetItemInfo(weapon->ID); item && item->count <= 0)
            price = CashOf(item->price, item->price_count);
        const int bases[WeaponInfo::StatCount] = {copy.damage,    copy.reload, copy.zoom,
                                                  copy.stability, copy.cart,   copy.rating_init};
        std::array<int, 4> top{};
        // The size is cast to int before the subtraction, so a part without rows gives -1 and then
        // a top level of 0.
        for (int part = 0; part < 4; ++part) top[part] = std::max(0, int(copy.partUpgrades[part].size()) - 1);
        if (lasting) {
            int most[WeaponInfo::StatCount];
            std::copy(std::begin(bases), std::end(bases), most);
            // Rows are increments, so the sum of all of them is what the weapon has with its parts
            // at top level. One stat short of the reach rules the weapon out before the longer
            // search.
            for (int part = 0; part < 4; ++part) {
                for (const auto& row : copy.partUpgrades[part]) {
                    const int gains[WeaponInfo::StatCount] = {row->damage,    row->reload, row->zoom,
                                                              row->stability, row->cart,   row->rating};
                    for (int stat = 0; stat < WeaponInfo::StatCount; ++stat) most[stat] += gains[stat];
                }
            }
            bool lasts = true;
            for (int stat = 0; stat < WeaponInfo::StatCount; ++stat) lasts = lasts && most[stat] >= reach[stat];
            if (!lasts) continue;
        }
        std::array<int, 4> levels{};
        // Every combination of levels; a weapon has a few thousand at most.
        while (true) {
            int stats[WeaponInfo::StatCount];
            std::copy(std::begin(bases), std::end(bases), stats);
            long long cost = price;
            for (int part = 0; part < 4; ++part) {
                const auto& rows = copy.partUpgrades[part];
                // Row 0 counts even at level 0. With level 2 chosen and 1 installed, rows 0, 1 and
                // 2 add their stats but only row 2 is paid for.
                for (int level = 0; level <= levels[part] && level < int(rows.size()); ++level) {
                    const WeaponUpgrade& row = *rows[level];
                    const int gains[WeaponInfo::StatCount] = {row.damage,    row.reload, row.zoom,
                                                              row.stability, row.cart,   row.rating};
                    for (int stat = 0; stat < WeaponInfo::StatCount; ++stat) stats[stat] += gains[stat];
                    if (level > held[part]) cost += CashOf(row.price_type, row.price);
                }
            }
            bool meets = true;
            for (int stat = 0; stat < WeaponInfo::StatCount; ++stat) meets = meets && stats[stat] >= needs[stat];
            // Strictly cheaper, so on equal cost the combination found first stays.
            if (meets && (!best || cost < best->cost)) best = Loadout{weapon, levels, cost, {}};
            // Counts like an odometer with the muzzle turning fastest: tops of 1/2/0/0 give 0/0,
            // 1/0, 0/1, 1/1, 0/2, 1/2 for the first two parts.
            int part = 0;
            while (part < 4 && levels[part] == top[part]) levels[part++] = 0;
            // All four parts have wrapped to 0, so every combination was tried; leaving here also
            // keeps the index below inside the array.
            if (part == 4) break;
            ++levels[part];
        }
    }
    // No weapon lasts the region: the cheapest for this mission.
    if (!best && lasting) return Cheapest(mission, false);
    // The power-up is not part of the cost.
    if (best && mission.powerup_lmt != "none") best->powerUp = mission.powerup_lmt;
    return best;
}

std::optional<Loadout> Loadout::Parse(const std::string& text, const MissionInfo& mission) {
    // In "WeaponInfo_15 0/0/0/2" the split is at index 13: the ID lies before it and the levels
    // start at 14. Reading ends with the fourth number, so a power-up that Describe appended is
    // ignored and the mission's is used.
    const auto split = text.find_first_of(": ");
    Loadout loadout;
    char slash[3] = {};
    if (split == std::string::npos ||
        std::sscanf(text.c_str() + split + 1, "%d%c%d%c%d%c%d", &loadout.levels[0], &slash[0], &loadout.levels[1],
                    &slash[1], &loadout.levels[2], &slash[2], &loadout.levels[3]) != 7 ||
        slash[0] != '/' || slash[1] != '/' || slash[2] != '/')
        throw std::invalid_argument("a loadout reads WeaponInfo_NN:M/B/S/G, not \"" + text + "\"");
    loadout.weapon = GameData::Instance().GetWeaponInfo(text.substr(0, split));
    if (!loadout.weapon) throw std::invalid_argument("no weapon " + text.substr(0, split));
    for (const int level : loadout.levels)
        if (level < 0 || level > 5) throw std::invalid_argument("part levels run from 0 to 5: " + text);
    // Checked last, so a malformed text or an unknown weapon throws even where the type would not
    // have matched.
    if (loadout.weapon->type != mission.weapon_type) return std::nullopt;
    if (mission.powerup_lmt != "none") loadout.powerUp = mission.powerup_lmt;
    return loadout;
}

// Takes no payment. The method is const, yet it writes through the shared pointer into the weapon.
void Loadout::Equip() const {
    GameData& data = GameData::Instance();
    if (const auto item = data.GetItemInfo(weapon->ID); item && item->count <= 0)
        data.UpdateItemInfo(weapon->ID, 1, false);
    weapon->partMuzzleLevel = levels[0];
    weapon->partBodyLevel = levels[1];
    weapon->partScopeLevel = levels[2];
    weapon->partMagazineLevel = levels[3];
    data.Update(weapon);
    // Comes after the four levels are set, as in the search, so that the calculation sees the new
    // ones.
    data.WeaponInfoCalc(*weapon);
    data.SetEquipedWeaponInfo(*weapon);
    if (!powerUp.empty()) {
        if (const auto item = data.GetItemInfo(powerUp); item && item->count < 1)
            data.UpdateItemInfo(powerUp, 1, false);
    }
}

std::string Loadout::Describe() const {
    return fmt::format("{} {}/{}/{}/{}{}", weapon->ID, levels[0], levels[1], levels[2], levels[3],
                       powerUp.empty() ? "" : " " + powerUp);
}
