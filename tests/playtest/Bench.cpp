#include "playtest/Bench.h"

#include <time.h>
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <tuple>

#include "data/records/Records.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "gameplay/player/PlayerZoom.h"
#include "missions/GameManager.h"
#include "playtest/MissionRunner.h"
#include "playtest/PlaySession.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A value of /proc/self/status in megabytes, such as "VmRSS" or "VmHWM" (the peak).
double MemoryMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024;
    }
    return 0;
}

/// Processor time used by this process so far, on every thread.
double CpuSeconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

/// Processor time used by the calling thread so far.
double ThreadCpuSeconds() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(std::lround(fraction * double(values.size() - 1))))];
}

/// Writes "name value" lines to the parent.
class Report {
public:
    explicit Report(int fd) : fd(fd) {}
    void operator()(const std::string& name, double value, const std::string& note = {}) const {
        const std::string line = fmt::format("{} {:.3f}{}\n", name, value, note.empty() ? "" : " " + note);
        if (write(fd, line.data(), line.size()) < 0) std::perror("playtest");
    }

private:
    int fd;
};

std::vector<std::shared_ptr<MissionInfo>> Chosen(MissionRunner& runner, const BenchSettings& settings) {
    auto missions = runner.Missions();
    if (!settings.only.empty()) {
        std::erase_if(missions, [&](const auto& mission) {
            return std::find(settings.only.begin(), settings.only.end(), mission->ID) == settings.only.end();
        });
    }
    if (settings.missions > 0 && std::size_t(settings.missions) < missions.size())
        missions.resize(std::size_t(settings.missions));
    const auto once = missions;
    for (int round = 1; round < settings.repeat; ++round) missions.insert(missions.end(), once.begin(), once.end());
    return missions;
}

/// What a view's draws are spent on: the meshes by name, the heaviest first, with their draws and triangles.
std::string Breakdown(const std::vector<engine::DrawRecord>& draws, std::size_t lines = 16) {
    std::map<std::string, std::pair<int, int>> byMesh;
    for (const engine::DrawRecord& draw : draws) {
        // Batches and unnamed meshes go by their material.
        const bool byMaterial = draw.mesh.empty() || draw.mesh == "Static batch";
        auto& [count, triangles] = byMesh[byMaterial ? draw.mesh + " (" + draw.material + ")" : draw.mesh];
        count += 1;
        triangles += draw.triangles;
    }
    std::vector<std::pair<std::string, std::pair<int, int>>> sorted(byMesh.begin(), byMesh.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second.second != b.second.second ? a.second.second > b.second.second : a.second.first > b.second.first;
    });
    std::string text;
    for (std::size_t i = 0; i < sorted.size() && i < lines; ++i) {
        text += fmt::format("    {:>4} draws {:>7} triangles  {}\n", sorted[i].second.first, sorted[i].second.second,
                            sorted[i].first);
    }
    if (sorted.size() > lines) text += fmt::format("    ... and {} meshes more\n", sorted.size() - lines);
    return text;
}

/// Processor time used by the calling thread so far, in milliseconds: unlike the wall clock, it leaves out the
/// time the thread waited for a busy machine.
double ThreadCpuMs() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) * 1e-6;
}

/// The logic frame, without drawing, in each mission; the busiest one's median and 99th percentile.
int MeasureLogic(const BenchSettings& settings, Report report) {
    MissionRunner::Options options;
    options.giveUpSeconds = 10;
    MissionRunner runner(options);
    double worstMedian = -1, worstP99 = 0;
    std::string busiest;
    // Each mission's figures for `--each`: the wall clock's median and 99th percentile, then processor time's.
    std::vector<std::tuple<double, double, double, double, std::string>> each;
    for (const auto& mission : Chosen(runner, settings)) {
        std::vector<double> frames, cpuFrames;
        Clock::time_point last{};
        double lastCpu = 0;
        float start = -1;
        runner.Play(mission, [&] {
            const auto now = Clock::now();
            const double cpu = ThreadCpuMs();
            if (start < 0) start = engine::Time::Now();
            // The first seconds make the people and warm the pools; then the mission runs as it plays.
            if (engine::Time::Now() - start > 3) {
                frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
                cpuFrames.push_back(cpu - lastCpu);
            }
            last = now;
            lastCpu = cpu;
        });
        const double median = Percentile(frames, 0.5), p99 = Percentile(frames, 0.99);
        if (median > worstMedian) {
            worstMedian = median;
            worstP99 = p99;
            busiest = mission->ID;
        }
        each.emplace_back(median, p99, Percentile(cpuFrames, 0.5), Percentile(cpuFrames, 0.99), mission->ID);
    }
    if (settings.each) {
        std::sort(each.rbegin(), each.rend());
        for (const auto& [median, p99, cpuMedian, cpuP99, id] : each) {
            std::cerr << fmt::format("{:<28} median {:6.3f} ms  p99 {:6.3f} ms  (processor {:6.3f} ms, {:6.3f} ms)\n",
                                     id, median, p99, cpuMedian, cpuP99);
        }
    }
    report("logic_ms_median", worstMedian, busiest);
    report("logic_ms_p99", worstP99, busiest);
    return 0;
}

/// Every mission drawn at 1280x720 from the hip and through the scope: the heaviest view's frame times, the
/// most draw calls and triangles, the slowest load, and the memory over the run.
int MeasureDrawing(const BenchSettings& settings, Report report) {
    MissionRunner::Options options;
    options.window = true;
    options.giveUpSeconds = 7;
    MissionRunner runner(options);
    engine::Renderer& renderer = *runner.Game().GetRenderer();
    renderer.ListDraws(true);
    double worstMedian = -1, worstP99 = 0, slowestLoad = 0;
    int drawCalls = 0, triangles = 0;
    std::string heaviest, mostCalls, mostTriangles, slowest;
    // On a shared machine the wall clock says as much about the others as about the game: the processor time of a
    // frame, on every thread and on the main one, goes beside the heaviest view's.
    std::string heaviestCpu;
    double rssAt5 = 0, rssAt50 = 0;
    int played = 0;
    for (const auto& mission : Chosen(runner, settings)) {
        std::map<std::string, std::vector<double>> frames, cpuFrames, mainFrames;
        double lastCpu = 0, lastMain = 0;
        // This mission's most draws and triangles, and the draws of the frame with the most triangles.
        int missionCalls = 0, missionTriangles = 0;
        std::string missionHeaviest;
        std::vector<engine::DrawRecord> missionDraws;
        Clock::time_point last{};
        float start = -1;
        runner.Play(mission, [&] {
            const auto now = Clock::now();
            if (start < 0) {
                start = engine::Time::Now();
                if (const double load = runner.LastLoadSeconds(); load > slowestLoad) {
                    slowestLoad = load;
                    slowest = mission->ID;
                }
            }
            const float t = engine::Time::Now() - start;
            // From the hip between 1 and 3 s, then through the scope from 4 s on.
            const char* view = t > 1 && t < 3 ? "hip" : t > 4 ? "scope" : nullptr;
            if (view) {
                frames[view].push_back(std::chrono::duration<double, std::milli>(now - last).count());
                cpuFrames[view].push_back((CpuSeconds() - lastCpu) * 1000);
                mainFrames[view].push_back((ThreadCpuSeconds() - lastMain) * 1000);
                const engine::RenderStats& stats = renderer.LastStats();
                missionCalls = std::max(missionCalls, stats.drawCalls);
                if (stats.triangles > missionTriangles) {
                    missionTriangles = stats.triangles;
                    missionHeaviest = view;
                    if (settings.views) missionDraws = stats.draws;
                }
                if (stats.drawCalls > drawCalls) {
                    drawCalls = stats.drawCalls;
                    mostCalls = mission->ID + "_" + view;
                }
                if (stats.triangles > triangles) {
                    triangles = stats.triangles;
                    mostTriangles = mission->ID + "_" + view;
                }
            }
            if (t > 3 && t < 4)
                if (PlayerZoom* zoom = PlayerZoom::TryInstance()) zoom->SetSlider(1);
            last = now;
            lastCpu = CpuSeconds();
            lastMain = ThreadCpuSeconds();
        });
        for (const auto& [view, times] : frames) {
            if (const double median = Percentile(times, 0.5); median > worstMedian) {
                worstMedian = median;
                worstP99 = Percentile(times, 0.99);
                heaviest = mission->ID + "_" + view;
                heaviestCpu = fmt::format(" (processor {:.1f} ms a frame, main thread {:.1f} ms)",
                                          Percentile(cpuFrames[view], 0.5), Percentile(mainFrames[view], 0.5));
            }
        }
        if (settings.views) {
            std::cerr << fmt::format("{}: {} draws, {} triangles at most ({} view)\n", mission->ID, missionCalls,
                                     missionTriangles, missionHeaviest)
                      << Breakdown(missionDraws);
        }
        ++played;
        if (played == 5) rssAt5 = MemoryMb("VmRSS");
        if (played == 50) rssAt50 = MemoryMb("VmRSS");
    }
    report("frame_ms_median", worstMedian, heaviest + heaviestCpu);
    report("frame_ms_p99", worstP99, heaviest);
    report("draw_calls", drawCalls, mostCalls);
    report("triangles", triangles, mostTriangles);
    report("mission_load_s", slowestLoad, slowest + " (the slowest, from the start button on the play tester's clock)");
    report("rss_mb", MemoryMb("VmHWM"));
    if (rssAt50 > 0) report("rss_growth_percent", (rssAt50 - rssAt5) / rssAt5 * 100);
    return 0;
}

/// A start of the game on its real clock, from the process to a main screen that takes taps; the second
/// start then goes from the play button to the first mission's control.
int MeasureStart(const std::filesystem::path& folder, Clock::time_point began, bool play, Report report) {
    PlaySession::Options options;
    options.dataDir = folder;
    options.window = true;
    options.simulatedClock = false;
    PlaySession session(options);
    if (!session.WaitForMenus()) throw std::runtime_error("the game never reached its menus");
    report(play ? "start_s" : "first_start_s", SecondsSince(began));
    if (!play) {
        // On the main screen with nothing to do, the game should wait for the display or sleep.
        const double cpu = CpuSeconds();
        const auto idle = Clock::now();
        session.RunSeconds(5);
        report("menu_cpu_percent", (CpuSeconds() - cpu) / SecondsSince(idle) * 100);
        return 0;
    }
    // A new player's play button leads straight into the first mission; its lesson may lay a copy on top.
    for (const auto& control : PlaySession::Controls()) {
        if (control.object->GetName() != "main_playbutton") continue;
        const auto tapped = Clock::now();
        session.Tap(control.at);
        const bool inControl = session.RunUntil(
            [] {
                GameManager* manager = GameManager::TryInstance();
                return manager && manager->timer && manager->timer->IsRunning() &&
                       PlaySession::ScreenKey() == "PlayingState" && !PlaySession::Locked();
            },
            60);
        if (!inControl) throw std::runtime_error("the first mission never started");
        report("mission_load_s", SecondsSince(tapped), "(the first mission, from the play button)");
        return 0;
    }
    throw std::runtime_error("there is no play button on the main screen");
}

}  // namespace

int RunBench(const BenchSettings& settings) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("roduza-bench-{}", getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string lines;
    int failures = 0;
    const auto measure = [&](const std::function<int(Report)>& part) {
        std::string text;
        if (RunInChild([&](int fd) { return part(Report(fd)); }, text) != 0) ++failures;
        lines += text;
    };
    const auto chosen = [&](const char* part) { return settings.part.empty() || settings.part == part; };
    if (chosen("start")) {
        const auto began = Clock::now();
        measure([&](Report report) { return MeasureStart(folder, began, false, report); });
        const auto again = Clock::now();
        measure([&](Report report) { return MeasureStart(folder, again, true, report); });
    }
    if (chosen("logic")) measure([&](Report report) { return MeasureLogic(settings, report); });
    if (chosen("drawing")) measure([&](Report report) { return MeasureDrawing(settings, report); });
    std::filesystem::remove_all(folder);
    // In the order of the table of goals; a name measured twice keeps its worse value.
    std::map<std::string, std::pair<double, std::string>> values;
    std::istringstream stream(lines);
    for (std::string line; std::getline(stream, line);) {
        std::istringstream fields(line);
        std::string name, note;
        double value = 0;
        fields >> name >> value;
        std::getline(fields, note);
        if (!values.contains(name) || value > values[name].first) values[name] = {value, note};
    }
    for (const char* name :
         {"logic_ms_median", "logic_ms_p99", "frame_ms_median", "frame_ms_p99", "draw_calls", "triangles",
          "first_start_s", "start_s", "menu_cpu_percent", "mission_load_s", "rss_mb", "rss_growth_percent"}) {
        if (!values.contains(name)) {
            std::cout << name << " unmeasured\n";
            continue;
        }
        const auto& [value, note] = values[name];
        std::cout << name << " " << fmt::format("{:g}", std::round(value * 100) / 100) << "\n";
        if (!note.empty()) std::cerr << "  " << name << ":" << note << "\n";
    }
    return failures == 0 ? 0 : 1;
}

void AddBenchCommand(CLI::App& app, int& result) {
    auto settings = std::make_shared<BenchSettings>();
    auto* command = app.add_subcommand("bench", "Measure the game's speed, starts, loads and memory");
    command->add_option("--missions", settings->missions, "Measure only the first N missions in play order");
    command->add_option("--mission", settings->only, "Measure only this mission (by ID; may be repeated)");
    command->add_option("--repeat", settings->repeat, "Play the chosen missions this many times over in one game")
        ->check(CLI::Range(1, 100));
    command->add_option("--part", settings->part, "Measure only one part")
        ->check(CLI::IsMember({"start", "logic", "drawing"}));
    command->add_flag("--views", settings->views, "Print each mission's heaviest view and its draws to stderr");
    command->add_flag("--each", settings->each,
                      "Print each mission's logic frame times (wall clock and processor time) to stderr");
    command->final_callback([settings, &result] { result = Guarded([&] { return RunBench(*settings); }); });
}
