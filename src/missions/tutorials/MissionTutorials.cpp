/*
 * Walks the player through zooming, aiming and firing in the first two missions, one overlay step
 * at a time. A step shows the overlay, lays a copy of a HUD control on it and turns input on that
 * copy into calls on the player controller. Following() names the next step: zoom, aim, fire, with
 * a hold-breath step before the shot in the second mission. The steps share the overlay, its
 * target marker and the global time scale, which the aim step sets to 0 and the tap on the copied
 * fire button sets back to 1.
 */
#include "missions/tutorials/MissionTutorials.h"

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/Skills.h"
#include "missions/GameManager.h"
#include "missions/SpawnManager.h"

namespace {

namespace T = MissionTutorial;

constexpr const char* kPullText = "Pull to Zoom In";
constexpr const char* kAimText = "Move to aim on target";
constexpr const char* kFireText = "Shoot to kill";
constexpr const char* kHoldText = "Hold Breath to aim more stable.";
/// The arrow points down and to the left at the control.
constexpr float kArrowDownLeft = -135;
/// The first mission's target, which the marker stands over while the player learns to aim.
constexpr const char* kFirstTarget = "MissionInfo_01_SpawnInfo_002";
// The same 3.2 and the same spawn row as in Mission1Aim; if they differ, the marker jumps when the
// fire step takes over.
constexpr float kFirstMarkerHeight = 3.2f;
/// A drag's units per inch of finger, as the HUD turns the view.
constexpr float kDragGain = 20;
constexpr float kDefaultDpi = 160;

/// A lesson whose HUD control is missing cannot be followed, and its dimmed overlay would swallow every tap:
/// it ends quietly, leaving the lesson to be offered again.
void GiveUp(RoduzaTutorialManager& overlay, const char* control) {
    Logger::E(std::string("tutorial: the HUD has no ") + control);
    // StopTutorial ends the current step with the stopping mark up, so NextTutorial() gives no
    // successor and the chain does not go on past the missing control.
    overlay.StopTutorial();
}

InputPlayerController* Player() {
    if (GameManager* mission = GameManager::TryInstance(); mission && mission->playerController) {
        return mission->playerController;
    }
    return InputPlayerController::Current();
}

engine::Transform* SpawnedTransform(const std::string& row) {
    SpawnManager* spawner = SpawnManager::TryInstance();
    AbsSpawnItem* item = spawner ? spawner->GetSpawnItem(row) : nullptr;
    return item ? item->GetTransform() : nullptr;
}

engine::Anchor* MarkerAnchor(RoduzaTutorialManager& overlay) {
    engine::Sprite* marker = overlay.target.TryGet();
    return marker ? marker->GetGameObject()->GetComponent<engine::Anchor>() : nullptr;
}

void EnableMarker(RoduzaTutorialManager& overlay) {
    if (engine::Sprite* marker = overlay.target.TryGet()) marker->SetEnabled(true);
}

/// What a drag on the HUD's drag area does; the HUD's own handler when it has one.
void HudDrag(engine::Vec2 delta) {
    const engine::TypeInfo* hud = engine::TypeRegistry::Get().Find(T::kHud);
    if (hud && hud->FindMethod("Drag")) {
        AbsRoduzaTutorial::CallScreen(T::kHud, "Drag", {engine::Value(delta)});
        return;
    }
    if (const auto& hideWanted = PlayerServices::Get().hideWanted) hideWanted();
    // Dividing by the density makes the turn follow the finger's travel in inches: 80 pixels at
    // 160 dpi and 160 pixels at 320 dpi are both half an inch, and both give 80 * 20 / 160 = 10.
    const float dpi = engine::Screen::Dpi() > 0 ? engine::Screen::Dpi() : kDefaultDpi;
    if (InputPlayerController* player = Player()) player->RotateView(delta * kDragGain / dpi);
}

}  // namespace

engine::GameObject* MissionTutorial::HudControl(const std::string& path) {
    return AbsRoduzaTutorial::FindControl(kHud, kHudPanel, path);
}

void MissionTutorial::SetHudControlActive(const std::string& path, bool active) {
    if (engine::GameObject* control = HudControl(path)) control->SetActiveRecursively(active);
}

void MissionTutorial::PlaceMarker(engine::Anchor* marker, InputPlayerController* player, engine::Vec3 world) {
    engine::Camera* camera = player ? player->realCamera.TryGet() : nullptr;
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (!marker || !camera || width <= 0 || height <= 0) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    marker->container = {};
    // The offset is a share of the screen, not pixels: a point at (960, 270) on a 1920 by 1080
    // screen gives (0.5, 0.25). The size test above keeps this from dividing by zero.
    marker->relativeOffset = engine::Vec2(screen.x / float(width), screen.y / float(height));
}

ITutorial* MissionLessonStep::NextTutorial() const {
    const auto* overlay = dynamic_cast<const RoduzaTutorialManager*>(tutorialManager);
    if (overlay && overlay->IsStopping()) return nullptr;
    return Following();
}

void MissionLessonStep::EndIfCurrent() {
    if (tutorialManager && tutorialManager->CurrentTutorial() == this) EndTutorial();
}

void MissionLessonStep::MarkLessonDone() const {
    // Writes the preference directly, since IsDone(bool) does nothing in these steps. The key
    // belongs to the group, so one write covers the whole chain.
    engine::PlayerPrefs::SetInt(Key(), 1);
}

template <class Group>
void ZoomStep<Group>::OnStart() {
    AbsRoduzaTutorial::OnStart();
    RoduzaTutorialManager& overlay = this->Manager();
    overlay.Show();
    overlay.ShowZoom();
    overlay.ShowText(kPullText);
    handle = false;
    slider = {};
    engine::GameObject* zoom = T::HudControl(T::kZoom);
    if (!zoom) return GiveUp(overlay, T::kZoom);
    engine::GameObject* copy = this->Copy(zoom);
    slider = engine::Ref<engine::Slider>(copy->GetComponent<engine::Slider>());
    T::SetHudControlActive(T::kSkills, false);
    if (engine::GameObject* thumb = T::HudControl(T::kZoomThumb)) {
        if (auto* anchor = thumb->GetComponent<engine::Anchor>()) anchor->relativeOffset.y = 0.6f;
    }
    T::SetHudControlActive(T::kZoom, false);
}

template <class Group>
void ZoomStep<Group>::CheckPull() {
    engine::Slider* pulled = slider.TryGet();
    // A pull of exactly 0.1 does not count yet; 0.12 does. handle lets it count once, since the
    // slider can stay past the threshold during the delay and every frame would then queue another
    // end.
    if (!pulled || pulled->GetValue() <= T::kPullThreshold || handle) return;
    handle = true;
    if (InputPlayerController* player = Player()) {
        player->SetZoomSlider(T::kPulledZoom);
        player->ChangeState(PlayerState::Aim);
    }
    this->Later(EndDelay(), [this] { this->EndIfCurrent(); });
}

template <class Group>
void ZoomStep<Group>::OnEnd() {
    AbsRoduzaTutorial::OnEnd();
    this->Manager().Hide();
    T::SetHudControlActive(T::kZoom, true);
}

template <class Group>
void AimStep<Group>::OnStart() {
    AbsRoduzaTutorial::OnStart();
    RoduzaTutorialManager& overlay = this->Manager();
    overlay.Show();
    overlay.ShowDrag();
    overlay.ShowText(kAimText);
    engine::GameObject* area = T::HudControl(T::kRotateView);
    if (!area) return GiveUp(overlay, T::kRotateView);
    engine::GameObject* copy = this->Copy(area);
    engine::EventListener::Get(*copy).onDrag.Add({this, &AimStep::OnDrag});
    Handler::Instance().AddUpdateAction({this, &AimStep::OnAimFrame});
    EnableMarker(overlay);
    targetAnchor = engine::Ref<engine::Anchor>(MarkerAnchor(overlay));
    targetTrans = engine::Ref<engine::Transform>(SpawnedTransform(TargetRow()));
    player = Player();
}

template <class Group>
void AimStep<Group>::OnDrag(engine::GameObject* go, engine::Vec2 delta) {
    // Copy() gives the copy its source's name, which is why the HUD control's name is the one to
    // expect here.
    if (go && go->GetName() == T::kRotateView) HudDrag(delta);
}

template <class Group>
void AimStep<Group>::OnAimFrame() {
    const ShotInfoPtr aimed = player ? player->shotInfo : nullptr;
    if (aimed && dynamic_cast<AbsManController*>(aimed->target.TryGet())) {
        // The clock stops before the step ends, so the target cannot walk out of the aim while the
        // next step waits for a tap. The fire steps' OnClick starts it again.
        engine::Time::SetTimeScale(0);
        this->EndTutorial();
    }
    engine::Transform* over = targetTrans.TryGet();
    engine::Anchor* marker = targetAnchor.TryGet();
    if (over && marker) {
        T::PlaceMarker(marker, player, over->GetPosition() + engine::Vec3(0, MarkerHeight(), 0));
    }
}

template <class Group>
void AimStep<Group>::OnEnd() {
    // The listener has to go before the base's OnEnd, which destroys the copy and empties copyGo.
    if (engine::GameObject* copy = this->copyGo.TryGet()) {
        engine::EventListener::Get(*copy).onDrag.Remove({this, &AimStep::OnDrag});
    }
    AbsRoduzaTutorial::OnEnd();
    this->Manager().Hide();
    Handler::Instance().RemoveUpdateAction({this, &AimStep::OnAimFrame});
}

template <class Group>
void AimStep<Group>::Abandon() {
    AbsRoduzaTutorial::Abandon();
    // Abandon runs while the overlay is being destroyed, when the handler may be gone already;
    // then there is nothing to unhook.
    if (Handler* handler = Handler::TryInstance()) handler->RemoveUpdateAction({this, &AimStep::OnAimFrame});
}

// The template members are defined in this source file, not in the header, so a lesson for another
// group needs its own instantiation here or it will not link.
template class ZoomStep<Mission1>;
template class ZoomStep<Mission2>;
template class AimStep<Mission1>;
template class AimStep<Mission2>;

// The base registers OnFrame, a virtual method, so this override runs each frame without a hook of
// its own. The base call keeps the back key held and the copy on its control.
void Mission1Zoom::OnFrame() {
    AbsRoduzaTutorial::OnFrame();
    CheckPull();
}

ITutorial* Mission1Zoom::Following() const {
    return &Manager().GetOrNew<Mission1Aim>();
}

ITutorial* Mission1Aim::Following() const {
    return &Manager().GetOrNew<Mission1Fire>();
}

void Mission1Fire::OnStart() {
    AbsRoduzaTutorial::OnStart();
    RoduzaTutorialManager& overlay = Manager();
    overlay.Show();
    overlay.ShowText(kFireText);
    engine::GameObject* fire = T::HudControl(T::kFire);
    if (!fire) return GiveUp(overlay, T::kFire);
    Copy(fire);
    overlay.ShowGuide(fire, kArrowDownLeft);
    // Time stands still while this step waits, so one placement stays over the target.
    EnableMarker(overlay);
    if (engine::Transform* over = SpawnedTransform(kFirstTarget)) {
        T::PlaceMarker(MarkerAnchor(overlay), Player(), over->GetPosition() + engine::Vec3(0, kFirstMarkerHeight, 0));
    }
}

void Mission1Fire::OnClick(engine::GameObject* go, engine::Value) {
    // Copy() wires each WidgetClick it finds in the copy to this method, so a tap on an inner
    // control can arrive here too and is passed over by name.
    if (!go || go->GetName() != T::kFire) return;
    // The aim step left the scale at 0; it goes back to 1 before the state changes, so the shot
    // plays in a running game.
    engine::Time::SetTimeScale(1);
    if (InputPlayerController* player = Player()) player->ChangeState(PlayerState::Fire);
    EndTutorial();
}

void Mission1Fire::OnEnd() {
    AbsRoduzaTutorial::OnEnd();
    Manager().Hide();
    if (engine::Sprite* marker = Manager().target.TryGet()) marker->SetEnabled(false);
    MarkLessonDone();
}

void Mission2Zoom::OnStart() {
    ZoomStep::OnStart();
    // ZoomStep does not test the pull by itself; this hook does it for the second mission, and
    // both OnEnd and Abandon take it off.
    Handler::Instance().AddUpdateAction({this, &Mission2Zoom::OnZoomFrame});
}

void Mission2Zoom::OnEnd() {
    ZoomStep::OnEnd();
    Handler::Instance().RemoveUpdateAction({this, &Mission2Zoom::OnZoomFrame});
}

void Mission2Zoom::Abandon() {
    ZoomStep::Abandon();
    if (Handler* handler = Handler::TryInstance()) handler->RemoveUpdateAction({this, &Mission2Zoom::OnZoomFrame});
}

ITutorial* Mission2Zoom::Following() const {
    return &Manager().GetOrNew<Mission2Aim>();
}

ITutorial* Mission2Aim::Following() const {
    return &Manager().GetOrNew<Mission2Hold>();
}

void Mission2Hold::OnStart() {
    AbsRoduzaTutorial::OnStart();
    RoduzaTutorialManager& overlay = Manager();
    overlay.Show();
    overlay.ShowText(kHoldText);
    engine::GameObject* hold = T::HudControl(T::kHoldBreath);
    if (!hold) return GiveUp(overlay, T::kHoldBreath);
    Copy(hold);
    overlay.ShowGuide(hold, kArrowDownLeft);
    T::SetHudControlActive(T::kSkills, false);
}

void Mission2Hold::OnClick(engine::GameObject* go, engine::Value) {
    // The frame and the button inside it both take the tap.
    const std::string name = go ? go->GetName() : "";
    if (name != T::kHoldBreath && name != std::string(T::kHoldBreath) + "p") return;
    // Set before UseSkill so that the skill starts with the flag on. OnEnd clears it, so it does
    // not outlast the step.
    HoldBreathSkill::sInfinite = true;
    if (InputPlayerController* player = Player()) player->UseSkill<HoldBreathSkill>();
    // The aim step's freeze still holds here, so this delay relies on Later counting real seconds.
    // Two taps queue two ends, and EndIfCurrent lets one through only while this step is current.
    Later(0.2f, [this] { EndIfCurrent(); });
}

void Mission2Hold::OnEnd() {
    AbsRoduzaTutorial::OnEnd();
    Manager().Hide();
    HoldBreathSkill::sInfinite = false;
}

ITutorial* Mission2Hold::Following() const {
    return &Manager().GetOrNew<Mission2Fire>();
}

void Mission2Fire::OnStart() {
    AbsRoduzaTutorial::OnStart();
    RoduzaTutorialManager& overlay = Manager();
    overlay.Show();
    // Has to follow Show(), which switches the backdrop on.
    if (engine::Sprite* backdrop = overlay.blackBg.TryGet()) backdrop->GetGameObject()->SetActiveRecursively(false);
    overlay.ShowText(kFireText);
    engine::GameObject* fire = T::HudControl(T::kFire);
    if (!fire) return GiveUp(overlay, T::kFire);
    Copy(fire);
    overlay.ShowGuide(fire, kArrowDownLeft);
}

void Mission2Fire::OnClick(engine::GameObject* go, engine::Value) {
    if (!go || go->GetName() != T::kFire) return;
    // The other way round from Mission1Fire: the step ends first, then the clock starts and the
    // player fires.
    EndTutorial();
    engine::Time::SetTimeScale(1);
    if (InputPlayerController* player = Player()) player->ChangeState(PlayerState::Fire);
}

void Mission2Fire::OnEnd() {
    AbsRoduzaTutorial::OnEnd();
    Manager().Hide();
    MarkLessonDone();
}
