#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "playtest/MissionRunner.h"

/// How `playtest missions` plays.
struct MissionsSettings {
    MissionRunner::Options options;
    std::set<std::string> only;
    /// The player does nothing.
    bool idle = false;
    /// The player shoots a hostage, on the missions whose lose condition is a hostage's death.
    bool shootHostages = false;
    /// With more than 0, a run passes when at least this many missions are won: a floor against losing
    /// ground while the campaign is not yet won whole.
    int atLeast = 0;
    /// The player writes what it aims at to stderr.
    bool trace = false;
    /// "WeaponInfo_NN:M/B/S/G": every mission of that weapon's type is played with that weapon at those part
    /// levels instead of the cheapest that meets its recommendation, to replay what another player took.
    std::string loadout;
    /// Missions played side by side. Each mission is played in a game of its own, started afresh, so that
    /// its outcome depends only on the mission, the seed and the frame rate.
    int jobs = 1;
};

/// Plays the missions and prints one line each, in play order: "<ID> won|lost|stuck <game seconds> <errors>".
/// Returns 0 when every mission is won (with `idle`: when none is; with `shootHostages`: when all are lost), 1
/// otherwise, 2 when nothing could be played.
int PlayMissions(const MissionsSettings& settings);

/// A worker of `PlayMissions`: reads mission IDs from stdin, one a line, plays each in a game of its own and
/// answers each with its line; an empty line lists every mission in play order instead.
int ServeMissions(const MissionsSettings& settings);

/// Writes a picture of the menu, and of every mission from the hip and through the scope.
int TakeShots(const MissionRunner::Options& chosen, const std::filesystem::path& folder,
              const std::set<std::string>& only);
