/*
 * Builds the game's services in a fixed order, runs its frames and takes the services apart again.
 * RunGame drives it all: it reads the command line, makes a GameApp, calls Start and then Run, and
 * turns any failure into a message and exit code 1. The constructor hands raw pointers to objects
 * owned by Parts to process-wide holders such as PlayerPrefs and the host, and the destructor
 * withdraws them. The window and what depends on it exist only when the setup asks for a window,
 * so the frame code tests for it first.
 */
#include "app/GameApp.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/RegisterAllTypes.h"
#include "app/SceneFiles.h"
#include "core/handler/WaitForThreadCoroutine.h"
#include "data/GameData.h"
#include "data/db/FenraSqliteHelper.h"
#include "devtools/http/DebugServerHelper.h"
#include "engine/app/InstanceLock.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/Preferences.h"
#include "engine/app/ShutdownSignals.h"
#include "engine/app/StartupError.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/host/Host.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/render/scene/SceneDrawer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "framework/startup/Global.h"
#include "host/DesktopHost.h"
#include "platform/bridge/PellamPlatform.h"

namespace {

constexpr double kFrameCapSeconds = 1.0 / 60;  // Without vsync the loop never runs faster than this.
constexpr const char* kFirstScene = "Loading";

bool LoadSceneFile(std::string_view name, engine::Scene& scene) {
    // Joining a folder with an absolute path drops the folder, so a leading slash would lead out
    // of "scenes", as ".." could. A slash inside the name is allowed and reaches a subfolder.
    if (name.empty() || name.find("..") != std::string_view::npos || name.starts_with('/')) return false;
    const auto file = engine::Resources::Root() / "scenes" / (std::string(name) + ".json");
    const auto text = engine::ReadFile(file);
    if (!text) return false;
    engine::ReadScene(engine::ParseJson(*text, file.string()), "scenes/" + std::string(name), scene);
    return true;
}

}  // namespace

// Members are destroyed in reverse order, so the lock, declared first, is released last, after the
// preferences and the host that use the same folder.
struct GameApp::Parts {
    std::unique_ptr<engine::InstanceLock> lock;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::SceneRuntime> runtime;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::SdlInput> input;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneDrawer> drawer;
    std::unique_ptr<engine::AudioMixer> mixer;
    // The time the last frame was due or, if it ran late, the time it ended; RunFrame counts the
    // next frame's due time from here.
    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
};

std::optional<std::filesystem::path> GameApp::FindAssets() {
    std::error_code error;
    // Linux links this path to the running program, so the search does not depend on the working
    // directory.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const auto folder = program.parent_path();
    // For /opt/game/bin/roduza this tries /opt/game/bin/assets, then
    // /opt/game/share/roduza/assets. A folder counts only if it holds "scenes".
    for (const auto& candidate : {folder / "assets", folder.parent_path() / "share" / "roduza" / "assets"}) {
        if (std::filesystem::is_directory(candidate / "scenes")) return candidate;
    }
    return std::nullopt;
}

GameApp::GameApp(Setup given) : setup(std::move(given)), parts(std::make_unique<Parts>()) {
    engine::MapLargeBlocksApart();
    if (setup.assets.empty()) {
        const auto found = FindAssets();
        if (!found)
            throw engine::StartupError("the game's assets are missing: there is no assets folder beside the program");
        setup.assets = *found;
    }
    // Also covers a folder named in the setup. Both asset checks come before anything is given the
    // data directory, so missing assets stop the start before that.
    if (!std::filesystem::is_directory(setup.assets / "scenes")) {
        throw engine::StartupError("the game's assets are missing from " + setup.assets.string());
    }
    // Comes before the preferences, the database path and the host, which all work in this
    // directory.
    parts->lock = std::make_unique<engine::InstanceLock>(setup.options.dataDir);
    parts->prefs = std::make_unique<engine::Preferences>(setup.options.dataDir);
    // Parts keeps the ownership; the destructor must set this pointer back to null before Parts
    // goes.
    engine::PlayerPrefs::Use(parts->prefs.get());
    FenraSqliteHelper::SetDataPath(setup.options.dataDir.string());
    DebugServerHelper::Configure(setup.options.debugPort, setup.options.debugHost);
    parts->host = std::make_unique<DesktopHost>(setup.options.dataDir);
    engine::SetHost(parts->host.get());
    AndroidManager::InstallDeviceFacts();

    engine::SceneRuntime::Options options;
    options.simulatedClock = setup.simulatedClock;
    options.simulatedFrameSeconds = setup.frameSeconds;
    // The game's work on other threads (building its data, reading files) never waits for the main thread.
    options.threadsTakeNoTime = true;
    options.seed = setup.seed;
    // The count is in seconds since 1970: --date 1970-01-02 gives 86400 + 43200 = 129600. Without
    // --date the runtime's own default stays.
    if (setup.options.clockStart) options.wallClockStart = double(setup.options.clockStart->time_since_epoch().count());
    parts->runtime = std::make_unique<engine::SceneRuntime>(options);

    // LoadSceneFile and Start ask for this root at each call, so it must be set before the first
    // scene loads.
    engine::Resources::SetRoot(setup.assets);
    engine::AddTemplateLoader();
    engine::AddRenderAssetLoaders();
    RegisterAllTypes();
    parts->runtime->SetSceneSource(LoadSceneFile);
    // Comes last because the drawer made in OpenWindow needs the runtime.
    if (setup.window) OpenWindow();
}

void GameApp::OpenWindow() {
    engine::WindowSettings settings;
    settings.width = setup.options.width;
    settings.height = setup.options.height;
    settings.fullscreen = setup.options.fullscreen;
    // Only a failure of the window itself gets this wording; errors from the parts built after it
    // pass on unchanged.
    try {
        parts->window = std::make_unique<engine::Window>(settings);
    } catch (const std::exception& error) {
        throw engine::StartupError(std::string("cannot open the game's window: ") + error.what());
    }
    parts->input = std::make_unique<engine::SdlInput>(parts->window->Handle(), parts->window->Size());
    parts->renderer = std::make_unique<engine::Renderer>(*parts->window);
    parts->drawer = std::make_unique<engine::SceneDrawer>(*parts->runtime, *parts->renderer);
    // The reader captures this and uses the renderer without a test, so the destructor has to
    // remove it before the renderer goes.
    DebugServerHelper::SetScreenReader(
        [this]() -> std::optional<engine::Image> { return parts->renderer->ReadScreen(); });
    // Sound comes with the window: a run without one (a test, a server) plays silently on the game's clock.
    parts->mixer = std::make_unique<engine::AudioMixer>();
    parts->window->SetResizeHandler(
        [](glm::ivec2 size) { engine::RenderWorld::Get().SetScreenSize(engine::Vec2(size)); });
}

void GameApp::PumpWindowEvents() {
    // Input takes the system's events first and hands those of the window on to it.
    if (!parts->input->Pump([this](const SDL_Event& event) { parts->window->HandleEvent(event); })) {
        // Only asks for the end: the current frame still runs through, and Run stops at its next
        // ShouldQuit.
        parts->runtime->RequestQuit();
    }
}

// Takes users down before what they use: the drawer before the runtime and renderer, the input and
// renderer before the window. The host is withdrawn only after the runtime has gone, so the
// runtime can still reach it while it is destroyed. Without a window the resets of its parts do
// nothing. The lock, preferences and host object go with Parts, after this body.
GameApp::~GameApp() {
    // A start-up still building the game data on a worker must finish before anything goes.
    WaitForThreadCoroutine::WaitForWorkers();
    DebugServerHelper::SetScreenReader({});
    parts->drawer.reset();
    parts->input.reset();
    parts->runtime.reset();
    parts->mixer.reset();
    engine::SetHost(nullptr);
    parts->renderer.reset();
    parts->window.reset();
    // Waits again for workers begun since the first wait, so that none is still running when the
    // game data is cleared.
    WaitForThreadCoroutine::WaitForWorkers();
    // The game data is this player's, and its database is in this game's folder: a later game builds its own.
    GameData::Clear();
    engine::PlayerPrefs::Use(nullptr);
}

void GameApp::Start() {
    std::string scene = kFirstScene;
    // The option may name a script instead of a scene; Find turns it into the scene's file name.
    // An unknown name fails with the list of names that would work.
    if (!setup.options.scene.empty()) {
        const SceneFiles files(engine::Resources::Root() / "scenes");
        const auto found = files.Find(setup.options.scene);
        if (!found) {
            std::string known;
            for (const auto& name : files.KnownNames()) known += (known.empty() ? "" : ", ") + name;
            throw engine::StartupError("there is no scene \"" + setup.options.scene + "\"; the scenes are " + known);
        }
        scene = *found;
    }
    if (!parts->runtime->LoadScene(scene)) throw engine::StartupError("there is no scene \"" + scene + "\"");
}

// Input comes before the runtime's frame, so the frame sees the newest events, and the swap comes
// after it.
void GameApp::RunFrame() {
    if (parts->window) PumpWindowEvents();
    parts->runtime->RunFrame();
    if (parts->window) parts->window->Swap();
    if (setup.simulatedClock) return;
    // Sleep rather than spin when the frame was quick.
    const auto now = std::chrono::steady_clock::now();
    const auto next = parts->lastFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(kFrameCapSeconds));
    // With the last frame due at 100 ms, the next is due at about 116.7 ms; a frame done at 105 ms
    // sleeps until then.
    if (now < next) std::this_thread::sleep_until(next);
    // Keeping the due time stops small oversleeps from adding up. A frame that ends late, say at
    // 130 ms, restarts the count from 130, so no burst of quick frames follows to catch up.
    parts->lastFrame = std::max(now, next);
}

bool GameApp::ShouldQuit() const {
    return engine::ShutdownRequested() || parts->runtime->IsQuitRequested();
}

void GameApp::Run() {
    while (!ShouldQuit()) RunFrame();
}

// The reference ends with the GameApp, whose destructor frees the runtime.
engine::SceneRuntime& GameApp::Runtime() {
    return *parts->runtime;
}

engine::Renderer* GameApp::GetRenderer() {
    return parts->renderer.get();
}

int RunGame(std::span<const char* const> args) {
    const CommandLine command = ParseCommandLine(args, std::cout, std::cerr);
    // Leaves before anything is built, so --help or a bad option opens no window and does not use
    // the data directory.
    if (command.exitCode) return *command.exitCode;
    engine::InstallShutdownSignals();
    // Lives outside the try block because it is read after the game has been destroyed. An
    // exception from a running frame ends up here too, not only one from the start.
    std::optional<std::string> failure;
    try {
        GameApp::Setup setup;
        setup.options = command.options;
        GameApp game(std::move(setup));
        game.Start();
        game.Run();
        // The start-up may have stopped the game because its data could not be built.
        failure = Global::StartupFailure();
    } catch (const std::exception& error) {
        // A `engine::StartupError` or anything else that stopped the start.
        failure = error.what();
    }
    if (!failure) return 0;
    // The game's window has gone by now.
    engine::TellStartupError("roduza", "Roduza City Watch", *failure);
    return 1;
}
