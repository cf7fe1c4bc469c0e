// Plays the real game the way a person would, on the simulated clock.
//
//     playtest missions [--seed N] [--fps N] [--only ID,...] [--idle | --shoot-hostages] [--at-least N] [--jobs N]
//                      [--trace] [--loadout WeaponInfo_NN:M/B/S/G]
//         one line a mission, "<ID> won|lost|stuck <game seconds> <errors logged>"; exits non-zero unless
//         every mission is won, or --at-least N of them (with --idle, where the player does nothing: unless
//         none is; with --shoot-hostages, on the missions lost by a hostage's death: unless all are lost).
//         The missions are shared out over --jobs games, each in a process of its own.
//     playtest shots DIR [--only ID,...]
//         a PNG of the menu and of every mission from the hip and through the scope
//     playtest monkey --seed N --minutes M
//         random taps, drags and keys on a new player's game; exits non-zero on what no player should meet
//     playtest bench [--missions N]
//         "name value" lines: frame times, draw load, starts, mission loads and memory
//     playtest career [--seed N]
//         both regions from an empty data folder through the screens; the missions won and the replays
#include <CLI/CLI.hpp>

#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "playtest/AimingPlayer.h"
#include "playtest/Bench.h"
#include "playtest/Career.h"
#include "playtest/MissionsMode.h"
#include "playtest/Monkey.h"

namespace {

std::set<std::string> SplitList(const std::string& text) {
    std::set<std::string> items;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) items.insert(item);
    return items;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the real game on the simulated clock, through pointer and key input only."};
    app.require_subcommand(1);
    MissionsSettings play;
    play.jobs = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    std::string only;
    bool serve = false;
    auto* missions = app.add_subcommand("missions", "Play the missions, one line each");
    missions->add_option("--seed", play.options.seed, "Seed of the game's random source");
    missions->add_option("--fps", play.options.fps, "Frames a second of game time")->check(CLI::Range(5, 240));
    missions->add_option("--only", only, "Play only these missions, comma-separated");
    missions->add_flag("--idle", play.idle, "The player does nothing");
    missions->add_flag("--shoot-hostages", play.shootHostages,
                       "The player shoots hostages, on the missions that are lost by it; all must be lost");
    missions->add_option("--at-least", play.atLeast,
                         "Pass when at least this many are won, instead of all of them (not with --idle)");
    missions->add_flag("--trace", play.trace, "The player writes what it aims at, four times a second");
    missions->add_option("--loadout", play.loadout,
                         "Play the missions of this weapon's type with it at these part levels: WeaponInfo_NN:M/B/S/G");
    missions->add_option("--jobs", play.jobs, "Games played side by side, one process each")->check(CLI::Range(1, 64));
    missions->add_flag("--serve", serve, "Play the missions named on stdin (the workers of --jobs)")->group("");
    std::string folder;
    auto* shots = app.add_subcommand("shots", "Write a picture of every mission");
    shots->add_option("DIR", folder, "Where the pictures go")->required();
    shots->add_option("--only", only, "Take only these missions, comma-separated");
    int result = 0;
    AddMonkeyCommand(app, result);
    AddBenchCommand(app, result);
    AddCareerCommand(app, result, [](const std::shared_ptr<MissionInfo>& mission, std::uint64_t seed) {
        auto player = std::make_shared<AimingPlayer>(mission, seed);
        return [player] { player->Frame(); };
    });
    CLI11_PARSE(app, argc, argv);
    try {
        play.only = SplitList(only);
        play.options.lessonsDone = true;
        if (*missions) return serve ? ServeMissions(play) : PlayMissions(play);
        if (*shots) return TakeShots(play.options, folder, play.only);
        return result;
    } catch (const std::exception& error) {
        std::cerr << "playtest: " << error.what() << "\n";
        return 2;
    }
}
