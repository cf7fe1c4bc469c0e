#include "playtest/Career.h"

#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "data/GameData.h"
#include "data/records/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "framework/scenes/SceneParams.h"
#include "framework/startup/Global.h"
#include "missions/GameManager.h"
#include "playtest/Loadout.h"
#include "playtest/PlaySession.h"
#include "playtest/WantedPhoto.h"
#include "screens/mission/MissionState.h"
#include "screens/weapon/PowerUpsState.h"
#include "screens/weapon/WeaponSelectState.h"
#include "screens/weapon/WeaponUpgradeState.h"
#include "ui/manager/WidgetManager.h"

using namespace engine;

namespace {

/// Game seconds the career lets pass when its energy has run out: the two hours that refill all twelve units.
constexpr float kAwaySeconds = 2 * 60 * 60;
/// Game seconds the career waits at most for one part's upgrade with the game open.
constexpr float kUpgradeWait = 20 * 60;
/// Game seconds without a mission's end, not counting the waits for energy and upgrades, after which the
/// career is stuck.
constexpr float kNoResultLimit = 60 * 60;
/// Taps on one screen before the career gives up on it and presses the back key.
constexpr int kTapsPerScreen = 10;
/// Times the career comes back to the missions it gave up, once nothing else is left to win: the aim of a
/// mission against the clock comes and goes, and a player tries again on another day.
constexpr int kRetryRounds = 3;

/// What the career presses on each screen, the first one it can reach. A lesson's copy of a control comes
/// before all of them; on a screen not named here it closes what it can, or goes back.
const std::map<std::string, std::vector<std::string>> kPresses = {
    {"MainState", {"main_playbutton"}},
    {"MissionState", {"mission_startbutton"}},
    {"WinState", {"win_01_next01"}},
    {"DailyState", {"dailybonus_01_claimbtn91", "dailybonus_01_close"}},
    {"GuideState", {"guide_01_close"}},
    {"WeaponSelectState", {"weaponshop_01_goldbtn101", "weaponshop_01_goldbtn103"}},
    {"WeaponUpgradeState", {"upgrade_01_goldbtn101"}},
    {"PauseState", {"pause_startbutton"}},
    {"RewardState", {"recharge_01_laterbtn", "recharge_01_close"}},
    {"OneTimeOfferChoiceState", {"onetimeofferchoice_01_leavebtn", "onetimeofferchoice_01_close"}},
};

/// Whether a control is a lesson's working copy, on the overlay above its backdrop.
bool OnLesson(const GameObject& object) {
    if (object.GetName() == "blackBg") return false;
    for (const GameObject* o = &object; o; o = o->GetParent())
        if (o->GetName() == "RoduzaTutorialManager") return true;
    return false;
}

bool RegionsDone() {
    for (const auto& mission : GameData::Instance().GetMissionInfos())
        if (mission->mission_group < MissionInfo::GROUP_DAILY && mission->type != MissionInfo::TYPE_DAILY &&
            !mission->is_done)
            return false;
    return true;
}

std::shared_ptr<MissionInfo> PlayingMission() {
    auto param = Global::GetSceneParam<PlayingSceneParam>("Playing");
    return param ? param->missionInfo : nullptr;
}

std::string Playing() {
    const auto mission = PlayingMission();
    return mission ? mission->ID : std::string();
}

/// What the player took into the mission: the weapon of its type with the levels of its four parts, and the
/// power-up the mission recommends with how many are held.
std::string Held(const MissionInfo& mission) {
    GameData& data = GameData::Instance();
    const auto weapon = data.GetEquipedWeaponInfo(mission.weapon_type);
    std::string held = weapon ? fmt::format("{} {}/{}/{}/{}", weapon->ID, weapon->partMuzzleLevel,
                                            weapon->partBodyLevel, weapon->partScopeLevel, weapon->partMagazineLevel)
                              : std::string("no weapon");
    if (!mission.powerup_lmt.empty() && mission.powerup_lmt != "none") {
        const auto item = data.GetItemInfo(mission.powerup_lmt);
        held += fmt::format(", {} x{}", mission.powerup_lmt, item ? item->count : 0);
    }
    return held;
}

/// Whether the weapon as it stands meets every stat the mission recommends.
bool MeetsStats(WeaponInfo& weapon, const MissionInfo& mission) {
    GameData::Instance().WeaponInfoCalc(weapon);
    const std::pair<WeaponInfo::Stat, int> needs[] = {{WeaponInfo::Damage, mission.damage_lmt},
                                                      {WeaponInfo::Reload, mission.reload_lmt},
                                                      {WeaponInfo::Zoom, mission.zoom_lmt},
                                                      {WeaponInfo::Stability, mission.stability_lmt},
                                                      {WeaponInfo::Cart, mission.cart_lmt}};
    return std::all_of(std::begin(needs), std::end(needs),
                       [&](const auto& need) { return weapon.GetCurrent(need.first) >= need.second; });
}

/// What the top bar shows of a currency.
int Balance(const char* currency) {
    const auto item = GameData::Instance().GetItemInfo(currency);
    return item ? item->count : 0;
}

/// The weapon class cards of the class screen, by weapon type 1 to 3.
const char* const kClassCards[] = {"weapon_01_btn14", "weapon_01_btn13", "weapon_01_btn12"};
const char* const kPartCards[] = {"upgrade_01_bg_muzzle", "upgrade_01_bg_body", "upgrade_01_bg_scope",
                                  "upgrade_01_bg_magazine"};

template <class Screen>
std::shared_ptr<Screen> ScreenOf(const std::string& key) {
    const auto& states = WidgetManager::Instance().States();
    const auto found = states.find(key);
    return found == states.end() ? nullptr : std::dynamic_pointer_cast<Screen>(found->second);
}

/// The missions a player may pick from the mission screen: the types, then the other regions.
const char* const kMissionChoices[] = {"mission_roduzabutton",   "mission_assaultbutton", "mission_pistolbutton",
                                       "mission_blackopsbutton", "mission_dailybutton",   "mission_arrowright",
                                       "mission_arrowleft"};

/// The mission types of a region: the unlock rule that opens each (none for the first) and the button that shows
/// it on the mission screen.
struct MissionType {
    int type;
    const char* unlock;
    const char* button;
};
constexpr MissionType kMissionTypes[] = {{MissionInfo::TYPE_RODUZA, "", "mission_roduzabutton"},
                                         {MissionInfo::TYPE_ASSAULT, "assault", "mission_assaultbutton"},
                                         {MissionInfo::TYPE_PISTOL, "pistol", "mission_pistolbutton"},
                                         {MissionInfo::TYPE_BLACKOPS, "bop", "mission_blackopsbutton"}};

/// One run of the game, until it has won its share of missions, is done or stuck. Reports on the pipe:
/// "won ID", "lost ID", "gave-up ID", "retry ROUND", "clock SECONDS" (when the next start is), "purse CASH GOLD",
/// "done", "failure WHY".
class CareerLeg {
public:
    CareerLeg(const CareerSettings& settings, const PlaySession::Options& options, int fd, int lostInARow,
              std::set<std::string> givenUp, int round)
        : settings(settings),
          session(options),
          seed(options.seed),
          fd(fd),
          lostInARow(lostInARow),
          givenUp(std::move(givenUp)),
          round(round) {}

    int Play() {
        if (!session.WaitForMenus()) return Fail("the game never reached its menus");
        while (wins < settings.restartEvery && !away) {
            // Done once the last mission's result screen has been seen, so that its win is counted.
            if (RegionsDone() && PlaySession::ScreenKey() == screen) {
                Say("done", "");
                break;
            }
            for (const auto& error : session.TakeErrors()) return Fail("an error was logged: " + error);
            if (lostInARow >= settings.replayLimit) {
                // Upgraded and replayed as far as it could: the mission is reported, and the career goes on
                // with the others that it can reach.
                givenUp.insert(Playing());
                Say("gave-up", Playing());
                lostInARow = 0;
            }
            if (session.Game().ShouldQuit()) return Fail("the game ended");
            if (!Step()) return Fail(failure.empty() ? fmt::format("stuck on {}", PlaySession::ScreenKey()) : failure);
            if (Time::RealTime() - lastResult > kNoResultLimit)
                return Fail(
                    fmt::format("no mission ended for {:.0f} s, on {}", kNoResultLimit, PlaySession::ScreenKey()));
        }
        // Away, the clock runs on while the game is closed.
        Say("clock", fmt::format("{:.0f}", Time::WallClock() + (away ? kAwaySeconds : 0)));
        Say("purse", fmt::format("{} {}", Balance(GameData::ID_BUCKS), Balance(GameData::ID_GOLDS)));
        return 0;
    }

private:
    void Say(const std::string& key, const std::string& value) {
        const std::string line = key + " " + value + "\n";
        if (write(fd, line.data(), line.size()) < 0) std::perror("playtest");
    }
    int Fail(const std::string& why) {
        Say("clock", fmt::format("{:.0f}", Time::WallClock()));
        Say("failure", why);
        return 1;
    }

    /// Waits for the screens to settle, then does one thing; false when nothing can be done.
    bool Step() {
        if (!session.RunUntil([] { return !PlaySession::Loading() && !PlaySession::Locked(); }, 60)) return false;
        session.RunSeconds(0.3f);
        const std::string key = PlaySession::ScreenKey();
        if (key != screen) {
            screen = key;
            taps = 0;
            if (key == "WinState" || key == "LoseState") {
                const auto mission = PlayingMission();
                std::cout << fmt::format("{} {} at {:.0f} s with {}", Playing(), key == "WinState" ? "won" : "lost",
                                         Time::RealTime(), mission ? Held(*mission) : "nothing")
                          << std::endl;
            }
            if (key == "PaymentState") {
                // The career buys no currency: what led here costs more than it has, until it earns more.
                broke = true;
                shopping = false;
            }
            if (key == "WinState" || key == "LoseState") lastResult = Time::RealTime();
            if (key == "WinState") {
                Say("won", Playing());
                ++wins;
                lostInARow = 0;
                broke = false;
            } else if (key == "LoseState") {
                Say("lost", Playing());
                ++lostInARow;
            }
        }
        // The mission's own lessons are the player's to follow, through the controls they lay over the HUD.
        if (key == "PlayingState") return PlayMission();
        const auto controls = PlaySession::Controls();
        for (const auto& control : controls) {
            if (OnLesson(*control.object)) return Press(control);
        }
        if (key == "EnergyState") {
            // The career waits for its energy as a player does: it closes the game and comes back later. That
            // costs a start where running the menus all that while would cost tens of thousands of frames.
            Trace("closing the game to wait for energy");
            for (const auto& control : controls)
                if (control.object->GetName() == "energy_01_close") Press(control);
            away = true;
            return true;
        }
        if (key == "LoseState") {
            // Twice lost in a row: the gun goes to the upgrade screen first.
            const std::string wanted = lostInARow % 2 == 0 ? "lose_01_goldbtn02" : "lose_01_restart01";
            for (const auto& control : controls)
                if (control.object->GetName() == wanted) return Press(control);
        }
        if (key == "WeaponUpgradeState" && WaitForUpgrade()) return true;
        if (key == "PaymentState" || (broke && (key == "WeaponUpgradeState" || key == "WeaponSelectState"))) {
            Trace("back: cannot afford it");
            session.PressKey(Key::Escape);
            session.RunSeconds(1);
            return true;
        }
        if (key == "MissionState") {
            const auto shown = ShownMission();
            if (shown && broke && (!shown->is_done || !BestPaying(*shown)))
                return ChooseMissionToEarn(*shown, controls);
            // A mission given up, one locked that shows no start button, or one won already while the career is
            // not out to earn: another type or region.
            const bool startable = std::any_of(controls.begin(), controls.end(), [](const auto& control) {
                return control.object->GetName() == "mission_startbutton";
            });
            if (shown && (givenUp.contains(shown->ID) || !startable || (shown->is_done && !broke)))
                return ChooseOtherMission(*shown, controls);
            if (shown && !shown->is_done && !choicesTried.contains(shown->ID + " as it is") && PlanWeapon(*shown)) {
                if (broke) return ChooseMissionToEarn(*shown, controls);
                Trace("back: to the weapon shop for " + goal->Describe());
                session.PressKey(Key::Escape);
                session.RunSeconds(1);
                return true;
            }
        }
        shopping = shopping && goal;
        if (shopping && key == "MainState") {
            for (const auto& control : controls)
                if (control.object->GetName() == "main_weaponbutton") return Press(control);
        }
        if (shopping && key == "WeaponTypeState") {
            const int type = goal->weapon->type;
            for (const auto& control : controls)
                if (type >= 1 && type <= 3 && control.object->GetName() == kClassCards[type - 1]) return Press(control);
        }
        if (shopping && key == "WeaponSelectState" && Shop(controls)) return true;
        if (key == "WeaponUpgradeState" && UpgradeToGoal(controls)) return true;
        if (key == "RecommendState") {
            // The weapon saved for is upgraded to its levels; once the upgrade screen has had nothing left to
            // upgrade, the weapon is what falls short, and the mission is tried as it is.
            const bool upgrade = taps == 0 && !broke && !upgradesDone && (!goal || GoalPartsLeft() > 0);
            const std::string wanted = upgrade ? "recommend_01_upgradebtn" : "recommend_01_weaponbtn";
            for (const auto& control : controls)
                if (control.object->GetName() == wanted) return Press(control);
        }
        if (++taps <= kTapsPerScreen) {
            if (const auto it = kPresses.find(key); it != kPresses.end()) {
                for (const auto& name : it->second)
                    for (const auto& control : controls)
                        if (control.object->GetName() == name) return Press(control);
            }
            for (const auto& control : controls)
                if (control.object->GetName().find("close") != std::string::npos) return Press(control);
        }
        // Nothing of use here: back, and let the screen that comes decide.
        if (key == "WeaponUpgradeState" && taps == 1) upgradesDone = true;
        if (settings.verbose) {
            std::string names;
            for (const auto& control : controls) names += " " + control.object->GetName();
            Trace("back; it can reach" + (names.empty() ? std::string(" nothing") : names));
        }
        session.PressKey(Key::Escape);
        session.RunSeconds(1);
        return ++backs < 40 || PlaySession::ScreenKey() != key;
    }

    /// A part whose upgrade runs is finished for gold, which the career keeps: it lets the clock pass instead,
    /// as a player who comes back once the upgrade is done. False when no upgrade runs on the part shown.
    bool WaitForUpgrade() {
        const auto& states = WidgetManager::Instance().States();
        const auto found = states.find("WeaponUpgradeState");
        const auto screen =
            found == states.end() ? nullptr : std::dynamic_pointer_cast<WeaponUpgradeState>(found->second);
        if (!screen || !screen->weaponInfo || screen->partName.empty()) return false;
        const auto weapon = screen->weaponInfo;
        const std::string part = screen->partName;
        if (!weapon->IsUpgrading(part)) return false;
        const auto row = GameData::Instance().GetWeaponUpgrade(weapon->ID, part, weapon->GetPartLevel(part) + 1);
        const auto left = row ? GameData::Instance().Services().BgTimerSecondsLeft(row->ID) : std::nullopt;
        if (left && float(*left) > kUpgradeWait) {
            // A long installation: the player closes the game and comes back once it is done.
            Trace(fmt::format("closing the game while the {} of {} is upgraded", part, weapon->ID));
            away = true;
            return true;
        }
        Trace(fmt::format("waiting for the {} of {} to be upgraded", part, weapon->ID));
        Wait([&] {
            session.RunUntil([&] { return !weapon->IsUpgrading(part); }, kUpgradeWait);
            // The level is raised once the finished timer has been heard.
            session.RunSeconds(1);
        });
        return true;
    }

    /// Chooses what to play the mission with: the cheapest weapon and part levels that meet its recommendation,
    /// as a careful player saves for. True when that is another weapon than the one equipped: the career goes to
    /// the shop for it, or, when the cash falls short of its price, is `broke` and earns first.
    bool PlanWeapon(const MissionInfo& mission) {
        GameData& data = GameData::Instance();
        shopping = false;
        goal = Loadout::Cheapest(mission, true);
        const auto equipped = data.GetEquipedWeaponInfo(mission.weapon_type);
        // No weapon can, or the one equipped will do: the mission is played with it.
        if (!goal || (equipped && data.IsOwned(*equipped) && MeetsStats(*equipped, mission))) {
            if (goal && equipped && goal->weapon->ID != equipped->ID) goal.reset();
            return false;
        }
        if (equipped && goal->weapon->ID == equipped->ID) return false;
        const auto item = data.GetItemInfo(goal->weapon->ID);
        const bool owned = data.IsOwned(*goal->weapon);
        if (!owned && item && item->price == GameData::ID_BUCKS && Balance(GameData::ID_BUCKS) < item->price_count) {
            Trace(fmt::format("saving for {}: {} of {}", goal->Describe(), Balance(GameData::ID_BUCKS),
                              item->price_count));
            broke = true;
        } else {
            shopping = true;
        }
        return true;
    }

    /// The part levels the weapon saved for still lacks.
    int GoalPartsLeft() const {
        if (!goal) return 0;
        int left = 0;
        for (int part = 0; part < 4; ++part)
            left += std::max(0, goal->levels[part] - goal->weapon->GetPartLevel(WeaponInfo::kParts[part]));
        return left;
    }

    /// In the weapon shop: browses to the weapon saved for, buys it or equips it, and goes back once it is the
    /// one equipped. False when there is nothing of the kind to do here.
    bool Shop(const std::vector<PlaySession::Control>& controls) {
        const auto shop = ScreenOf<WeaponSelectState>("WeaponSelectState");
        if (!shop || !shop->weaponInfo) return false;
        if (taps > kTapsPerScreen) {
            // The shop does not sell it as it stands (an offer runs on it): the mission is tried as it is.
            shopping = false;
            return false;
        }
        ++taps;
        GameData& data = GameData::Instance();
        const std::string& wanted = goal->weapon->ID;
        const auto press = [&](const std::string& name) {
            for (const auto& control : controls)
                if (control.object->GetName() == name) return Press(control);
            return false;
        };
        if (shop->weaponInfo->ID != wanted) {
            const auto at = [&](const std::string& id) {
                const auto& list = shop->weaponInfos;
                return std::find_if(list.begin(), list.end(), [&](const auto& w) { return w && w->ID == id; }) -
                       list.begin();
            };
            return press(at(wanted) > at(shop->weaponInfo->ID) ? "weaponshop_01_arrow01" : "weaponshop_01_arrow02");
        }
        if (!data.IsOwned(*shop->weaponInfo)) return press("weaponshop_01_goldbtn101");
        if (!shop->weaponInfo->IsEquiped()) return press("weaponshop_01_goldbtn103");
        Trace("bought and equipped " + wanted);
        shopping = false;
        session.PressKey(Key::Escape);
        session.RunSeconds(1);
        return true;
    }

    /// On the upgrade screen of the weapon saved for: picks a part below its level and upgrades it, letting
    /// the clock pass while it installs. False when this is another weapon or nothing is left to upgrade.
    bool UpgradeToGoal(const std::vector<PlaySession::Control>& controls) {
        const auto screen = ScreenOf<WeaponUpgradeState>("WeaponUpgradeState");
        if (!goal || !screen || !screen->weaponInfo || screen->weaponInfo->ID != goal->weapon->ID || broke)
            return false;
        if (WaitForUpgrade()) return true;
        for (int part = 0; part < 4; ++part) {
            const std::string name = WeaponInfo::kParts[part];
            if (screen->weaponInfo->GetPartLevel(name) >= goal->levels[part]) continue;
            if (++taps > 3 * kTapsPerScreen) return false;
            const std::string wanted = screen->partName == name ? "upgrade_01_goldbtn101" : kPartCards[part];
            for (const auto& control : controls)
                if (control.object->GetName() == wanted) return Press(control);
            return false;
        }
        Trace("the parts are at the levels saved for");
        upgradesDone = true;
        session.PressKey(Key::Escape);
        session.RunSeconds(1);
        return true;
    }

    static std::shared_ptr<MissionInfo> ShownMission() {
        const auto& states = WidgetManager::Instance().States();
        const auto found = states.find("MissionState");
        const auto screen = found == states.end() ? nullptr : std::dynamic_pointer_cast<MissionState>(found->second);
        return screen ? screen->missionInfo : nullptr;
    }

    /// The mission screen shows one the career has given up or cannot start: another type or region, each tried
    /// once from each mission shown; false with the reason when none is left.
    bool ChooseOtherMission(const MissionInfo& shown, const std::vector<PlaySession::Control>& controls) {
        const bool dailyDone = GameData::Instance().IsDailyMissionDone();
        for (const char* name : kMissionChoices) {
            // With today's mission won, the daily button opens the shop on a weapon for sale: no mission there.
            if (dailyDone && std::string_view(name) == "mission_dailybutton") continue;
            if (!choicesTried.insert(shown.ID + " " + name).second) continue;
            for (const auto& control : controls)
                if (control.object->GetName() == name) return Press(control);
        }
        std::string missions;
        for (const auto& id : givenUp) missions += (missions.empty() ? "" : ", ") + id;
        if (!givenUp.empty() && round < kRetryRounds) {
            // Nothing else is open: the missions given up are tried again, with what has been earned since.
            ++round;
            Trace(fmt::format("round {}: trying {} again", round, missions));
            Say("retry", std::to_string(round));
            givenUp.clear();
            choicesTried.clear();
            return true;
        }
        failure = "no mission left that it can win; it gave up " + missions;
        return false;
    }

    /// The mission won already that pays most for its energy, in a region open to the player.
    static std::shared_ptr<MissionInfo> BestPayingWon() {
        GameData& data = GameData::Instance();
        std::shared_ptr<MissionInfo> best;
        for (const auto& mission : data.GetMissionInfos()) {
            if (!mission->is_done || mission->mission_group >= MissionInfo::GROUP_DAILY ||
                mission->type == MissionInfo::TYPE_DAILY || mission->energy_cost < 1)
                continue;
            const auto group = data.GetMissionGroup(mission->mission_group - 1);
            if (!group || !data.IsMissionUnlock(group->ID)) continue;
            const auto pay = [](const MissionInfo& m) { return float(m.reward_num) / float(m.energy_cost); };
            if (!best || pay(*mission) > pay(*best)) best = mission;
        }
        return best;
    }

    /// Whether the mission shown is the one the career earns on best.
    static bool BestPaying(const MissionInfo& shown) {
        const auto best = BestPayingWon();
        return best && best->ID == shown.ID;
    }

    /// Whether the mission can be played with what the player holds: the weapon equipped for it meets its
    /// recommendation, the cash reaches the weapon and part levels that would, or no weapon can.
    static bool Affordable(const MissionInfo& mission) {
        GameData& data = GameData::Instance();
        const auto plan = Loadout::Cheapest(mission, true);
        if (!plan) return true;
        const auto equipped = data.GetEquipedWeaponInfo(mission.weapon_type);
        if (equipped && data.IsOwned(*equipped) && MeetsStats(*equipped, mission)) return true;
        return plan->cost <= Balance(GameData::ID_BUCKS);
    }

    /// The first mission not yet won, of an open region and type, that the mission screen would show for its
    /// type and that the player can play with what it holds; none when every such mission needs more.
    std::shared_ptr<MissionInfo> NextAffordable() const {
        GameData& data = GameData::Instance();
        for (const auto& group : data.SelectAll<MissionGroup>()) {
            if (group->mission_group >= MissionInfo::GROUP_DAILY || !data.IsMissionUnlock(group->ID)) continue;
            const int region = group->mission_group;
            for (const MissionType& kind : kMissionTypes) {
                if (kind.unlock[0] && !data.IsMissionUnlock(kind.unlock)) continue;
                const auto next =
                    data.GetMissionInfo(region, kind.type, data.GetNextMissionInfoIndex(region - 1, kind.type));
                if (next && !next->is_done && !givenUp.contains(next->ID) && Affordable(*next)) return next;
            }
        }
        return nullptr;
    }

    /// One tap on the mission screen toward the mission: the region arrows, the type buttons, then the mission
    /// arrows. False when no control leads there.
    bool Toward(const MissionInfo& target, const MissionInfo& shown, const std::vector<PlaySession::Control>& controls,
                const std::string& why) {
        GameData& data = GameData::Instance();
        std::string name;
        if (target.mission_group != shown.mission_group) {
            name = target.mission_group < shown.mission_group ? "mission_arrowleft" : "mission_arrowright";
        } else if (target.type != shown.type) {
            for (const MissionType& kind : kMissionTypes)
                if (kind.type == target.type) name = kind.button;
        } else {
            name = data.GetIndex(target) < data.GetIndex(shown) ? "mission_missionleft" : "mission_missionright";
        }
        for (const auto& control : controls) {
            if (name.empty() || control.object->GetName() != name) continue;
            Trace(why);
            return Press(control);
        }
        return false;
    }

    /// Without the cash for what the next mission needs, a player first plays another mission still to win that
    /// it can afford; failing that, it earns on a mission already won, which pays a share of its reward: the one
    /// that pays most for its energy, found through the region arrows, the type buttons and the mission arrows;
    /// else the one before, or one of the first type.
    bool ChooseMissionToEarn(const MissionInfo& shown, const std::vector<PlaySession::Control>& controls) {
        // A first win pays in full, a replay a third: what is still to win and can be played with what is held
        // comes first.
        if (const auto next = NextAffordable(); next && ++earnTaps <= 3 * kTapsPerScreen) {
            if (next->ID == shown.ID) {
                Trace("can play " + next->ID + " with what it holds");
                broke = false;
                return true;
            }
            if (Toward(*next, shown, controls, "on to " + next->ID + ", which it can afford")) return true;
        }
        const auto best = BestPayingWon();
        if (best && ++earnTaps <= 3 * kTapsPerScreen && Toward(*best, shown, controls, "earn on " + best->ID))
            return true;
        for (const char* name : {"mission_missionleft", "mission_roduzabutton"}) {
            if (!choicesTried.insert(shown.ID + " earn " + name).second) continue;
            for (const auto& control : controls) {
                if (control.object->GetName() != name) continue;
                Trace("earn on a mission already won");
                return Press(control);
            }
        }
        // Nothing won to go back to: it tries what it has.
        broke = false;
        choicesTried.insert(shown.ID + " as it is");
        return true;
    }

    /// Lets time pass as a player away from the game, which does not count as being stuck.
    void Wait(const std::function<void()>& pass) {
        const float before = Time::RealTime();
        pass();
        lastResult += Time::RealTime() - before;
    }

    bool Press(const PlaySession::Control& control) {
        Trace("tap " + control.object->GetName());
        backs = 0;
        session.Tap(control.at);
        session.RunSeconds(0.5f);
        return true;
    }

    /// A mission's lesson lays one working copy of a HUD control at a time over the dimmed HUD: the zoom's thumb
    /// is pulled up, a button pressed; the copy of the view's drag area takes the player's own drags.
    void FollowMissionLesson() {
        for (const auto& control : PlaySession::Controls()) {
            if (!OnLesson(*control.object)) continue;
            const std::string& name = control.object->GetName();
            if (name == "playing_rotateview") continue;
            if (name == "playing_zoomthumb" || name == "playing_zoom") {
                GameObject* thumb =
                    name == "playing_zoom" ? control.object->FindChild("playing_zoomthumb") : control.object;
                const auto from = thumb ? PlaySession::Reachable(*thumb) : std::nullopt;
                const Vec2 at = from ? *from : control.at;
                Trace("lesson: pull the zoom up");
                session.Drag(at, at + Vec2(0, PlaySession::ScreenSize().y * 0.6f), 10);
            } else {
                Trace("lesson: tap " + name);
                session.Tap(control.at);
            }
            return;
        }
    }

    /// A power-up called for without one held is offered for sale over the paused mission. The career buys one
    /// when its gold reaches, for this attempt or the next, trying a few times; then it closes the offer.
    void AnswerPowerUpOffer(int& tries) {
        const auto& states = WidgetManager::Instance().States();
        const auto found = states.find("PowerUpsBuyState");
        const auto dialog =
            found == states.end() ? nullptr : std::dynamic_pointer_cast<PowerUpsBuyState>(found->second);
        const auto item = dialog ? dialog->itemInfo : nullptr;
        const auto currency = item ? GameData::Instance().GetItemInfo(item->price) : nullptr;
        const bool buy = tries < 3 && item && currency && item->count == 0 &&
                         currency->count >= PowerUpsBuyState::Cost(1, item->price_count, 1.0f);
        const std::string wanted = buy ? "buyitem_01_goldbtn01" : "buyitem_01_close";
        for (const auto& control : PlaySession::Controls()) {
            if (control.object->GetName() != wanted) continue;
            Trace(buy ? "buy the power-up " + item->ID : "close the power-up offer");
            tries += buy;
            session.Tap(control.at);
            return;
        }
        Trace("back from the power-up offer");
        session.PressKey(Key::Escape);
    }

    /// Plays until the mission has ended and its result screen is up.
    bool PlayMission() {
        Trace("playing " + Playing());
        backs = 0;
        earnTaps = 0;
        choicesTried.clear();
        upgradesDone = false;
        auto param = Global::GetSceneParam<PlayingSceneParam>("Playing");
        if (!param || !param->missionInfo) return false;
        const MissionPlayer player = settings.player ? settings.player(param->missionInfo, seed++) : MissionPlayer();
        const float start = Time::RealTime();
        float nextLook = 0;
        WantedPhotoHand photo;
        int tries = 0;
        float offeredAt = -1;
        while (Time::RealTime() - start < 600) {
            GameManager* manager = GameManager::TryInstance();
            if (!manager) return true;
            if (manager->gameOverAccepted) break;
            const bool offered = PlaySession::ScreenKey() == "PowerUpsBuyState";
            if (!offered) offeredAt = -1;
            if (offered && offeredAt < 0) offeredAt = Time::RealTime();
            if (Time::RealTime() > nextLook) {
                nextLook = Time::RealTime() + 0.25f;
                // The offer is answered once it has come in and takes taps.
                if (offered && !PlaySession::Locked() && Time::RealTime() - offeredAt > 0.6f)
                    AnswerPowerUpOffer(tries);
                else if (!offered)
                    FollowMissionLesson();
            }
            if (!photo.Frame() && player && !offered) player();
            session.Frame();
        }
        Trace(fmt::format("the mission ended after {:.0f} s", Time::RealTime() - start));
        const bool ended = session.RunUntil(
            [] {
                const std::string key = PlaySession::ScreenKey();
                return key == "WinState" || key == "LoseState" || !GameManager::TryInstance();
            },
            30);
        if (!ended) Trace("no result screen came");
        return ended;
    }

    void Trace(const std::string& what) {
        if (settings.verbose)
            std::cerr << fmt::format("{:.1f} {}: {}", Time::RealTime(), PlaySession::ScreenKey(), what) << std::endl;
    }

    const CareerSettings& settings;
    PlaySession session;
    std::uint64_t seed;
    int fd;
    int lostInARow;
    std::set<std::string> givenUp;
    /// "ID choice" for each choice of the mission screen made while it showed that mission.
    std::set<std::string> choicesTried;
    std::string failure;
    int round;
    int wins = 0, taps = 0, backs = 0, earnTaps = 0;
    bool broke = false;
    /// The player has closed the game to come back once the energy is back.
    bool away = false;
    /// The upgrade screen offered nothing to upgrade since the last mission played.
    bool upgradesDone = false;
    /// What the career saves for, for the mission it means to play next; and whether it is on its way to the
    /// shop to buy or equip that weapon.
    std::optional<Loadout> goal;
    bool shopping = false;
    float lastResult = 0;
    std::string screen;
};

}  // namespace

int RunCareer(const CareerSettings& settings) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("roduza-career-{}", getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> won;
    std::map<std::string, int> replays;
    std::set<std::string> givenUp;
    std::optional<std::chrono::sys_seconds> clock;
    // The first start's clock is the wall clock; the game's clock runs on from there, and faster.
    const auto began = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto realBegan = std::chrono::steady_clock::now();
    int starts = 0, lostInARow = 0, round = 0, code = 1;
    std::string why;
    // "cash gold" held at the end of the last start that ended well.
    std::string purse;
    while (true) {
        PlaySession::Options options;
        options.dataDir = folder;
        options.seed = settings.seed + std::uint64_t(starts) * 7919;
        options.clockStart = clock;
        std::string text;
        const int exit = RunInChild(
            [&](int fd) {
                CareerLeg leg(settings, options, fd, lostInARow, givenUp, round);
                return leg.Play();
            },
            text);
        ++starts;
        bool done = false;
        std::istringstream report(text);
        for (std::string line; std::getline(report, line);) {
            const auto space = line.find(' ');
            const std::string key = line.substr(0, space),
                              value = space == std::string::npos ? "" : line.substr(space + 1);
            if (key == "won") {
                won.push_back(value);
                lostInARow = 0;
            } else if (key == "lost") {
                ++replays[value];
                ++lostInARow;
            } else if (key == "gave-up") {
                givenUp.insert(value);
                lostInARow = 0;
            } else if (key == "retry") {
                round = std::atoi(value.c_str());
                givenUp.clear();
            } else if (key == "clock") {
                clock = std::chrono::sys_seconds(std::chrono::seconds(std::atoll(value.c_str())));
            } else if (key == "purse") {
                purse = value;
            } else if (key == "done") {
                done = true;
            } else if (key == "failure") {
                why = value;
            }
        }
        std::cout << fmt::format("start {}: {} won so far, {} lost in a row{}", starts, won.size(), lostInARow,
                                 why.empty() ? "" : ", " + why)
                  << std::endl;
        if (done) {
            code = 0;
            break;
        }
        if (exit != 0) {
            if (why.empty())
                why = exit > 128 ? fmt::format("the game crashed (signal {})", exit - 128)
                                 : fmt::format("the game exited with {}", exit);
            break;
        }
    }
    int replayed = 0;
    for (const auto& [id, count] : replays) replayed += count;
    // A mission won again, to earn, counts once among the missions won.
    const std::set<std::string> distinct(won.begin(), won.end());
    const double clockHours = clock ? double((*clock - began).count()) / 3600 : 0;
    const double realMinutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - realBegan).count() / 60;
    std::cout << fmt::format(
        "career seed {}: {} missions won, {} replays, {} wins again to earn, {} starts, {:.1f} h on the game's "
        "clock in {:.1f} min{}\n",
        settings.seed, distinct.size(), replayed, won.size() - distinct.size(), starts, clockHours, realMinutes,
        code == 0 ? ", both regions done" : ", stopped: " + why);
    if (const auto space = purse.find(' '); space != std::string::npos)
        std::cout << fmt::format("  ends with {} cash and {} gold\n", purse.substr(0, space), purse.substr(space + 1));
    for (const auto& [id, count] : replays) std::cout << fmt::format("  {} replayed {}x\n", id, count);
    for (const auto& id : givenUp)
        std::cout << fmt::format("  {} could not be won with what the career could buy\n", id);
    std::filesystem::remove_all(folder);
    return code;
}

void AddCareerCommand(CLI::App& app, int& result, MissionPlayerMaker player) {
    auto settings = std::make_shared<CareerSettings>();
    settings->player = std::move(player);
    auto* command = app.add_subcommand("career", "Play both regions from an empty data folder, through the screens");
    command->add_option("--seed", settings->seed, "Seed of the game and of the player");
    command->add_flag("--verbose", settings->verbose, "Say on stderr what the player presses");
    command->final_callback([settings, &result] { result = Guarded([&] { return RunCareer(*settings); }); });
}
