/*
 * Plays a game from outside by running it one frame at a time: input events are posted, frames are
 * run so that the game meets them, and the widget tree is read back to learn which screen shows
 * and what a pointer could press. Waits are measured in the game's real time, except while
 * something loads, when a wall-clock limit takes over. Logged errors are gathered by a sink under
 * a mutex until they are taken. A session can also be put in a forked process, which sends its
 * report back through a pipe.
 */
#include "playtest/PlaySession.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "engine/app/PlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/UiSystem.h"
#include "engine/widgets/Widget.h"
#include "playtest/MissionRunner.h"
#include "ui/manager/WidgetManager.h"

using namespace engine;

namespace {

// Longest unbroken stretch of loading that RunUntil accepts. Two loads of 90 seconds with play
// between them both fit, since the limit starts afresh whenever nothing is loading.
constexpr auto kLoadWallTime = std::chrono::seconds(120);

}  // namespace

PlaySession::PlaySession(Options chosen) : options(std::move(chosen)) {
    // The final 0 keeps a value that the environment already has, so a caller can choose another
    // driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetDebugLogEnabled(false);
    // Installed before the game is built, so that errors from its start-up are kept too. It
    // captures this, so the destructor has to take it out again.
    SetLogSink([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Error) return;
        const std::lock_guard lock(mutex);
        // Cuts off the source location; a line without one is kept whole, since substr then
        // receives npos.
        errors.emplace_back(line.substr(0, line.find(",\n File:")));
    });
    GameApp::Setup setup;
    setup.options.dataDir = options.dataDir;
    setup.options.width = options.width;
    setup.options.height = options.height;
    setup.options.clockStart = options.clockStart;
    setup.window = options.window;
    setup.simulatedClock = options.simulatedClock;
    setup.frameSeconds = 1.0f / float(options.fps);
    setup.seed = options.seed;
    setup.assets = ASSET_DIR;
    game = std::make_unique<GameApp>(setup);
    // Both of these go in before Start, so they are in place when the first scene comes up.
    if (options.lessonsDone) MissionRunner::MarkLessonsDone();
    if (options.dailyTaken) {
        const std::chrono::year_month_day today{
            std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
        PlayerPrefs::SetString("Daily_time", fmt::format("{:04}-{:02}-{:02} 00:00:00", int(today.year()),
                                                         unsigned(today.month()), unsigned(today.day())));
    }
    game->Start();
}

PlaySession::~PlaySession() {
    // The game is taken down while the sink still stands, so errors from its shutdown are caught
    // with the list and mutex still alive.
    game.reset();
    SetLogSink({});
}

bool PlaySession::MenusReady() const {
    if (SceneRuntime::Get().GetActiveScene().GetName() != "Main" || Loading() || Locked()) return false;
    GameObject* bar = Find("LoadingState", "loadingpanel", "loading_bar");
    // A bar still active in LoadingState means not ready, even if another screen is already
    // current.
    return !bar && !ScreenKey().empty();
}

bool PlaySession::WaitForMenus() {
    // 1e9 seconds is in effect no limit on game time; a load that hangs is ended by the wall-clock
    // limit.
    return RunUntil([this] { return MenusReady(); }, 1e9f);
}

void PlaySession::Frame() {
    game->RunFrame();
}

void PlaySession::RunSeconds(float seconds) {
    const float end = Time::RealTime() + seconds;
    while (Time::RealTime() < end && !game->ShouldQuit()) Frame();
}

// The condition is tested before each frame, so one that already holds returns true without
// running any, and it wins over a quit or a timeout found on the same pass.
bool PlaySession::RunUntil(const std::function<bool()>& done, float seconds) {
    const float end = Time::RealTime() + seconds;
    auto wallEnd = std::chrono::steady_clock::now() + kLoadWallTime;
    while (!done()) {
        if (game->ShouldQuit()) return false;
        if (Loading()) {
            // Scenes and data load on worker threads, which the simulated clock does not wait for.
            if (std::chrono::steady_clock::now() > wallEnd) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            // This deadline is not moved by a load: game time that passed during one counts as
            // soon as loading ends.
            if (Time::RealTime() > end) return false;
            wallEnd = std::chrono::steady_clock::now() + kLoadWallTime;
        }
        Frame();
    }
    return true;
}

std::vector<std::string> PlaySession::TakeErrors() {
    const std::lock_guard lock(mutex);
    std::vector<std::string> taken;
    // Expected errors are dropped for good, because the whole list is cleared afterwards.
    for (auto& error : errors)
        if (!MissionRunner::IsExpectedError(error)) taken.push_back(std::move(error));
    errors.clear();
    return taken;
}

std::string PlaySession::ScreenKey() {
    WidgetManager* manager = WidgetManager::TryInstance();
    return manager && manager->CurrentState() ? manager->CurrentState()->Key() : std::string();
}

bool PlaySession::Locked() {
    WidgetManager* manager = WidgetManager::TryInstance();
    return !manager || manager->IsLocked();
}

bool PlaySession::Loading() {
    SceneRuntime& runtime = SceneRuntime::Get();
    // One sign is enough, so the loading screen still counts after its scene has finished.
    return runtime.IsLoadingScene() || runtime.GetActiveScene().GetName() == "Loading" || ScreenKey() == "LoadingState";
}

std::optional<Vec2> PlaySession::Reachable(GameObject& object) {
    if (!object.IsActiveInHierarchy()) return std::nullopt;
    auto* collider = object.GetComponent<WidgetCollider>();
    if (!collider || !collider->IsEnabled()) return std::nullopt;
    auto* root = object.GetComponentInParent<UiRoot>();
    if (!root) return std::nullopt;
    // Aims at the middle of the collider: x -50 with width 100 gives local x 0, which is then
    // carried to the root and on to a whole screen pixel.
    const Rect rect = collider->LocalRect();
    const Vec4 centre = ToRootSpace(object) * Vec4(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0, 1);
    const Vec2 at = glm::round(root->RootToScreen(Vec2(centre)));
    const Vec2 size = ScreenSize();
    if (at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y) return std::nullopt;
    // Only a hit on this very object counts; a child's collider on top makes it unreachable too.
    if (UiInput::HitTest(at) != &object) return std::nullopt;
    return at;
}

std::vector<PlaySession::Control> PlaySession::Controls() {
    std::vector<Control> controls;
    for (UiRoot* root : UiSystem::Get().Roots()) {
        for (WidgetCollider* collider : root->GetGameObject()->GetComponentsInChildren<WidgetCollider>()) {
            if (const auto at = Reachable(*collider->GetGameObject()))
                controls.push_back({collider->GetGameObject(), *at});
        }
    }
    return controls;
}

GameObject* PlaySession::Find(const std::string& screen, const std::string& holder, const std::string& path) {
    WidgetManager* manager = WidgetManager::TryInstance();
    if (!manager || !manager->States().contains(screen)) return nullptr;
    // A missing state, holder or path and an inactive object all end as null, so callers cannot
    // tell them apart.
    auto state = std::dynamic_pointer_cast<AbsWidgetState>(manager->States().at(screen));
    auto part = state ? state->GetCompHolder(holder) : nullptr;
    GameObject* found = part && part->go ? part->go->FindChild(path) : nullptr;
    return found && found->IsActiveInHierarchy() ? found : nullptr;
}

Vec2 PlaySession::ScreenSize() {
    return {float(Screen::Width()), float(Screen::Height())};
}

// Move, press and release each get a frame of their own, three in all.
void PlaySession::Tap(Vec2 at) {
    Input::Post(MouseMoveEvent{at});
    Frame();
    Input::Post(MouseButtonEvent{MouseButton::Left, true, at});
    Frame();
    Input::Post(MouseButtonEvent{MouseButton::Left, false, at});
    Frame();
}

bool PlaySession::Tap(GameObject& object) {
    const auto at = Reachable(object);
    if (!at) return false;
    Tap(*at);
    return true;
}

void PlaySession::Drag(Vec2 from, Vec2 to, int steps) {
    Input::Post(MouseMoveEvent{from});
    Frame();
    Input::Post(MouseButtonEvent{MouseButton::Left, true, from});
    Frame();
    // With 4 steps the moves land at 0.25, 0.5, 0.75 and 1 of the way; with 0 the pointer goes
    // straight to the release.
    for (int i = 1; i <= steps; ++i) {
        Input::Post(MouseMoveEvent{glm::mix(from, to, float(i) / float(steps))});
        Frame();
    }
    Input::Post(MouseButtonEvent{MouseButton::Left, false, to});
    Frame();
}

void PlaySession::PressKey(Key key, float seconds) {
    Input::Post(KeyEvent{key, true});
    Frame();
    if (seconds > 0) RunSeconds(seconds);
    Input::Post(KeyEvent{key, false});
    Frame();
}

void PlaySession::Wheel(float notches) {
    Input::Post(MouseWheelEvent{notches});
    Frame();
}

int RunInChild(const std::function<int(int reportFd)>& play, std::string& report) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("cannot make a pipe for the game's process");
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start the game's process");
    if (child == 0) {
        close(channel[0]);
        int code = 2;
        try {
            code = play(channel[1]);
        } catch (const std::exception& error) {
            fmt::print(stderr, "playtest: {}\n", error.what());
        }
        // _exit does not flush stdio, so it is done by hand.
        std::fflush(nullptr);
        close(channel[1]);
        // Leave as the game would, without running the parent's exit handlers twice.
        _exit(code);
    }
    // While the parent holds its own write end open, the read loop never meets the end of the
    // pipe.
    close(channel[1]);
    report.clear();
    char buffer[4096];
    // Reads to the end before waiting: a child with more to report than the pipe holds would
    // otherwise block, and waitpid with it.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        report.append(buffer, std::size_t(n));
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Signal 11, for example, gives 139.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

int Guarded(const std::function<int()>& mode) {
    try {
        return mode();
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return 2;
    }
}
