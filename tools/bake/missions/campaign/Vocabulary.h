/*
 * Holds the closed lists of words that the campaign's spawn rows may use, as sorted sets of
 * strings built at start-up and constant from then on. A checker looks a row's word up in the set
 * for its role: a state in one of the three state sets, a clip in the pose, gait or shot set. The
 * sets hold data only, so refusing an unlisted word is up to the caller. Being inline, each set is
 * one object shared by all sources that include it. Lookups compare whole strings, with case,
 * spaces and punctuation counting.
 */
#pragma once

#include <set>
#include <string>

// The words that spawn rows may use. A description that strays outside them would name a prop, a clip,
// a state or a model that the game does not have.
namespace campaign::words {

// Both "rpg_01" and "RPG_01" are listed because the lookup is case-sensitive: they are two
// entries, and dropping either would turn away rows that spell the prop that way. Don't fold case
// before a lookup, or "RPG_01" could no longer be found under its own spelling. Iteration follows
// character codes rather than the order written here, so "RPG_01" comes first, its capital sorting
// ahead of the small letters. A word listed twice by mistake would simply be kept once.
inline const std::set<std::string> kProps = {
    "assault_01", "pistol_01",    "knife_01",    "pistol_02",      "cigarette_01", "rpg_01",
    "roduza_01",  "briefcase_01", "phone_01",    "easter_eggs_01", "briefcase_02", "assault_02",
    "RPG_01",     "headset_01",   "umbrella_01", "headset_02",     "headset_03"};

/// Animations that a rule plays on its own.
inline const std::set<std::string> kPoses = {"A_M_idle_shock_01",
                                             "A_M_bunker_idle_01",
                                             "A_M_wall_idle_01",
                                             "A_M_knife kill_01",
                                             "A_M_assaultaim_stand_01",
                                             "A_M_pistolaim_stand_01",
                                             "A_M_RPGidle_crouch_01",
                                             "A_M_talk_01",
                                             "A_M_drive straight_01",
                                             "A_M_idle_somking_01",
                                             "A_M_idle_01",
                                             "A_M_kidnapped_shock_01",
                                             "A_M_talk_02",
                                             "A_M_assaultaim_crouch_01",
                                             "A_M_wall_readyshoot_01",
                                             "A_M_call_idle_01",
                                             "A_M_pistolaim_crouch_01",
                                             "A_M_assaultshoot_stand_01",
                                             "A_M_bodyguard_idle_01",
                                             "A_M_idle_playcellphone",
                                             "A_M_kidnapp_idle_01",
                                             "A_M_kidnapped_idle_01",
                                             "A_M_pistol_negotiation_01",
                                             "A_M_speech_idle_01",
                                             "A_M_wall_readyshoot_02",
                                             "A_M_knife_idle_01",
                                             "A_M_run_shock_01",
                                             "A_M_idle_cough_01",
                                             "A_M_call_idle_02"};

/// Animations that replace the walk or run of a move.
inline const std::set<std::string> kGaits = {"A_M_assault_run_01", "A_M_pistol_run_01", "A_M_run_easter01",
                                             "A_M_pistol_walk_01", "M_knife walk_01",   "A_M_knife walk_01",
                                             "M_assault_run_01",   "M_pistol_run_01",   "A_M_run_02"};

/// Animations of the shooting states.
inline const std::set<std::string> kShots = {
    "M_assaultshoot_stand_01",    "A_M_wall_shoot_01",      "A_M_assaultshoot_stand_01",
    "M_bunker_idle_01",           "M_pistolshoot_stand_01", "M_pistolshoot_crouch_01",
    "A_M_assaultshoot_crouch_01", "A_M_wall_idle_01",       "A_M_pistolshoot_stand_01",
    "A_M_pistolshoot_crouch_01",  "A_M_bunker_idle_01",     "M_knife kill_01",
    "M_assaultaim_stand_01",      "M_RPGshoot_crouch_01",   "M_wall_idle_01",
    "M_assaultshoot_crouch_01",   "A_M_knife kill_01",      "M_strafe_01",
    "M_pistolaim_crouch_01",      "M_pistolshoot_crouch"};

// Each entry is the complete text, so near twins stand side by side: "TARGET IS ESCAPING.",
// "TARGET IS ESCAPING!" and "Target is escaping!" differ only in the last mark or in case, yet are
// three separate warnings. Numbers are part of the text and not filled in: "TIME LEFT 5s" and
// "TIME LEFT 3s" are found, while "TIME LEFT 4s" is not, and the count in "Officer Down! (1/3)"
// needs its own entry for each step. When a warning is reworded in a row, change it here to the
// same letter.
inline const std::set<std::string> kWarnings = {"RPG LOCKED ON YOU!",
                                                "YOU ARE AIMED!",
                                                "TIME LEFT 1m 30s",
                                                "TIME LEFT 60s",
                                                "TIME LEFT 30s",
                                                "TIME LEFT 5s",
                                                "TIME LEFT 3s",
                                                "TIME LEFT 1s",
                                                "TARGET ESCAPING!",
                                                "TARGET IS ESCAPING.",
                                                "ENEMY ON YOUR LEFT!",
                                                "TARGET APPEARED.",
                                                "ENEMY ON YOUR RIGHT!",
                                                "YOU ARE UNDER ATTACK!",
                                                "TARGET IS ESCAPING!",
                                                "CITIZENS IN DANGER!",
                                                "TARGET IS LEAVING!",
                                                "1 guard on patrol!",
                                                "EXPOSED! HOSTAGE IN DANGER!",
                                                "RPG ON THE ROOF!",
                                                "2 men on left road!",
                                                "Hostage is in danger!",
                                                "Take him down immediately!",
                                                "Officer Down! (1/3)",
                                                "Officer Down! (2/3)",
                                                "Officer Down! (3/3)",
                                                "Killer in the audience!",
                                                "KNIFE KILLER!",
                                                "Roduza on roof!",
                                                "1 guard by the wall!",
                                                "Stop the last chasing enemy!",
                                                "RODUZA ON THE ROOF!",
                                                "You were exposed!",
                                                "SuicideBomber on the street!",
                                                "CHOPPERS ARE COMING!",
                                                "Men behind the wall!",
                                                "3 men on right road!",
                                                "Target is escaping!",
                                                "ROBBER IS ESCAPING!"};

/// Models of the mission's own cars and helicopters, and of the player's.
inline const std::set<std::string> kVehicles = {
    "Vehicles_police_B1",        "Vehicles_Low01_gold",    "Vehicles_01",          "helicopter_01",
    "Vehicles_police_Low_Light", "Vehicles_Truck_01",      "Vehicles_Compact_3C",  "Vehicles_Truck_02",
    "Vehicles_Low01_red",        "Vehicles_Compact_4A",    "Vehicles_Low01_white", "Vehicles_Low01_gold 1",
    "Vehicles_Van_2A",           "Vehicles_police_B",      "Vehicles_Hybrid_1B",   "Vehicles_PickUp_3C",
    "Vehicles_Low01_black",      "Vehicles_Low01_white 1", "Vehicles_01Player",    "helicopter_self"};

/// Props and event items that a row stands up by their template alone.
inline const std::set<std::string> kThings = {"items/road_barrier_01",
                                              "items/oildrum_01",
                                              "items/Soccer/SoccerMachine",
                                              "items/Soccer/SoccerBounds",
                                              "items/Soccer/SoccerBounds_01",
                                              "items/Soccer/SoccerTarget",
                                              "items/Soccer/soccer_02",
                                              "items/Easter/EasterEgg",
                                              "items/Easter/EasterEggs",
                                              "items/shootingrang_wall01",
                                              "items/flag_01",
                                              "items/shooting_range_01",
                                              "items/rostrum_01"};

/// Person states that take no parameter, a district point, a row, or shooting clips.
inline const std::set<std::string> kBareStates = {"Idle", "Disappear", "SuicideBomb", "DestroyProp", "Dead"};
// States that send a person somewhere; the clips in kGaits can stand in for their walk or run. No
// name here is also in kBareStates or kShooting, so a state found in one of the three sets needs
// no look in the others. Keep it so when adding a state, or the kind of parameter it takes becomes
// ambiguous. The set sorts by spelling, "RunSlowTo" before "RunTo", so position says nothing about
// speed.
inline const std::set<std::string> kMoves = {"RunTo", "WalkTo", "RunSlowTo", "ShockRunTo", "SneakTo"};
// Clips for these states belong to kShots, not kPoses. The two sets overlap without being
// interchangeable: "A_M_wall_idle_01" is in both, but "M_pistolshoot_stand_01" is in kShots alone,
// so checking a shooting row against kPoses would wrongly refuse it. Matching is on the whole
// name, which keeps "Fire" and "FireOnce" apart although one begins with the other. "Rpg" is the
// state's own spelling and matches neither of the prop names "rpg_01" and "RPG_01".
inline const std::set<std::string> kShooting = {"Attack", "Fire", "FireOnce", "KillerPlayer", "Rpg"};

}  // namespace campaign::words
