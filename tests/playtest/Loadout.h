#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

class MissionInfo;
class WeaponInfo;

/// What a player takes into a mission: a weapon, the levels of its four parts and the recommended power-up.
/// The cheapest that meets every recommended stat is what a careful player who never buys currency saves for.
struct Loadout {
    std::shared_ptr<WeaponInfo> weapon;
    std::array<int, 4> levels{};
    /// Cash still to pay for the weapon and the part levels above those installed; gold is counted at what it
    /// costs in cash.
    long long cost = 0;
    /// The power-up item the mission recommends, or empty.
    std::string powerUp;

    /// The cheapest weapon of the mission's type, without VIP, whose stats at some part levels meet the
    /// mission's recommendation; none when no weapon can. A `lasting` weapon can also be upgraded to meet
    /// the recommendation of every mission still to win with its type in the mission's region, so that it is
    /// bought once (when no weapon can, the cheapest for this mission).
    static std::optional<Loadout> Cheapest(const MissionInfo& mission, bool lasting = false);
    /// A loadout written as `Describe` writes its weapon and levels, "WeaponInfo_15 0/0/0/2" (or with a ':'
    /// after the weapon), with the mission's power-up; none when it names no weapon of the mission's type.
    /// Throws on a malformed text.
    static std::optional<Loadout> Parse(const std::string& text, const MissionInfo& mission);
    /// Owns, equips and upgrades the weapon as if it had been bought, and holds one of the power-up.
    void Equip() const;
    std::string Describe() const;
};
