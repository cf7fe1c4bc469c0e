#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

struct BenchSettings {
    /// Measure only the first this many missions in play order (0: all of them).
    int missions = 0;
    /// Only these missions, by ID (all of them when empty).
    std::vector<std::string> only;
    /// Play the chosen missions this many times over in one game, so that the memory's growth from the 5th to the
    /// 50th mission compares the same districts, and says what each play keeps.
    int repeat = 1;
    /// Only this part: "start", "logic" or "drawing" (all when empty).
    std::string part;
    /// Also print each mission's heaviest views, with what their draws are spent on, to stderr.
    bool views = false;
    /// Also print each mission's logic frame times (wall clock and processor time) to stderr.
    bool each = false;
};

/// Measures the game and prints one "name value" a line: the logic frame in the busiest mission, the drawn
/// frame in the heaviest view, the most draw calls and triangles of any mission view, the first and a later
/// start to the main screen, the mission load, peak memory and its growth over a run of missions.
int RunBench(const BenchSettings& settings);

/// `playtest bench [--missions N]`; `result` receives the exit code when it is chosen.
void AddBenchCommand(CLI::App& app, int& result);
