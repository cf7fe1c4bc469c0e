// Plays the real game the way a person would, on the simulated clock.
//
//     playtest missions [--seed N] [--fps N] [--only ID,...] [--idle]
//         one line a mission, "<ID> won|lost|stuck <game seconds> <errors logged>"; exits non-zero unless
//         every mission is won (with --idle, where the player does nothing: unless none is)
//     playtest shots DIR [--only ID,...]
//         a PNG of the menu and of every mission from the hip and through the scope
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <iostream>
#include <set>
#include <sstream>

#include "data/records/Records.h"
#include "engine/scene/Time.h"
#include "gameplay/player/PlayerZoom.h"
#include "playtest/MissionRunner.h"

namespace {

const char* Name(MissionOutcome::End end) {
    switch (end) {
        case MissionOutcome::End::Won: return "won";
        case MissionOutcome::End::Lost: return "lost";
        case MissionOutcome::End::Stuck: return "stuck";
    }
    return "?";
}

std::set<std::string> SplitList(const std::string& text) {
    std::set<std::string> items;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) items.insert(item);
    return items;
}

int PlayMissions(const MissionRunner::Options& options, const std::set<std::string>& only, bool idle) {
    MissionRunner runner(options);
    int won = 0, played = 0;
    for (const auto& mission : runner.Missions()) {
        if (!only.empty() && !only.contains(mission->ID)) continue;
        if (!idle) {
            std::cerr << "playtest: only the idle player can play until the mission screens are in\n";
            return 2;
        }
        const MissionOutcome outcome = runner.Play(mission);
        ++played;
        won += outcome.end == MissionOutcome::End::Won;
        std::cout << fmt::format("{} {} {:.1f} {}", outcome.id, Name(outcome.end), outcome.seconds,
                                 outcome.errors.size())
                  << std::endl;
        for (const auto& error : outcome.errors) std::cerr << "  " << outcome.id << ": " << error << "\n";
    }
    if (played == 0) {
        std::cerr << "playtest: no mission to play\n";
        return 2;
    }
    return idle ? (won == 0 ? 0 : 1) : (won == played ? 0 : 1);
}

int TakeShots(const MissionRunner::Options& chosen, const std::filesystem::path& folder,
              const std::set<std::string>& only) {
    MissionRunner::Options options = chosen;
    options.window = true;
    MissionRunner runner(options);
    runner.Picture(folder / "menu_main.png");
    for (const auto& mission : runner.Missions()) {
        if (!only.empty() && !only.contains(mission->ID)) continue;
        // Two seconds in, the wanted photo has gone and the people have started what they do; then the
        // scope comes up on the mission's first view.
        int taken = 0;
        float start = -1;
        runner.Play(mission, [&] {
            if (start < 0) start = engine::Time::Now();
            const float t = engine::Time::Now() - start;
            if (taken == 0 && t > 2) {
                runner.Picture(folder / (mission->ID + "_hip.png"));
                if (PlayerZoom* zoom = PlayerZoom::TryInstance()) zoom->SetSlider(1);
                ++taken;
            } else if (taken == 1 && t > 4) {
                runner.Picture(folder / (mission->ID + "_scope.png"));
                ++taken;
            }
        });
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the real game on the simulated clock, through pointer and key input only."};
    app.require_subcommand(1);
    MissionRunner::Options options;
    std::string only;
    bool idle = false;
    auto* missions = app.add_subcommand("missions", "Play the missions, one line each");
    missions->add_option("--seed", options.seed, "Seed of the game's random source");
    missions->add_option("--fps", options.fps, "Frames a second of game time")->check(CLI::Range(5, 240));
    missions->add_option("--only", only, "Play only these missions, comma-separated");
    missions->add_flag("--idle", idle, "The player does nothing");
    std::string folder;
    auto* shots = app.add_subcommand("shots", "Write a picture of every mission");
    shots->add_option("DIR", folder, "Where the pictures go")->required();
    shots->add_option("--only", only, "Take only these missions, comma-separated");
    CLI11_PARSE(app, argc, argv);
    try {
        if (*missions) return PlayMissions(options, SplitList(only), idle);
        return TakeShots(options, folder, SplitList(only));
    } catch (const std::exception& error) {
        std::cerr << "playtest: " << error.what() << "\n";
        return 2;
    }
}
