#pragma once

#include <cstdint>

namespace CLI {
class App;
}

struct MonkeySettings {
    std::uint64_t seed = 1;
    float minutes = 10;
};

/// Taps, drags and presses keys at random on a new player's game for that many minutes of game time,
/// starting the game again whenever it ends. Prints what it did; exits 1 on a crash, a logged error, a
/// negative balance, or an interface that stays locked or has no way on.
int RunMonkey(const MonkeySettings& settings);

/// `playtest monkey --seed N --minutes M`; `result` receives the exit code when it is chosen.
void AddMonkeyCommand(CLI::App& app, int& result);
