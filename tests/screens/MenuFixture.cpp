/*
 * Runs the whole game inside a test, stepping it frame by frame on a simulated clock and acting on
 * its widgets through posted mouse input. StartGame comes first, because the frame loops, Tap and
 * Picture all work through `game`. Tests then wait with RunUntil or RunSeconds and look objects up
 * by screen, holder and path. Logged lines gather under a mutex and are handed out as copies.
 */
#include "screens/MenuFixture.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

#include "data/GameData.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"
#include "platform/messages/RoduzaOrrinHandler.h"
#include "screens/main/MainState.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "screens/result/WinState.h"
#include "support/Pictures.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"

using namespace engine;

MenuTest::MenuTest() {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SetLogSink([this](LogLevel level, std::string_view line) {
        // Debug lines are dropped, errors go to their own list and every other level to the
        // warnings. A line is cut before its file suffix, or kept whole if it has none.
        if (level == LogLevel::Debug) return;
        const std::lock_guard lock(mutex);
        (level == LogLevel::Error ? errors : warnings).emplace_back(line.substr(0, line.find(",\n File:")));
    });
}

MenuTest::~MenuTest() {
    // The game goes before the data it uses. The sink goes after both, so lines logged on the way
    // down are still kept, but before the members it writes to are destroyed.
    game.reset();
    GameData::Clear();
    SetLogSink({});
    // What the screens keep for the whole run, as a process of its own would start with it.
    WeaponDetailHolder::sWeaponInfo = nullptr;
    WeaponDetailHolder::sDSceneManId.clear();
    WinState::sShowCount = 0;
    MainState::firstAd = true;
    RoduzaOrrinHandler::sIsShowDaily = false;
    WidgetClick::sIsEnable = true;
    WidgetClick::sLastTime = 0;
    WidgetClick::sLastClick.clear();
}

void MenuTest::StartGame(Vec2 size, const std::function<void()>& before) {
    GameApp::Setup setup;
    // After CloseGame the later directory takes over from the fixture's first one.
    setup.options.dataDir = laterDir ? laterDir->Path() : dir.Path();
    setup.options.width = int(size.x);
    setup.options.height = int(size.y);
    setup.simulatedClock = true;
    setup.options.clockStart = clockStart;
    setup.assets = ASSET_DIR;
    // The preferences below are written between building the game and starting it, so the first
    // scene already finds them.
    game = std::make_unique<GameApp>(setup);
    if (!menuLessons) {
        for (const char* lesson :
             {"MainPlay", "GuideBuyWeapon", "WeaponBuyClick", "WeaponBuyBack", "WeaponUpgradeClick", "WeaponPartClick",
              "WeaponPartUpgradeClick", "WeaponPartUpgradeBack", "WeaponRecommendedDialog", "MissionStart1",
              "MissionStart2", "MissionStart3"})
            PlayerPrefs::SetInt(std::string("T_") + lesson, 1);
    }
    // Today's daily bonus has been taken, so its dialog does not cover the main screen.
    const auto now =
        clockStart ? *clockStart : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Cuts the same start time the game gets down to its day: noon on 2018-06-14 is stored as
    // "2018-06-14 00:00:00".
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(now)};
    PlayerPrefs::SetString("Daily_time", fmt::format("{:04}-{:02}-{:02} 00:00:00", int(today.year()),
                                                     unsigned(today.month()), unsigned(today.day())));
    // Runs after the defaults above, so a test can overwrite any of them.
    if (before) before();
    game->Start();
}

void MenuTest::CloseGame() {
    game.reset();
    // The game data belongs to the player who has gone; the next game builds its own from its directory.
    GameData::Clear();
    laterDir = std::make_unique<TempDir>();
}

// The condition is tested before the clock, so one that already holds runs no frame, and the frame
// that passes the deadline still counts.
bool MenuTest::RunUntil(const std::function<bool()>& done, float seconds) {
    const float end = Time::RealTime() + seconds;
    while (!done()) {
        if (Time::RealTime() > end) return false;
        game->RunFrame();
    }
    return true;
}

// Time moves on by whole frames, so the run may end slightly past the asked time.
void MenuTest::RunSeconds(float seconds) {
    const float end = Time::RealTime() + seconds;
    while (Time::RealTime() < end) game->RunFrame();
}

// Empty while there is no manager or no current state, so callers can compare it from the first
// frame on.
std::string MenuTest::CurrentKey() {
    WidgetManager* manager = WidgetManager::TryInstance();
    return manager && manager->CurrentState() ? manager->CurrentState()->Key() : std::string();
}

// Null until the manager holds a state under that key.
std::shared_ptr<AbsWidgetState> MenuTest::Screen(const std::string& key) {
    WidgetManager* manager = WidgetManager::TryInstance();
    if (!manager || !manager->States().contains(key)) return nullptr;
    return std::dynamic_pointer_cast<AbsWidgetState>(manager->States().at(key));
}

// Each step may come up empty, and the result is then null.
GameObject* MenuTest::Find(const std::string& screen, const std::string& holder, const std::string& path) {
    auto state = Screen(screen);
    auto part = state ? state->GetCompHolder(holder) : nullptr;
    return part && part->go ? part->go->FindChild(path) : nullptr;
}

std::string MenuTest::LabelText(const std::string& screen, const std::string& holder, const std::string& path) {
    GameObject* object = Find(screen, holder, path);
    Label* label = object ? object->GetComponent<Label>() : nullptr;
    return label ? label->text : "<no label at " + path + ">";
}

void MenuTest::Tap(GameObject& button) {
    Widget* widget = button.GetComponent<Widget>();
    ASSERT_NE(widget, nullptr) << button.GetName();
    UiRoot& root = *WidgetManager::Instance().uiCamera;
    const Rect rect = widget->RootRect();
    // Aims at the middle of the widget: x 100 with width 40 gives 120, before the change to screen
    // pixels.
    const Vec2 at = root.RootToScreen({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    // Move, press and release each get a frame of their own, so the game sees the pointer arrive
    // before the button goes down and sees it held before it comes up.
    Input::Post(MouseMoveEvent{at});
    game->RunFrame();
    Input::Post(MouseButtonEvent{MouseButton::Left, true, at});
    game->RunFrame();
    Input::Post(MouseButtonEvent{MouseButton::Left, false, at});
    game->RunFrame();
}

std::string MenuTest::Picture(const std::string& name) {
    Renderer* renderer = game->GetRenderer();
    // Without a renderer nothing is written and the path is empty.
    if (!renderer) return {};
    const Image image = renderer->ReadScreen();
    std::filesystem::create_directories(KeptPicturesFolder());
    // The size is part of the name, as in "festival-easter-1280x720.png", so pictures of one
    // screen at two shapes do not overwrite each other.
    const auto file =
        KeptPicturesFolder() / (name + "-" + std::to_string(image.width) + "x" + std::to_string(image.height) + ".png");
    image.SavePng(file);
    return file.string();
}

std::vector<std::string> MenuTest::Errors() {
    // The sink takes the same lock, so the copy is never made halfway through an append.
    const std::lock_guard lock(mutex);
    return errors;
}

std::vector<std::string> MenuTest::Warnings() {
    const std::lock_guard lock(mutex);
    return warnings;
}
