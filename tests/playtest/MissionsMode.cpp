/*
 * Plays missions without a person at the controls, judges the results, and takes pictures of menus
 * and missions. The process that gives the verdict runs no game itself: it collects the mission
 * list and one result line per mission from child processes, in turn with one job or through a
 * pool of workers with more. A worker is this same program in serve mode, reading IDs on stdin and
 * answering on stdout, so the shape of the result line is a protocol that its writers and readers
 * must keep alike. Picture taking differs in driving one game within the calling process.
 */
#include "playtest/MissionsMode.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/render/Image.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "gameplay/player/PlayerZoom.h"
#include "playtest/AimingPlayer.h"
#include "playtest/Loadout.h"
#include "playtest/PlaySession.h"
#include "playtest/WantedPhoto.h"
#include "screens/bases/Screens.h"
#include "ui/states/WidgetState.h"

namespace {

// These words are also compared with the second field of a result line when wins and losses are
// counted, so a changed word must be changed there too.
const char* Name(MissionOutcome::End end) {
    switch (end) {
        case MissionOutcome::End::Won: return "won";
        case MissionOutcome::End::Lost: return "lost";
        case MissionOutcome::End::Stuck: return "stuck";
    }
    return "?";
}

std::string Line(const MissionOutcome& outcome) {
    return fmt::format("{} {} {:.1f} {}", outcome.id, Name(outcome.end), outcome.seconds, outcome.errors.size());
}

/// Plays one mission in a running game and writes its errors and, when it was not won, what the player took.
MissionOutcome PlayOne(MissionRunner& runner, const std::shared_ptr<MissionInfo>& mission,
                       const MissionsSettings& settings) {
    if (settings.idle) return runner.Play(mission);
    std::optional<Loadout> loadout =
        settings.loadout.empty() ? std::nullopt : Loadout::Parse(settings.loadout, *mission);
    // This covers both an empty setting and a loadout for which Parse gave nothing. If Cheapest
    // finds nothing either, the mission is played all the same with nothing equipped here.
    if (!loadout) loadout = Loadout::Cheapest(*mission);
    if (loadout) loadout->Equip();
    AimingPlayer player(mission, settings.options.seed,
                        settings.shootHostages ? SpawnInfo::TAG_HOSTAGE : SpawnInfo::TAG_TARGET);
    if (settings.trace) player.trace = &std::cerr;
    MissionOutcome outcome = runner.Play(mission, [&] { player.Frame(); });
    if (outcome.end != MissionOutcome::End::Won) {
        GameContext& context = GameContext::Instance();
        std::cerr << fmt::format(
            "  {}: {} with {}, {} shots, {} wanted left ({} never seen, {} out of reach), last tag \"{}\"\n",
            outcome.id, Name(outcome.end), loadout ? loadout->Describe() : "no weapon that meets the recommendation",
            player.Shots(), player.WantedLeft(), player.WantedNeverSeen(), player.WantedOutOfReach(),
            context.GetKv<std::string>("TMP_TAG", ""));
    }
    return outcome;
}

void PrintErrors(const MissionOutcome& outcome) {
    for (const auto& error : outcome.errors) std::cerr << "  " << outcome.id << ": " << error << "\n";
}

/// Whether the mission is one to play: all are, but for the hostage test only those lost by a hostage's death.
bool Playable(const MissionInfo& mission, const MissionsSettings& settings) {
    if (!settings.only.empty() && !settings.only.contains(mission.ID)) return false;
    if (!settings.shootHostages) return true;
    // The quotes are part of the search, so a longer word containing Hostage does not match. A
    // spawn row tagged as a hostage is needed as well, or there would be nobody to shoot.
    if (mission.lose_trigger.find("\"Hostage\"") == std::string::npos) return false;
    for (const auto& row : GameData::Instance().GetSpawnInfos(mission.ID)) {
        if (row->tag == SpawnInfo::TAG_HOSTAGE) return true;
    }
    return false;
}

// The order of the tests is the precedence of the settings: idle, then shootHostages, then
// atLeast. With atLeast at 3, 3 wins out of 10 return 0; with atLeast at 0 they return 1. Zero
// missions come first, because won == played would otherwise pass an empty run.
int Verdict(const MissionsSettings& settings, int played, int won, int lost) {
    if (played == 0) {
        std::cerr << "playtest: no mission to play\n";
        return 2;
    }
    if (settings.idle) return won == 0 ? 0 : 1;
    if (settings.shootHostages) return lost == played ? 0 : 1;
    if (settings.atLeast > 0) return won >= settings.atLeast ? 0 : 1;
    return won == played ? 0 : 1;
}

// A pipe may take only part of the text, so the loop sends on from where the last write stopped
// and repeats a call that a signal interrupted. Any other failure ends it silently, and the reader
// finds a short or empty report.
void WriteAll(int fd, const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += std::size_t(n);
    }
}

/// The missions to play, in play order, as a game started afresh lists them.
std::vector<std::string> ListMissions(const MissionsSettings& settings) {
    std::string report;
    const int code = RunInChild(
        [&](int fd) {
            MissionRunner runner(settings.options);
            std::string list;
            for (const auto& mission : runner.Missions())
                if (Playable(*mission, settings)) list += mission->ID + "\n";
            WriteAll(fd, list);
            return 0;
        },
        report);
    // The exit code tells a failed game from a selection that is really empty: the first throws,
    // the second gives an empty vector, which Verdict turns into 2.
    if (code != 0) throw std::runtime_error(fmt::format("the list of missions never came (exit {})", code));
    std::vector<std::string> missions;
    std::istringstream lines(report);
    for (std::string id; std::getline(lines, id);)
        if (!id.empty()) missions.push_back(id);
    return missions;
}

/// Plays one mission in a game of its own, started afresh in a process of its own, so that a mission plays the
/// same whatever was played before it, here or beside it: its line.
std::string PlayAfresh(const MissionsSettings& settings, const std::string& id) {
    std::string report;
    const int code = RunInChild(
        [&](int fd) {
            MissionRunner runner(settings.options);
            const auto missions = runner.Missions();
            const auto found =
                std::find_if(missions.begin(), missions.end(), [&](const auto& mission) { return mission->ID == id; });
            // An unknown ID still gets a line of the usual shape, since the parent of a worker
            // waits for an answer to each ID it sends.
            if (found == missions.end()) {
                std::cerr << "  " << id << ": no such mission\n";
                WriteAll(fd, id + " stuck 0.0 1");
                return 0;
            }
            const MissionOutcome outcome = PlayOne(runner, *found, settings);
            PrintErrors(outcome);
            WriteAll(fd, Line(outcome));
            return 0;
        },
        report);
    // A good report is one line without a newline; anything else counts as no answer, and the
    // mission as stuck. The exit code only words the message: 139 is read as signal 139 - 128 =
    // 11, 3 as a plain status. A complete line stands whatever the code is.
    if (report.empty() || report.find('\n') != std::string::npos) {
        std::cerr << "  " << id << ": "
                  << (code >= 128 ? fmt::format("the game died of signal {}", code - 128)
                                  : fmt::format("the game ended with status {}", code))
                  << "\n";
        return id + " stuck 0.0 1";
    }
    return report;
}

int PlayHere(const MissionsSettings& settings) {
    int won = 0, lost = 0, played = 0;
    for (const auto& id : ListMissions(settings)) {
        const std::string line = PlayAfresh(settings, id);
        std::istringstream fields(line);
        std::string field, end;
        fields >> field >> end;
        ++played;
        // A stuck mission raises played alone, which is enough to fail a run that needs every
        // mission won.
        won += end == "won";
        lost += end == "lost";
        std::cout << line << std::endl;
    }
    return Verdict(settings, played, won, lost);
}

/// A copy of this program that plays the missions it is sent, one game in one process.
class Worker {
public:
    explicit Worker(const MissionsSettings& settings) {
        int in[2], out[2];
        // Without O_CLOEXEC a later worker would inherit the write end of an earlier one's stdin,
        // and closing it here would no longer give the earlier worker its end of input. The copies
        // dup2 makes in the child do not carry the flag, so they survive execv.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        // A setting that changes how missions play or which are listed has to be handed on here,
        // or it would hold with one job but not with several. jobs and atLeast stay behind, as
        // only the parent uses them.
        std::vector<std::string> args = {"playtest",
                                         "missions",
                                         "--serve",
                                         "--seed",
                                         std::to_string(settings.options.seed),
                                         "--fps",
                                         std::to_string(settings.options.fps)};
        if (settings.idle) args.emplace_back("--idle");
        if (settings.shootHostages) args.emplace_back("--shoot-hostages");
        if (settings.trace) args.emplace_back("--trace");
        if (!settings.loadout.empty()) args.insert(args.end(), {"--loadout", settings.loadout});
        if (!settings.only.empty()) {
            std::string only;
            for (const auto& id : settings.only) only += (only.empty() ? "" : ",") + id;
            args.insert(args.end(), {"--only", only});
        }
        std::vector<char*> argv;
        // argv points into the strings of args, so args must be complete by now and stay unchanged
        // until execv.
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker");
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            execv("/proc/self/exe", argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stdio buffers
            // copied from the parent, so nothing is flushed twice.
            _exit(127);
        }
        close(in[0]);
        // While the parent held this write end too, fromWorker would never come to an end of file,
        // and Read could not tell that the worker has ended.
        close(out[1]);
        toWorker = in[1];
        fromWorker = out[0];
    }
    ~Worker() {
        // Closing its input first is what lets the wait below finish: getline in ServeMissions
        // fails and the worker returns. The wait is skipped when Ending has already collected the
        // process and set pid to -1.
        Close();
        if (fromWorker >= 0) close(fromWorker);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Send(const std::string& line) {
        const std::string text = line + "\n";
        // A lost worker shows up as a failed write only because PlayMissions ignores SIGPIPE;
        // otherwise the signal would end this process.
        if (write(toWorker, text.data(), text.size()) != ssize_t(text.size())) throw std::runtime_error("worker gone");
    }
    /// No more work: the worker ends once it has answered.
    void Close() {
        if (toWorker >= 0) close(toWorker);
        // The destructor calls Close again, and by then the same descriptor number may belong to
        // another worker.
        toWorker = -1;
    }
    /// Reads what has arrived; false once the worker has ended.
    bool Read() {
        char buffer[4096];
        const ssize_t got = read(fromWorker, buffer, sizeof buffer);
        if (got <= 0) return false;
        pending.append(buffer, std::size_t(got));
        return true;
    }
    // Read appends whatever the pipe held, be it half a line or several. With "A won 9.0 0\nB lo"
    // pending, the first call returns the line of A, and the next returns nothing and keeps "B lo"
    // until more arrives.
    std::optional<std::string> TakeLine() {
        const auto end = pending.find('\n');
        if (end == std::string::npos) return std::nullopt;
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        return line;
    }
    /// How the worker ended, once it has.
    std::string Ending() {
        int status = 0;
        // waitpid blocks, so this belongs after Read has returned false.
        if (pid <= 0 || waitpid(pid, &status, 0) != pid) return "it vanished";
        pid = -1;
        if (WIFSIGNALED(status)) return fmt::format("the game died of signal {}", WTERMSIG(status));
        return fmt::format("the game ended with status {}", WEXITSTATUS(status));
    }

    int fromWorker = -1;
    std::string mission;  // The mission it is playing, if any.

private:
    pid_t pid = -1;
    int toWorker = -1;
    std::string pending;
};

int PlayInWorkers(const MissionsSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> missions;
    {
        // The empty line asks for the list, and closing the input lets this worker end after its
        // answer. Leaving the block destroys it, which waits for its process before any mission is
        // started.
        Worker lister(settings);
        lister.Send("");
        lister.Close();
        std::optional<std::string> line;
        // TakeLine comes before Read, so the loop blocks only while no line is complete. An empty
        // selection arrives as an empty line, which is not a failure: no worker is started and
        // Verdict returns 2.
        while (!(line = lister.TakeLine()) && lister.Read()) {
        }
        if (!line) throw std::runtime_error("the list of missions never came: " + lister.Ending());
        std::stringstream list(*line);
        for (std::string id; std::getline(list, id, ',');) {
            if (!id.empty()) missions.push_back(id);
        }
    }
    std::map<std::string, std::string> results;
    std::size_t next = 0, printed = 0;
    int won = 0, lost = 0, stuck = 0;
    // Results arrive as games finish but are printed in play order; printed is the index of the
    // first mission whose line is not out yet. With A, B and C, a result for B is held back until
    // A comes in; then both are printed and printed becomes 2.
    const auto record = [&](const std::string& id, const std::string& line) {
        results[id] = line;
        std::istringstream fields(line);
        std::string field, end;
        fields >> field >> end;
        won += end == "won";
        lost += end == "lost";
        stuck += end == "stuck";
        while (printed < missions.size() && results.contains(missions[printed])) {
            std::cout << results[missions[printed++]] << std::endl;
        }
    };
    std::vector<std::unique_ptr<Worker>> workers;
    // The loop below relies on mission being cleared here: an ended worker with no mission
    // finished as planned, while one with a mission still set went down playing it.
    const auto feed = [&](Worker& worker) {
        if (next < missions.size()) {
            worker.mission = missions[next++];
            worker.Send(worker.mission);
        } else {
            worker.mission.clear();
            worker.Close();
        }
    };
    // With 8 jobs and 3 missions only 3 workers start, so each has a mission from the outset.
    for (int i = 0; i < settings.jobs && std::size_t(i) < missions.size(); ++i) {
        workers.push_back(std::make_unique<Worker>(settings));
        feed(*workers.back());
    }
    while (!workers.empty()) {
        std::vector<pollfd> fds;
        for (const auto& worker : workers) fds.push_back({worker->fromWorker, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        // Going downwards keeps fds[i] and workers[i] paired while the vector changes: an erase
        // shifts only places already visited, and a replacement goes to the end.
        for (std::size_t i = workers.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& worker = *workers[i];
            const bool open = worker.Read();
            // Whole lines are handled before the worker's end is judged. feed changes or clears
            // mission on the answer, so a worker that answered and then ended is not taken for one
            // that went down.
            while (const auto line = worker.TakeLine()) {
                const std::string id = line->substr(0, line->find(' '));
                record(id, *line);
                if (id == worker.mission) feed(worker);
            }
            if (open) continue;
            if (!worker.mission.empty()) {
                // The game went down in the middle of a mission: that mission is stuck, and the rest go on
                // in a fresh game.
                std::cerr << "  " << worker.mission << ": " << worker.Ending() << "\n";
                // Without a result for this mission, every later line would be held back for good.
                // The mission is not tried again; a replacement worker starts with the next one.
                record(worker.mission, worker.mission + " stuck 0.0 1");
                workers.erase(workers.begin() + std::ptrdiff_t(i));
                if (next < missions.size()) {
                    workers.push_back(std::make_unique<Worker>(settings));
                    feed(*workers.back());
                }
            } else {
                workers.erase(workers.begin() + std::ptrdiff_t(i));
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << fmt::format("playtest: {} won, {} lost, {} stuck of {} in {:.0f} s\n", won, lost, stuck,
                             missions.size(), seconds);
    return Verdict(settings, int(missions.size()), won, lost);
}

}  // namespace

int PlayMissions(const MissionsSettings& settings) {
    if (settings.jobs <= 1) return PlayHere(settings);
    // A worker that has gone must not take this process with it.
    std::signal(SIGPIPE, SIG_IGN);
    return PlayInWorkers(settings);
}

int ServeMissions(const MissionsSettings& settings) {
    for (std::string id; std::getline(std::cin, id);) {
        if (id.empty()) {
            std::string list;
            for (const auto& mission : ListMissions(settings)) list += (list.empty() ? "" : ",") + mission;
            std::cout << list << std::endl;
            continue;
        }
        // The flush in std::endl is needed: stdout is a pipe in a worker, and an answer left in
        // the buffer would keep the parent waiting while this process waits for the next ID.
        std::cout << PlayAfresh(settings, id) << std::endl;
    }
    return 0;
}

namespace {

/// The screens that need a record to open with, or belong to a mission; the shots leave them out.
const std::set<std::string> kUnshotScreens = {"LoadingState",
                                              "PlayingState",
                                              "PauseState",
                                              "WinState",
                                              "LoseState",
                                              "FestivalState",
                                              "GuideState",
                                              "PaintSelectState",
                                              "RecommendWeaponState",
                                              "RecommendPackageState",
                                              "OneTimeOfferState"};

/// Every screen class the build registers, but the bases and those above.
std::vector<std::string> MenuScreens() {
    std::vector<std::string> keys;
    const engine::TypeInfo* panel = engine::TypeRegistry::Get().Of<AbsWidgetPanelState>();
    const engine::TypeInfo* dialog = engine::TypeRegistry::Get().Of<AbsWidgetDialogState>();
    for (const engine::TypeInfo* type : engine::TypeRegistry::Get().All()) {
        if (!type->CanCreate() || kUnshotScreens.contains(type->Name())) continue;
        // A base unknown to the registry is null and matches nothing, hence the test before each
        // dereference.
        if ((panel && type->IsA(*panel)) || (dialog && type->IsA(*dialog))) keys.push_back(type->Name());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

/// Lays the pictures out small on sheets of 4 by 4, in the order given, and lists each sheet's pictures
/// beside it.
void WriteContactSheets(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& pictures) {
    constexpr int kColumns = 4, kRows = 4, kWidth = 400, kHeight = 225, kGap = 4;
    // 35 pictures make three sheets of 16, 16 and 3, numbered from 01.
    for (std::size_t first = 0, sheet = 1; first < pictures.size(); first += kColumns * kRows, ++sheet) {
        engine::Image page(kColumns * (kWidth + kGap), kRows * (kHeight + kGap), {32, 32, 32, 255});
        std::string index;
        for (std::size_t i = first; i < std::min(pictures.size(), first + kColumns * kRows); ++i) {
            const auto image = engine::Image::Load(pictures[i]);
            // A picture that does not load leaves its cell bare and gets no line in the index.
            if (!image) continue;
            // Cell 5 is column 1, row 1, and so goes to x = 404 and y = (4 - 1 - 1) * 229 = 458.
            const int cell = int(i - first), column = cell % kColumns, row = cell / kColumns;
            // Row 0 is the bottom: the first picture goes top left.
            page.Paste(image->Resized(kWidth, kHeight), column * (kWidth + kGap), (kRows - 1 - row) * (kHeight + kGap));
            index += pictures[i].filename().string() + "\n";
        }
        const std::string name = fmt::format("sheet_{:02}", sheet);
        page.SavePng(folder / (name + ".png"));
        std::ofstream(folder / (name + ".txt")) << index;
    }
}

}  // namespace

int TakeShots(const MissionRunner::Options& chosen, const std::filesystem::path& folder,
              const std::set<std::string>& only) {
    MissionRunner::Options options = chosen;
    options.window = true;
    MissionRunner runner(options);
    std::vector<std::filesystem::path> pictures;
    const auto take = [&](const std::string& name) {
        const auto file = folder / (name + ".png");
        if (runner.Picture(file)) pictures.push_back(file);
    };
    take("screen_MainState");
    if (only.empty()) {
        for (const std::string& key : MenuScreens()) {
            Screens::Next(key);
            runner.RunSeconds(1.5f);
            // A screen may fail to open or move on within the 1.5 seconds; its name would then be
            // put on a picture of another screen.
            if (Screens::CurrentKey() == key) take("screen_" + key);
            // The next screen should open from the main one again: up to four steps back, then a
            // direct jump if those were not enough.
            for (int step = 0; step < 4 && Screens::CurrentKey() != "MainState"; ++step) {
                Screens::Last();
                runner.RunSeconds(1);
            }
            if (Screens::CurrentKey() != "MainState") {
                Screens::Next("MainState");
                runner.RunSeconds(1);
            }
        }
    }
    for (const auto& mission : runner.Missions()) {
        if (!only.empty() && !only.contains(mission->ID)) continue;
        // Two seconds in, the wanted photo has gone and the people have started what they do; then the
        // scope comes up on the mission's first view.
        int taken = 0;
        // In both, -1 means not begun. photoOut then holds the time the photo came out, and 0 once
        // its picture is taken, so that there is only one per mission.
        float start = -1, photoOut = -1;
        // A wanted target's photo is taken once it has been out in the hand for a moment.
        const auto photo = [&] {
            if (photoOut < 0) photoOut = engine::Time::RealTime();
            if (photoOut > 0 && engine::Time::RealTime() - photoOut > 0.6f * WantedPhotoHand::kLookSeconds) {
                take(mission->ID + "_photo");
                photoOut = 0;
            }
        };
        runner.Play(
            mission,
            [&] {
                if (start < 0) start = engine::Time::Now();
                const float t = engine::Time::Now() - start;
                // taken is the step reached: 0 waits for the hip picture, 1 for the scope picture,
                // which leaves the zoom about 2 seconds to come up. Abandon then ends the mission,
                // as its result is not used.
                if (taken == 0 && t > 2) {
                    take(mission->ID + "_hip");
                    if (PlayerZoom* zoom = PlayerZoom::TryInstance()) zoom->SetSlider(1);
                    ++taken;
                } else if (taken == 1 && t > 4) {
                    take(mission->ID + "_scope");
                    ++taken;
                    runner.Abandon();
                }
            },
            photo);
    }
    WriteContactSheets(folder, pictures);
    return 0;
}
