#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace CLI {
class App;
}
class MissionInfo;

/// What plays a mission once its clock runs: called before each of its frames.
using MissionPlayer = std::function<void()>;
using MissionPlayerMaker = std::function<MissionPlayer(const std::shared_ptr<MissionInfo>&, std::uint64_t seed)>;

struct CareerSettings {
    std::uint64_t seed = 1;
    /// The game is closed and started again after this many wins.
    int restartEvery = 8;
    /// A mission lost this many times in a row ends the career.
    int replayLimit = 6;
    /// Says on stderr what it presses.
    bool verbose = false;
    /// Who plays the missions; without one the player stands and watches.
    MissionPlayerMaker player;
};

/// From an empty data folder and through the screens alone, plays both regions to their last mission: it
/// takes the lessons and the daily rewards, buys and upgrades with what it earns, lets the clock pass when
/// energy runs out and restarts the game on the way. Prints the missions won and the replays needed;
/// exits 0 only when both regions are done.
int RunCareer(const CareerSettings& settings);

/// `playtest career [--seed N]`; `result` receives the exit code when it is chosen.
void AddCareerCommand(CLI::App& app, int& result, MissionPlayerMaker player);
