#include "playtest/WantedPhoto.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/UiInput.h"
#include "gameplay/player/Wanted.h"
#include "missions/GameManager.h"
#include "screens/bases/Screens.h"
#include "ui/manager/WidgetManager.h"

namespace {

constexpr const char* kViewArea = "playing_rotateview";

}  // namespace

Wanted* WantedPhotoHand::Shown() {
    // Cheap checks first: only a mission with a photo, held still, on the HUD, looks through the scene.
    GameManager* manager = GameManager::TryInstance();
    WidgetManager* ui = WidgetManager::TryInstance();
    if (!manager || !manager->wanted || engine::Time::TimeScale() != 0 || !ui || ui->IsLocked() ||
        Screens::CurrentKey() != "PlayingState")
        return nullptr;
    for (engine::GameObject* root : engine::SceneRuntime::Get().Roots()) {
        if (auto* wanted = root->GetComponentInChildren<Wanted>(true); wanted && wanted->show) return wanted;
    }
    return nullptr;
}

bool WantedPhotoHand::Frame() {
    if (pressed) {
        engine::Input::Post(engine::MouseButtonEvent{engine::MouseButton::Left, false, at});
        pressed = false;
        return true;
    }
    if (!Shown()) {
        tapAt = -1;
        return false;
    }
    const float now = engine::Time::RealTime();
    if (tapAt < 0) tapAt = now + kLookSeconds;
    if (now < tapAt) return true;
    // While the photo is out the view's area lies over the whole HUD: the middle of the screen is on it.
    const engine::Vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
    at = glm::floor(screen * 0.5f);
    if (const engine::GameObject* hit = engine::UiInput::HitTest(at); !hit || hit->GetName() != kViewArea) {
        // Something lies over it after all; look again in a moment.
        tapAt = now + kLookSeconds;
        return true;
    }
    engine::Input::Post(engine::MouseMoveEvent{at});
    engine::Input::Post(engine::MouseButtonEvent{engine::MouseButton::Left, true, at});
    pressed = true;
    tapAt = now + 1;  // Tapped again should this one not take.
    return true;
}
