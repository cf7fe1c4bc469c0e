// Kills the real game with SIGKILL at random moments of a player's life and checks that it always starts
// again, that both of its databases are whole, and that what it had shown the player is still there.
//
//     crashrun [--kills N] [--seed S] [--keep DIR] [--only MOMENT,...] [--sweep]
//         the kill test; one line a kill, and a non-zero exit if any restart fails, finds a damaged database
//         or lost progress (the folder of that run is kept then). With --sweep, each moment is also killed
//         before every one of its writes in turn.
//     crashrun play DIR install|purchase|win|upgrade|energy|shop [--kill-at-write N]
//         one moment, played in DIR through pointer input. On stdout: "acting W" when it begins and "done W"
//         at its end, W the writes to the databases so far; "claim KEY=VALUE" for each thing the screens have
//         shown as done; "state KEY=VALUE ..." for each whole state of the player's progress it passes through.
//     crashrun [--keep DIR] storage
//         the shipped game started on a damaged or cut-off game.db or prefs.db, a read-only folder and a full
//         disk (on a file system of its own, where one can be mounted): each must end with a message for the
//         player that says what is wrong, and leave the files as they were
//     crashrun check DIR [--claim KEY=VALUE]... [--state "KEY=VALUE ..."]...
//         starts the game in DIR, waits for the main screen, and checks that it holds every claim and one of
//         the states
//
// The moments are the first start (the tables are installed into a new game.db), buying the first rifle,
// winning the first mission, upgrading a part, a start that gives back a unit of energy whose timer fell due
// while the game was closed, and a pack of cash bought from the host. The last two are granted for a cause
// kept in prefs.db (the timer, the host's pending purchase), so a kill between the grant and the end of its
// cause must not grant them twice, and a kill before the grant must leave the cause to grant them at the next
// start. Each kill but those of the first start plays its moment in a copy of one
// prepared player, a new player past the lessons and today's bonus, who for the energy has spent some and
// closed the game. Half the kills fall at a random time, half just before a random one of the writes that
// SQLite makes to the files (a page, a journal, the deletion that commits), which reaches every state the files
// pass through, however brief; with --sweep, before each of them in turn.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "core/timers/TimeProvider.h"
#include "crash/Player.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Controls.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "host/HostOverlay.h"
#include "screens/bases/Screens.h"
#include "ui/manager/WidgetManager.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Claims = std::map<std::string, std::string>;

const std::vector<std::string> kMoments = {"install", "purchase", "win", "upgrade", "energy", "shop"};
constexpr const char* kRifle = "WeaponInfo_01";

// ---- The game's side: one moment played, or a restart checked. ----

/// Kills the process just before its chosen write to a database file, through the system calls of SQLite's own
/// file layer: page and journal writes, truncations and deletions (a deleted journal commits).
namespace write_killer {

std::atomic<long> writes{0};
long killAt = -1;
sqlite3_syscall_ptr realWrite, realPwrite, realPwrite64, realUnlink, realFtruncate;

void Count() {
    if (writes.fetch_add(1) == killAt) raise(SIGKILL);
}
ssize_t Write(int fd, const void* data, size_t size) {
    Count();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(realWrite)(fd, data, size);
}
ssize_t Pwrite(int fd, const void* data, size_t size, off_t at) {
    Count();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite)(fd, data, size, at);
}
ssize_t Pwrite64(int fd, const void* data, size_t size, off64_t at) {
    Count();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off64_t)>(realPwrite64)(fd, data, size, at);
}
int Unlink(const char* path) {
    Count();
    return reinterpret_cast<int (*)(const char*)>(realUnlink)(path);
}
int Ftruncate(int fd, off_t size) {
    Count();
    return reinterpret_cast<int (*)(int, off_t)>(realFtruncate)(fd, size);
}

void Install(long at) {
    killAt = at;
    sqlite3_initialize();
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const auto swap = [vfs](const char* name, auto* mine, sqlite3_syscall_ptr& real) {
        real = vfs->xGetSystemCall(vfs, name);
        if (real) vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(mine));
    };
    swap("write", Write, realWrite);
    swap("pwrite", Pwrite, realPwrite);
    swap("pwrite64", Pwrite64, realPwrite64);
    swap("unlink", Unlink, realUnlink);
    swap("ftruncate", Ftruncate, realFtruncate);
}

}  // namespace write_killer

void Say(const std::string& line) {
    std::cout << line << std::endl;  // Flushed at once: the driver reads it while the game runs on.
}

void Claim(const std::string& key, const std::string& value) {
    Say("claim " + key + "=" + value);
}

std::string Count(const char* item) {
    return std::to_string(GameData::Instance().GetItemInfo(item)->count);
}

/// What the game holds under a claim's key, in the claim's words.
std::string Holds(const std::string& key) {
    GameData& data = GameData::Instance();
    const auto part = [&](std::size_t i) {
        std::vector<std::string> parts;
        std::stringstream text(key);
        for (std::string piece; std::getline(text, piece, ':');) parts.push_back(piece);
        return i < parts.size() ? parts[i] : std::string();
    };
    const std::string kind = part(0);
    if (kind == "missions") return std::to_string(data.GetMissionInfos().size());
    if (kind == "vippoint") return std::to_string(GameContext::Instance().st_vippoint());
    if (kind == "item") {
        const auto item = data.GetItemInfo(part(1));
        return item ? std::to_string(item->count) : "no such item";
    }
    if (kind == "owned") {
        const auto weapon = data.GetWeaponInfo(part(1));
        return weapon && data.IsOwned(*weapon) ? "yes" : "no";
    }
    if (kind == "equipped") {
        const auto weapon = data.GetEquipedWeaponInfo(std::stoi(part(1)));
        return weapon ? weapon->ID : "none";
    }
    if (kind == "done" || kind == "open") {
        const auto mission = data.GetMissionInfo(part(1));
        if (!mission) return "no such mission";
        return (kind == "done" ? mission->is_done : !mission->is_locked) ? "yes" : "no";
    }
    if (kind == "part") {
        const auto weapon = data.GetWeaponInfo(part(1));
        if (!weapon) return "no such weapon";
        data.WeaponInfoCalc(*weapon);  // Its parts' upgrade rows.
        return weapon->IsUpgrading(part(2)) ? "upgrading" : std::to_string(weapon->GetPartLevel(part(2)));
    }
    return "unknown claim";
}

bool Matches(const std::string& claimed, const std::string& held) {
    // An upgrade shown as running may have finished by the time the game is started again.
    if (claimed == "upgrading") return held == "upgrading" || (!held.empty() && std::isdigit(held[0]) && held != "0");
    return claimed == held;
}

/// The parts of the player's progress that a moment changes.
std::vector<std::string> StateKeys(const std::string& moment) {
    if (moment == "purchase") return {std::string("owned:") + kRifle, "equipped:1", "item:item01", "item:item02"};
    if (moment == "upgrade")
        return {"part:" + GameData::Instance().GetEquipedWeaponInfo(2)->ID + ":body", "item:item01", "item:item02"};
    if (moment == "win") return {"done:MissionInfo_01", "open:MissionInfo_02", "item:item01"};
    if (moment == "energy") return {"item:item03"};
    if (moment == "shop") return {"item:item01", "vippoint"};
    return {};
}

void SayState(const std::string& moment) {
    std::string line = "state";
    for (const auto& key : StateKeys(moment)) line += " " + key + "=" + Holds(key);
    if (line != "state") Say(line);
}

/// A new player who has had every lesson of the menus and of the first mission and has taken today's bonus.
void PassLessons() {
    for (const char* lesson : {"MainPlay", "GuideBuyWeapon", "WeaponBuyClick", "WeaponBuyBack", "WeaponUpgradeClick",
                               "WeaponPartClick", "WeaponPartUpgradeClick", "WeaponPartUpgradeBack",
                               "WeaponRecommendedDialog", "MissionStart1", "MissionStart2", "MissionStart3", "1"})
        engine::PlayerPrefs::SetInt(std::string("T_") + lesson, 1);
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    engine::PlayerPrefs::SetString("Daily_time", fmt::format("{:04}-{:02}-{:02} 00:00:00", int(today.year()),
                                                             unsigned(today.month()), unsigned(today.day())));
}

/// Opens a screen as its button would and waits for its delayed drawing.
bool Open(Player& player, const std::string& key, const Args& messages) {
    Screens::Next(key, messages);
    if (!player.RunUntil([&] { return player.CurrentKey() == key; }, 5)) return false;
    player.RunSeconds(1.5f);
    return true;
}

bool Purchase(Player& player) {
    constexpr const char* shop = "weaponshop_01panel";
    const std::string group = "weaponshop_01_panelbtn01/";
    if (!Open(player, "WeaponSelectState", {GameData::Instance().GetWeaponInfo(kRifle)})) return false;
    if (!player.Tap("WeaponSelectState", shop, group + "weaponshop_01_panelgold01/weaponshop_01_goldbtn101"))
        return false;
    if (!player.RunUntil([&] { return player.Shown("WeaponSelectState", shop, group + "weaponshop_01_panelgold02"); },
                         3))
        return false;
    Claim(std::string("owned:") + kRifle, "yes");
    Claim("equipped:1", kRifle);
    Claim("item:item01", Count(GameData::ID_BUCKS));
    SayState("purchase");
    player.RunSeconds(1);
    return true;
}

bool Upgrade(Player& player) {
    constexpr const char* screen = "WeaponUpgradeState";
    constexpr const char* panel = "upgrade_01panel";
    const std::string body = "upgrade_01_panel01/upgrade_01_panelstyle02/";
    const std::string buttons = "upgrade_01_panelbtn01/";
    const auto weapon = GameData::Instance().GetEquipedWeaponInfo(2);
    const std::string key = "part:" + weapon->ID + ":body";
    if (!Open(player, screen, {weapon})) return false;
    // The files pass through one more state: the timer is stored before the price is taken, so that a crash
    // between the two leaves the player the upgrade rather than taking his cash for nothing.
    Say(fmt::format("state {}=upgrading item:item01={} item:item02={}", key, Count(GameData::ID_BUCKS),
                    Count(GameData::ID_GOLDS)));
    if (!player.Tap(screen, panel, body + "upgrade_01_bg_body")) return false;
    player.RunSeconds(0.3f);
    if (!player.Tap(screen, panel, buttons + "upgrade_01_goldbtn101")) return false;
    if (!player.RunUntil([&] { return player.LabelText(screen, panel, buttons + "upgrade_01_info01") == "FINISH NOW"; },
                         3))
        return false;
    Claim(key, "upgrading");
    Claim("item:item01", Count(GameData::ID_BUCKS));
    SayState("upgrade");
    player.RunSeconds(0.3f);
    if (!player.Tap(screen, panel, buttons + "upgrade_01_goldbtn101")) return false;
    if (!player.RunUntil([&] { return player.LabelText(screen, panel, body + "upgrade_01_nub_body") == "2/6"; }, 3))
        return false;
    Claim(key, "1");
    SayState("upgrade");
    player.RunSeconds(1);
    return true;
}

bool Win(Player& player) {
    if (!player.Tap("MainState", "mainpanel", "main_playbutton")) return false;
    if (!player.RunUntilLoaded([&] {
            InputPlayerController* controller = InputPlayerController::Current();
            return player.CurrentKey() == "PlayingState" && controller && controller->gun &&
                   !WidgetManager::Instance().IsLocked();
        }))
        return false;
    player.RunSeconds(0.5f);
    // The zoom slider up, the cross-hair on the target, and one shot.
    engine::GameObject* thumb = player.Find("PlayingState", "play_01panel", "playing_zoom/playing_zoomthumb");
    engine::GameObject* fire = player.Find("PlayingState", "play_01panel", "play_01_firebtn01");
    if (!thumb || !fire) return false;
    const engine::Vec2 from = player.ScreenPointOf(*thumb);
    player.Drag(from, from + engine::Vec2(0, player.WindowSize().y * 0.6f), 10);
    player.RunSeconds(1.5f);
    if (!player.AimAtTarget(20)) return false;
    player.Hold(*fire, 0.3f);
    if (!player.RunUntil([&] { return player.CurrentKey() == "WinState"; }, 20)) return false;
    Claim("done:MissionInfo_01", "yes");
    Claim("item:item01", Count(GameData::ID_BUCKS));
    SayState("win");
    player.RunSeconds(3.5f);
    if (!player.Tap("WinState", "win_01panel", "win_01_panelquit/win_01_quit01")) return false;
    return player.RunUntilLoaded([&] { return player.CurrentKey() == "MainState"; });
}

/// Energy three units below its limit, and the timer that gives one back fallen due a minute ago: the game
/// closed meanwhile, and the next start gives the unit.
void SpendEnergy() {
    GameData& data = GameData::Instance();
    const auto energy = data.GetItemInfo(GameData::ID_ENERGY);
    data.UpdateItemInfo(GameData::ID_ENERGY, energy->count_limit - 3 - energy->count, false);
    TimeProvider::Instance().AddOrUpdateBgTimer(GameData::TIMER_ENERGY, 0, -1, 0, "");
}

/// The start after `SpendEnergy`: one unit back, shown on the main screen's bar. The timer fell due before this
/// start, so every start from here on must find the unit given, however early the kill: the only state it
/// passes on to the next start is the one with the unit.
bool Energy(Player& player) {
    const auto energy = GameData::Instance().GetItemInfo(GameData::ID_ENERGY);
    player.RunSeconds(1.5f);
    Claim("item:item03", std::to_string(energy->count));
    SayState("energy");
    return energy->count == energy->count_limit - 2;
}

/// The first pack of cash on the payment screen, confirmed on the host's sheet.
bool Shop(Player& player) {
    constexpr const char* screen = "PaymentState";
    constexpr const char* panel = "buckgoldshoppanel";
    GameData& data = GameData::Instance();
    const auto bucks = data.GetItemInfo(GameData::ID_BUCKS);
    const int before = bucks->count, points = GameContext::Instance().st_vippoint();
    if (!Open(player, screen, {engine::Value(std::string(GameData::ID_BUCKS))})) return false;
    if (!player.Tap(screen, panel, "buckgoldshop_itempanel01/buckgoldshop_goldbtn03")) return false;
    HostOverlay& overlay = HostOverlay::Instance();
    if (!player.RunUntil([&] { return overlay.IsSheetShowing(); }, 3)) return false;
    if (!overlay.confirm || !player.Tap(*overlay.confirm->GetGameObject())) return false;
    if (!player.RunUntil([&] { return bucks->count != before; }, 5)) return false;
    // The cash is granted before the VIP points follow it.
    Say(fmt::format("state item:item01={} vippoint={}", bucks->count, points));
    if (!player.RunUntil([] { return !engine::PlayerPrefs::HasKey("AAA"); }, 3)) return false;
    Claim("item:item01", std::to_string(bucks->count));
    Claim("vippoint", std::to_string(GameContext::Instance().st_vippoint()));
    SayState("shop");
    player.RunSeconds(1);
    return true;
}

void ReportErrors(Player& player) {
    for (const auto& error : player.Errors()) std::cerr << "  logged: " << error << "\n";
}

std::string Writes() {
    return std::to_string(write_killer::writes.load());
}

int Play(const std::filesystem::path& dir, const std::string& moment, long killAtWrite) {
    write_killer::Install(killAtWrite);
    // These moments are a start of the game.
    const bool atStart = moment == "install" || moment == "prepare" || moment == "energy";
    if (atStart) Say("acting " + Writes());
    Player player(dir);
    if (moment == "prepare") PassLessons();
    if (!player.ReachMain()) {
        std::cerr << "crashrun: the game never reached its main screen\n";
        ReportErrors(player);
        return 1;
    }
    if (moment == "install") {
        Claim("missions", std::to_string(GameData::Instance().GetMissionInfos().size()));
        Claim("item:item01", Count(GameData::ID_BUCKS));
    }
    if (moment == "spend-energy") SpendEnergy();
    bool played = moment != "energy" || Energy(player);
    if (!atStart && moment != "spend-energy") {
        player.RunSeconds(1);
        Say("acting " + Writes());
        SayState(moment);
        played = moment == "purchase" ? Purchase(player)
                 : moment == "win"    ? Win(player)
                 : moment == "shop"   ? Shop(player)
                                      : Upgrade(player);
    }
    if (!played) {
        std::cerr << "crashrun: " << moment << " stopped on screen " << player.CurrentKey() << "\n";
        ReportErrors(player);
        return 1;
    }
    SayState(moment);
    Say("done " + Writes());
    return 0;
}

/// Each "KEY=VALUE" of a text, in order.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::stringstream words(text);
    for (std::string word; words >> word;) {
        const auto at = word.find('=');
        pairs.emplace_back(word.substr(0, at), at == std::string::npos ? std::string() : word.substr(at + 1));
    }
    return pairs;
}

int Check(const std::filesystem::path& dir, const std::vector<std::string>& claims,
          const std::vector<std::string>& states) {
    std::unique_ptr<Player> started;
    try {
        started = std::make_unique<Player>(dir);
    } catch (const std::exception& error) {
        std::cout << "the game refused to start: " << error.what() << std::endl;
        return 1;
    }
    Player& player = *started;
    if (!player.ReachMain()) {
        std::cout << "the game never reached its main screen (scene "
                  << engine::SceneRuntime::Get().GetActiveScene().GetName() << ", screen " << player.CurrentKey() << ")"
                  << std::endl;
        ReportErrors(player);
        return 1;
    }
    // What the start finishes of an interrupted action (a pending purchase, a timer due) has its moment.
    player.RunSeconds(1.5f);
    int wrong = 0;
    for (const auto& claim : claims) {
        for (const auto& [key, value] : Pairs(claim)) {
            const std::string held = Holds(key);
            if (!Matches(value, held)) {
                std::cout << fmt::format("{} was shown as {}, and after the restart it is {}", key, value, held)
                          << std::endl;
                ++wrong;
            }
        }
    }
    // Progress moves from one whole state to the next: a restart finds one of them, never a mixture.
    if (!states.empty()) {
        bool whole = false;
        std::string found;
        for (const auto& state : states) {
            bool same = true;
            found.clear();
            for (const auto& [key, value] : Pairs(state)) {
                const std::string held = Holds(key);
                found += fmt::format(" {}={}", key, held);
                same = same && held == value;
            }
            whole = whole || same;
        }
        if (!whole) {
            std::cout << "the restart holds" << found << ", which is none of the states the moment passes through"
                      << std::endl;
            ++wrong;
        }
    }
    if (wrong) ReportErrors(player);
    return wrong ? 1 : 0;
}

// ---- The driver's side. ----

/// SQLite's full check of a database file, as the game would open it after the kill; empty when it is whole
/// or not made yet.
std::string IntegrityProblem(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return {};
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = std::string("cannot open: ") + sqlite3_errmsg(db);
    } else {
        std::vector<std::string> rows;
        char* error = nullptr;
        const int result = sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** cells, char**) {
                static_cast<std::vector<std::string>*>(out)->emplace_back(cells[0] ? cells[0] : "");
                return 0;
            },
            &rows, &error);
        if (result != SQLITE_OK) {
            problem = error ? error : sqlite3_errstr(result);
        } else if (rows != std::vector<std::string>{"ok"}) {
            for (const auto& row : rows) problem += (problem.empty() ? "" : "; ") + row;
        }
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return problem.empty() ? problem : file.filename().string() + ": " + problem;
}

/// A run of this program as the game's side, its stdout read line by line and its stderr kept in a file.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::filesystem::path& log) {
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<std::string> all = {"/proc/self/exe"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        out = pipeEnds[0];
        if (failed) throw std::runtime_error("cannot start the game: " + std::string(strerror(failed)));
        started = Clock::now();
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            Wait();
        }
        close(out);
    }

    /// The next line, or none at the end of the output or once `until` has passed.
    std::optional<std::string> ReadLine(Clock::time_point until) {
        for (;;) {
            if (const auto end = buffer.find('\n'); end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            if (closed) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd wanted{out, POLLIN, 0};
            if (poll(&wanted, 1, int(std::min<long long>(left, 1000))) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(out, chunk, sizeof chunk);
            if (got <= 0)
                closed = true;
            else
                buffer.append(chunk, std::size_t(got));
        }
    }
    bool Ended() const { return closed; }
    void Kill() { kill(pid, SIGKILL); }
    /// Waits for the end and returns the exit status as `waitpid` gives it.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - started).count(); }

private:
    pid_t pid = -1;
    int out = -1;
    std::string buffer;
    bool closed = false;
    Clock::time_point started;
};

/// How a moment went when it was played through: its seconds and its writes, to the start of the moment
/// (`acting`) and from there to its end; and the whole states of the progress that it passed through.
struct Measure {
    double acting = 0, length = 0;
    long actingWrites = 0, lengthWrites = 0;
    std::set<std::string> states;
};

/// Where a kill falls: at a time or before a write, counted from the start of the program or of the moment.
struct KillAt {
    bool byWrite = false;
    bool fromStart = false;
    double seconds = 0;
    long write = 0;
};

struct Outcome {
    bool killed = false;
    Claims claims;
    std::string description;
};

Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

long Number(const std::string& line) {
    return std::stol(line.substr(line.find(' ') + 1));
}

/// Plays a moment in `dir` and kills it as `when` says (never, without one); returns what was claimed before.
Outcome PlayAndKill(const std::string& moment, const std::filesystem::path& dir, const std::filesystem::path& log,
                    std::optional<KillAt> when, Measure* measured) {
    std::vector<std::string> args = {"play", dir.string(), moment};
    if (when && when->byWrite) args.insert(args.end(), {"--kill-at-write", std::to_string(when->write)});
    Child child(args, log);
    const bool byTime = when && !when->byWrite;
    auto deadline =
        byTime && when->fromStart ? Clock::now() + Seconds(when->seconds) : Clock::now() + std::chrono::minutes(5);
    Outcome outcome;
    double acting = -1, seconds = 0;
    const auto take = [&](const std::string& line) {
        if (line.starts_with("claim ")) {
            for (const auto& [key, value] : Pairs(line.substr(6))) outcome.claims[key] = value;
        } else if (line.starts_with("state ") && measured) {
            measured->states.insert(line.substr(6));
        } else if (line.starts_with("acting ")) {
            acting = child.Seconds();
            if (measured) measured->actingWrites = Number(line);
            if (byTime && !when->fromStart) deadline = Clock::now() + Seconds(when->seconds);
        } else if (line.starts_with("done ") && measured) {
            measured->acting = acting;
            measured->length = child.Seconds() - acting;
            measured->lengthWrites = Number(line) - measured->actingWrites;
        }
    };
    while (const auto line = child.ReadLine(deadline)) take(*line);
    if (!child.Ended()) {
        seconds = child.Seconds();
        child.Kill();
        // What the game wrote before it died was shown by then.
        while (const auto line = child.ReadLine(Clock::now() + std::chrono::seconds(5))) take(*line);
    }
    const int status = child.Wait();
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!outcome.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        throw std::runtime_error(
            fmt::format("{} ended by itself with status {} (see {})", moment, status, log.string()));
    if (!outcome.killed) {
        outcome.description = "finished before the kill";
    } else if (when->byWrite) {
        outcome.description = fmt::format("killed before write {}", when->write);
    } else {
        outcome.description = acting < 0 ? fmt::format("killed {:.2f} s into the start", seconds)
                                         : fmt::format("killed {:.2f} s into the {}", seconds - acting, moment);
    }
    return outcome;
}

/// Starts the game again on what a kill left and returns every problem found; empty when all is well.
std::vector<std::string> Restart(const std::filesystem::path& dir, const std::filesystem::path& log,
                                 const Claims& claims, const std::set<std::string>& states) {
    std::vector<std::string> problems;
    const auto checkFiles = [&](const char* when) {
        for (const char* file : {"game.db", "prefs.db"}) {
            if (auto problem = IntegrityProblem(dir / file); !problem.empty())
                problems.push_back(std::string(when) + ", " + problem);
        }
    };
    checkFiles("after the kill");
    std::vector<std::string> args = {"check", dir.string()};
    for (const auto& [key, value] : claims) args.insert(args.end(), {"--claim", fmt::format("{}={}", key, value)});
    for (const auto& state : states) args.insert(args.end(), {"--state", state});
    Child child(args, log);
    while (const auto line = child.ReadLine(Clock::now() + std::chrono::minutes(3))) problems.push_back(*line);
    if (!child.Ended()) problems.emplace_back("the restarted game hung");
    const int status = child.Wait();
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && problems.empty())
        problems.push_back(fmt::format("the restarted game ended with status {}", status));
    checkFiles("after the restart");
    return problems;
}

int Drive(int kills, std::uint64_t seed, std::filesystem::path keep, const std::vector<std::string>& moments,
          bool sweep) {
    const bool own = keep.empty();
    if (own) keep = std::filesystem::temp_directory_path() / fmt::format("roduza-crashrun-{}", getpid());
    std::filesystem::remove_all(keep);
    std::filesystem::create_directories(keep);
    const std::filesystem::path base = keep / "prepared", log = keep / "game.log";
    std::filesystem::create_directories(base);

    // Each moment is played through once, to measure it and to see that its claims hold after a clean end.
    PlayAndKill("prepare", base, log, std::nullopt, nullptr);
    // The energy moment starts from a copy of the prepared player who spent energy and closed the game.
    const std::filesystem::path spent = keep / "spent";
    std::filesystem::copy(base, spent, std::filesystem::copy_options::recursive);
    PlayAndKill("spend-energy", spent, log, std::nullopt, nullptr);
    const auto start = [&](const std::string& name, const std::string& moment) {
        const std::filesystem::path dir = keep / name;
        std::filesystem::remove_all(dir);
        if (moment == "install")
            std::filesystem::create_directories(dir);
        else
            std::filesystem::copy(moment == "energy" ? spent : base, dir, std::filesystem::copy_options::recursive);
        return dir;
    };
    std::map<std::string, Measure> measures;
    for (const auto& moment : moments) {
        const auto dir = start("whole-" + moment, moment);
        Measure& measure = measures[moment];
        const Outcome whole = PlayAndKill(moment, dir, log, std::nullopt, &measure);
        if (const auto problems = Restart(dir, log, whole.claims, measure.states); !problems.empty()) {
            for (const auto& problem : problems) std::cout << moment << " played whole: " << problem << "\n";
            return 1;
        }
        std::cout << fmt::format(
                         "{} takes {:.2f} s and {} writes after a start of {:.2f} s and {} writes; {} "
                         "claims, {} states",
                         moment, measure.length, measure.lengthWrites, measure.acting, measure.actingWrites,
                         whole.claims.size(), measure.states.size())
                  << std::endl;
    }

    int failed = 0, count = 0;
    const auto killAndRestart = [&](const std::string& moment, const KillAt& when) {
        const int kill = count++;
        const auto dir = start(fmt::format("kill-{:03}", kill), moment);
        const Outcome outcome = PlayAndKill(moment, dir, log, when, nullptr);
        const auto problems = Restart(dir, log, outcome.claims, measures[moment].states);
        std::cout << fmt::format("{:3} {:8} {}, {} claims: {}", kill, moment, outcome.description,
                                 outcome.claims.size(), problems.empty() ? "ok" : "FAILED")
                  << std::endl;
        for (const auto& problem : problems) std::cout << "      " << problem << "\n";
        if (problems.empty()) std::filesystem::remove_all(dir);
        failed += !problems.empty();
    };

    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> share(0, 1);
    for (int kill = 0; kill < kills; ++kill) {
        const std::string& moment = moments[std::size_t(kill) % moments.size()];
        const Measure& measure = measures[moment];
        // Kills of a moment that is a start fall anywhere in it.
        const bool install = moment == "install" || moment == "energy";
        KillAt when;
        when.byWrite = (kill / int(moments.size())) % 2 == 1;
        // A fifth of the kills of the later moments fall in their start-up, which writes too.
        when.fromStart = install || share(random) < 0.2;
        const double at = share(random);
        if (when.byWrite) {
            const long first = when.fromStart ? 0 : measure.actingWrites;
            const long count =
                when.fromStart ? measure.actingWrites + (install ? measure.lengthWrites : 0) : measure.lengthWrites;
            when.write = first + std::min(long(at * double(count)), std::max(count - 1, 0L));
        } else {
            when.seconds = at * (when.fromStart ? measure.acting + (install ? measure.length : 0) : measure.length);
        }
        killAndRestart(moment, when);
    }
    // Every state the files pass through in an action, each reached once: before each of its writes.
    if (sweep) {
        for (const auto& moment : moments) {
            const Measure& measure = measures[moment];
            const bool install = moment == "install" || moment == "energy";
            const long first = install ? 0 : measure.actingWrites;
            const long last = measure.actingWrites + measure.lengthWrites;
            for (long write = first; write < last; ++write)
                killAndRestart(moment, KillAt{.byWrite = true, .fromStart = install, .seconds = 0, .write = write});
        }
    }
    std::cout << fmt::format("{} kills, {} failed", count, failed) << std::endl;
    if (failed) {
        std::cout << "kept in " << keep.string() << "\n";
        return 1;
    }
    if (own) std::filesystem::remove_all(keep);
    return 0;
}

// ---- Damaged files, a read-only folder and a full disk, met by the game as it ships. ----

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A way the data folder can be unusable, and what the game must say of it.
struct StorageCase {
    std::string name;
    /// The prepared player is copied in first; without, the folder starts empty.
    bool saved = true;
    std::function<void(const std::filesystem::path& dir)> spoil;
    /// Words the game's message must hold.
    std::vector<std::string> says;
    enum class Run { Plain, ReadOnly, FullDisk } run = Run::Plain;
};

void Truncate(const std::filesystem::path& file, double share) {
    std::filesystem::resize_file(file, std::uintmax_t(double(std::filesystem::file_size(file)) * share));
}

void Scribble(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(9000, 'x');
}

/// Runs the shipped game on `dir` as `how` asks, for at most a minute; its exit status (-1 when it had to be
/// stopped), with what it wrote in `output`.
int RunGame(const StorageCase& how, const std::filesystem::path& dir, const std::filesystem::path& output) {
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "roduza";
    std::vector<std::string> args = {game.string(), "--data-dir", dir.string()};
    if (how.run == StorageCase::Run::FullDisk) {
        // A small file system of its own, filled to the last block, in a mount namespace of the test's: the
        // saved files are copied onto it, and copied back out when the game has ended.
        const std::string script =
            "mkdir -p \"$1/after\" && mount -t tmpfs -o size=4m tmpfs \"$0\" || exit 90; "
            "cp \"$1\"/*.db \"$0\"/ 2>/dev/null; dd if=/dev/zero of=\"$0/fill\" bs=4096 2>/dev/null; "
            "\"$2\" --data-dir \"$0\"; code=$?; cp \"$0\"/*.db \"$1/after/\" 2>/dev/null; exit $code";
        args = {"/usr/bin/unshare",
                "--map-root-user",
                "--mount",
                "/bin/sh",
                "-c",
                script,
                dir.string(),
                (dir.parent_path() / (dir.filename().string() + "-files")).string(),
                game.string()};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int log = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The owner of a folder may write in it whatever its mode says when it is the superuser.
        if (how.run == StorageCase::Run::ReadOnly && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(91);
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(92);
    }
    const auto until = Clock::now() + std::chrono::minutes(1);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

int Storage(std::filesystem::path keep) {
    const bool own = keep.empty();
    if (own) keep = std::filesystem::temp_directory_path() / fmt::format("roduza-storage-{}", getpid());
    std::filesystem::remove_all(keep);
    std::filesystem::create_directories(keep);
    // Another user reads the folders of the read-only case.
    std::filesystem::permissions(keep, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    const std::filesystem::path base = keep / "prepared", log = keep / "game.log";
    std::filesystem::create_directories(base);
    PlayAndKill("prepare", base, log, std::nullopt, nullptr);
    std::filesystem::remove(base / "roduza.lock");

    using Run = StorageCase::Run;
    const auto readOnly = [](const std::filesystem::path& dir) {
        using std::filesystem::perms;
        for (const char* file : {"game.db", "prefs.db"})
            std::filesystem::permissions(dir / file, perms::owner_read | perms::group_read | perms::others_read);
        std::filesystem::permissions(dir, perms::owner_read | perms::owner_exec | perms::group_read |
                                              perms::group_exec | perms::others_read | perms::others_exec);
    };
    const std::vector<StorageCase> cases = {
        {"garbage game.db", true, [](const auto& dir) { Scribble(dir / "game.db"); }, {"game.db"}},
        {"truncated game.db", true, [](const auto& dir) { Truncate(dir / "game.db", 0.5); }, {"game.db", "damaged"}},
        {"garbage prefs.db", true, [](const auto& dir) { Scribble(dir / "prefs.db"); }, {"prefs.db"}},
        {"truncated prefs.db", true, [](const auto& dir) { Truncate(dir / "prefs.db", 0.4); }, {"prefs.db"}},
        {"read-only folder", true, readOnly, {"Permission denied"}, Run::ReadOnly},
        {"full disk, first start", false, {}, {"cannot create", "the disk is full"}, Run::FullDisk},
        {"full disk, saved player", true, {}, {"disk is full"}, Run::FullDisk},
    };
    int failed = 0, index = 0;
    for (const StorageCase& test : cases) {
        const std::filesystem::path dir = keep / fmt::format("case-{}", index++);
        const std::filesystem::path files =
            test.run == Run::FullDisk ? keep / (dir.filename().string() + "-files") : dir;
        std::filesystem::create_directories(files);
        if (test.saved) std::filesystem::copy(base, files, std::filesystem::copy_options::recursive);
        if (test.run == Run::FullDisk) std::filesystem::create_directories(dir);
        if (test.spoil) test.spoil(files);
        std::map<std::string, std::string> before;
        for (const char* file : {"game.db", "prefs.db"})
            if (std::filesystem::exists(files / file)) before[file] = Bytes(files / file);

        const std::filesystem::path output = keep / (dir.filename().string() + ".out");
        const int status = RunGame(test, dir, output);
        const std::string said = Bytes(output);
        std::vector<std::string> problems;
        if (test.run == Run::FullDisk && WIFEXITED(status) &&
            (WEXITSTATUS(status) == 90 || said.starts_with("unshare: "))) {
            std::cout << fmt::format("{:24} skipped: no file system of its own can be mounted here", test.name)
                      << std::endl;
            continue;
        }
        if (status == -1) {
            problems.emplace_back("the game started and ran on");
        } else if (WIFSIGNALED(status)) {
            problems.push_back(fmt::format("the game crashed (signal {})", WTERMSIG(status)));
        } else if (WEXITSTATUS(status) == 0) {
            problems.emplace_back("the game ended as if all was well");
        }
        // The words must be in the line for the player, not only somewhere in the log before it.
        std::string message;
        for (std::stringstream lines(said); std::getline(lines, message);)
            if (message.starts_with("roduza: ")) break;
        if (!message.starts_with("roduza: ")) problems.emplace_back("the game said nothing to the player");
        for (const auto& word : test.says)
            if (message.find(word) == std::string::npos)
                problems.emplace_back("its message does not say \"" + word + "\"");
        const std::filesystem::path after = test.run == Run::FullDisk ? files / "after" : files;
        for (const auto& [file, bytes] : before) {
            if (Bytes(after / file) != bytes) problems.push_back(file + " was changed");
        }
        // A first start that could not begin leaves no file of its own behind, so that the next one starts afresh.
        for (const char* file : {"game.db", "prefs.db"})
            if (!before.contains(file) && std::filesystem::exists(after / file))
                problems.push_back(std::string(file) + " was left behind");
        // The files the case did not spoil are still whole.
        for (const auto& [file, bytes] : before) {
            if (test.name.find(file) != std::string::npos) continue;
            if (auto problem = IntegrityProblem(after / file); !problem.empty()) problems.push_back(problem);
        }
        std::cout << fmt::format("{:24} {}: {}", test.name, problems.empty() ? "ok" : "FAILED", message) << std::endl;
        for (const auto& problem : problems) std::cout << "      " << problem << "\n";
        failed += !problems.empty();
    }
    if (failed) {
        std::cout << "kept in " << keep.string() << "\n";
        return 1;
    }
    if (own) std::filesystem::remove_all(keep);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills the real game at random moments and checks what it finds when started again."};
    int kills = 200;
    std::uint64_t seed = std::random_device{}();
    std::string keep;
    app.add_option("--kills", kills, "How many kills at random")->check(CLI::NonNegativeNumber);
    std::vector<std::string> moments = kMoments;
    bool sweep = false;
    app.add_option("--only", moments, "Only these moments")->delimiter(',')->check(CLI::IsMember(kMoments));
    app.add_flag("--sweep", sweep, "Also kill each moment before every one of its writes in turn");
    app.add_option("--seed", seed, "Seed of the kill moments");
    app.add_option("--keep", keep, "Work in this folder and keep it");
    std::string dir, moment;
    long killAtWrite = -1;
    std::vector<std::string> claims, states;
    auto* play = app.add_subcommand("play", "Play one moment (the driver's game side)");
    play->add_option("DIR", dir)->required();
    play->add_option("MOMENT", moment)
        ->required()
        ->check(CLI::IsMember({"prepare", "spend-energy", "install", "purchase", "win", "upgrade", "energy", "shop"}));
    play->add_option("--kill-at-write", killAtWrite, "Die just before this write to a database (from 0)");
    auto* check = app.add_subcommand("check", "Start again and compare with the claims (the driver's game side)");
    check->add_option("DIR", dir)->required();
    check->add_option("--claim", claims, "KEY=VALUE that must hold");
    check->add_option("--state", states, "\"KEY=VALUE ...\": one of these must hold whole");
    auto* storage =
        app.add_subcommand("storage", "Start the shipped game on damaged files, a read-only folder and a full disk");
    CLI11_PARSE(app, argc, argv);
    try {
        if (*storage) return Storage(keep);
        if (*play) return Play(dir, moment, killAtWrite);
        if (*check) return Check(dir, claims, states);
        std::cout << "seed " << seed << std::endl;
        return Drive(kills, seed, keep, moments, sweep);
    } catch (const std::exception& error) {
        std::cerr << "crashrun: " << error.what() << "\n";
        return 2;
    }
}
