/*
 * Drives a windowless GameApp from test code by posting mouse events to Input and stepping frames
 * by hand. Tests locate widgets through WidgetManager's states, turn them into screen points and
 * tap, hold or drag there; the aiming methods drag repeatedly and measure how far the target
 * moved. Nothing happens between calls, since the game advances only when a method runs frames.
 * ReachMain starts the game, so it comes before anything that needs a loaded screen. Error log
 * lines gather in a mutex-guarded list throughout the object's life.
 */
#include "crash/Player.h"

#include <chrono>
#include <thread>

#include "data/records/SpawnInfo.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/ShotInfo.h"
#include "missions/SpawnManager.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"

using namespace engine;

namespace {

// Depth-first search that includes the root itself; when names repeat, the first match in child
// order wins.
GameObject* FindByName(GameObject& root, const std::string& name) {
    if (root.GetName() == name) return &root;
    for (const auto& child : root.Children()) {
        if (GameObject* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

// Climbs the parent chain starting at the object itself, so an object counts as within itself and
// a null object gives false.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->GetParent()) {
        if (object == ancestor) return true;
    }
    return false;
}

}  // namespace

Player::Player(const std::filesystem::path& dataDir) {
    SetDebugLogEnabled(false);
    // Installed before GameApp is built so that errors raised during construction are kept too.
    // The lambda captures this, which ties the sink to the lifetime of this object.
    SetLogSink([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Error) return;
        const std::lock_guard lock(mutex);
        // Keeps only the message: "Bad mesh,\n File: x" is stored as "Bad mesh". Without the
        // marker, find gives npos and the whole line stays.
        errors.emplace_back(line.substr(0, line.find(",\n File:")));
    });
    GameApp::Setup setup;
    setup.options.dataDir = dataDir;
    setup.window = false;
    setup.simulatedClock = true;
    setup.assets = ASSET_DIR;
    game = std::make_unique<GameApp>(setup);
}

Player::~Player() {
    // The game goes first, while the sink still works, so shutdown errors can be recorded; the
    // sink must then be cleared before the members it uses are destroyed.
    game.reset();
    SetLogSink({});
}

bool Player::ReachMain() {
    game->Start();
    return RunUntilLoaded([&] {
        const std::string key = CurrentKey();
        // A non-empty key means a manager exists, so the checks before it keep Instance() from
        // being reached too early.
        return SceneRuntime::Get().GetActiveScene().GetName() == "Main" && !key.empty() && key != "LoadingState" &&
               !WidgetManager::Instance().IsLocked();
    });
}

// The condition is tested before the deadline, so one that already holds succeeds without running
// a frame. The limit is in engine time, not wall time.
bool Player::RunUntil(const std::function<bool()>& done, float seconds) {
    const float end = Time::RealTime() + seconds;
    while (!done()) {
        if (Time::RealTime() > end || game->ShouldQuit()) return false;
        game->RunFrame();
    }
    return true;
}

// Limits the wait by wall time, because loading takes real time however fast the frames step the
// clock. The short sleep leaves the processor to other threads between frames.
bool Player::RunUntilLoaded(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end || game->ShouldQuit()) return false;
        game->RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Player::RunSeconds(float seconds) {
    const float end = Time::RealTime() + seconds;
    while (Time::RealTime() < end) game->RunFrame();
}

std::string Player::CurrentKey() {
    WidgetManager* manager = WidgetManager::TryInstance();
    return manager && manager->CurrentState() ? manager->CurrentState()->Key() : std::string();
}

GameObject* Player::Find(const std::string& screen, const std::string& holder, const std::string& path) {
    WidgetManager* manager = WidgetManager::TryInstance();
    // The contains check matters because at() throws on a missing key.
    if (!manager || !manager->States().contains(screen)) return nullptr;
    auto state = std::dynamic_pointer_cast<AbsWidgetState>(manager->States().at(screen));
    auto part = state ? state->GetCompHolder(holder) : nullptr;
    return part && part->go ? part->go->FindChild(path) : nullptr;
}

std::string Player::LabelText(const std::string& screen, const std::string& holder, const std::string& path) {
    GameObject* object = Find(screen, holder, path);
    Label* label = object ? object->GetComponent<Label>() : nullptr;
    return label ? label->text : std::string();
}

bool Player::Shown(const std::string& screen, const std::string& holder, const std::string& path) {
    GameObject* object = Find(screen, holder, path);
    return object && object->IsActiveInHierarchy();
}

// Needs an object with a Widget component. Gives the centre of its rectangle, converted by the
// nearest UiRoot up the parent chain, or by the screens' root if there is none.
Vec2 Player::ScreenPointOf(GameObject& widget) {
    const Rect rect = widget.GetComponent<Widget>()->RootRect();
    // The widget's own interface root: the screens' or one laid over them, such as the host's.
    const UiRoot* root = WidgetManager::Instance().uiCamera.Get();
    for (GameObject* o = &widget; o; o = o->GetParent()) {
        if (const UiRoot* own = o->GetComponent<UiRoot>()) {
            root = own;
            break;
        }
    }
    return root->RootToScreen({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
}

bool Player::Tap(const std::string& screen, const std::string& holder, const std::string& path) {
    GameObject* button = Find(screen, holder, path);
    return button && Tap(*button);
}

// Move, press and release each get their own frame, so the game sees them as separate steps. True
// means the events were posted, not that the button reacted.
bool Player::Tap(GameObject& button) {
    if (!button.GetComponent<Widget>()) return false;
    const Vec2 at = ScreenPointOf(button);
    Input::Post(MouseMoveEvent{at});
    game->RunFrame();
    Input::Post(MouseButtonEvent{MouseButton::Left, true, at});
    game->RunFrame();
    Input::Post(MouseButtonEvent{MouseButton::Left, false, at});
    game->RunFrame();
    return true;
}

void Player::Drag(Vec2 from, Vec2 to, int steps) {
    Input::Post(MouseMoveEvent{from});
    game->RunFrame();
    Input::Post(MouseButtonEvent{MouseButton::Left, true, from});
    game->RunFrame();
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps from x 0 to 100 the pointer visits 25, 50, 75 and 100, so the last move
        // lands exactly on the end point.
        Input::Post(MouseMoveEvent{glm::mix(from, to, float(i) / float(steps))});
        game->RunFrame();
    }
    Input::Post(MouseButtonEvent{MouseButton::Left, false, to});
    game->RunFrame();
}

void Player::Hold(GameObject& control, float seconds) {
    const Vec2 at = ScreenPointOf(control);
    Input::Post(MouseMoveEvent{at});
    game->RunFrame();
    Input::Post(MouseButtonEvent{MouseButton::Left, true, at});
    // The press is first seen by the frames run here; with zero seconds, press and release would
    // fall in the same frame.
    RunSeconds(seconds);
    Input::Post(MouseButtonEvent{MouseButton::Left, false, at});
    game->RunFrame();
}

Vec2 Player::WindowSize() {
    const UiRoot& root = *WidgetManager::Instance().uiCamera;
    const Rect screen = root.ScreenRect();
    // Subtracting two converted corners cancels any offset of the root, leaving only the size.
    return root.RootToScreen({screen.x + screen.width, screen.y + screen.height}) -
           root.RootToScreen({screen.x, screen.y});
}

GameObject* Player::Target() {
    SpawnManager* spawner = SpawnManager::TryInstance();
    if (!spawner) return nullptr;
    for (const auto& item : spawner->spawnItems) {
        AbsSpawnItem* live = item.TryGet();
        if (live && live->spawnInfo && live->spawnInfo->tag == "Target" && live->GetGameObject()->IsActiveInHierarchy())
            return live->GetGameObject();
    }
    return nullptr;
}

// Call only while Target() is non-null. Aims at the chest bone, or 1.3 units above the object's
// origin if that bone is absent.
Vec2 Player::TargetOnScreen() {
    GameObject* person = Target();
    GameObject* chest = FindByName(*person, "Bip001 Spine1");
    const Vec3 at =
        chest ? chest->GetTransform()->GetPosition() : person->GetTransform()->GetPosition() + Vec3(0, 1.3f, 0);
    Camera* camera = InputPlayerController::Current()->realCamera.Get();
    // Dividing by the camera's target size gives a fraction of the view, which is then scaled to
    // window pixels: 480 of 960 becomes 960 in a window 1920 wide.
    return Vec2(camera->WorldToScreenPoint(at)) / camera->TargetSize() * WindowSize();
}

bool Player::AimedAtTarget() {
    InputPlayerController* player = InputPlayerController::Current();
    AbsItem* aimed = player && player->shotInfo ? player->shotInfo->target.TryGet() : nullptr;
    // The aimed item may sit on a child of the target, so the whole parent chain is checked.
    return aimed && Target() && IsWithin(aimed->GetGameObject(), Target());
}

bool Player::AimAtTarget(int attempts) {
    const Vec2 centre = WindowSize() * 0.5f;
    // A place on the drag area clear of every control.
    const Vec2 start = centre + Vec2(-WindowSize().x * 0.15f, -WindowSize().y * 0.2f);
    Vec2 gain(-1, -1);  // Screen pixels the target moves per pixel of drag, per axis, learnt from each drag.
    for (int i = 0; i < attempts; ++i) {
        RunSeconds(0.2f);
        if (!Target()) return false;
        if (AimedAtTarget()) return true;
        const Vec2 before = TargetOnScreen();
        // With the target 120 pixels right of centre and gain -1, the drag is 120. If that moves
        // it only -60, gain becomes -0.5 and the remaining 60 again needs 120.
        Vec2 drag = glm::clamp(-(before - centre) / gain, Vec2(-300), Vec2(300));
        if (glm::length(drag) < 8) drag *= 8 / std::max(glm::length(drag), 0.01f);  // Past the drag threshold.
        Drag(start, start + drag, 1);
        if (!Target()) return false;
        const Vec2 moved = TargetOnScreen() - before;
        for (int axis = 0; axis < 2; ++axis) {
            // Tiny drags or movements would give a wild ratio, so the old gain stays. This also
            // keeps gain from ever being zero, which the division above relies on.
            if (std::abs(drag[axis]) > 4 && std::abs(moved[axis]) > 1) gain[axis] = moved[axis] / drag[axis];
        }
    }
    // The loop checks before each drag, so the result of the last one is still untested here.
    return AimedAtTarget();
}

std::vector<std::string> Player::Errors() {
    // The copy is made while the lock is held, so the caller can read it freely as new errors
    // arrive.
    const std::lock_guard lock(mutex);
    return errors;
}
