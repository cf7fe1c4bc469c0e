/*
 * Turns the player's input into a view, a zoom and gun states. Drags change `viewLocalEuler`, to
 * which `OnFrame` adds recoil and sway before turning the rig. The slider's value lands in `zoom`,
 * which `ZoomCheck` turns into a request for Idle or Aim and `ZoomUpdate` into a camera blend.
 * Each state then runs as a routine of the gun, stepped from `StateEnter`. `OnCreate` has to come
 * first, then `Init`; view and zoom stand still until `UpdateAimPosition` has found a shooting
 * position.
 */
#include "gameplay/player/InputPlayerController.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "core/Logger.h"
#include "core/device/SysInfoManager.h"
#include "core/res/ResManager.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/input/PinchRecognizer.h"
#include "engine/physics/Collider.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/UiInput.h"
#include "framework/PellamVantor.h"
#include "framework/fsm/CrFSMUtils.h"
#include "framework/providers/EventProvider.h"
#include "framework/scenes/SceneParams.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/AimPosition.h"
#include "gameplay/player/Curves.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/PlayerZoom.h"
#include "gameplay/player/RoduzaRifle.h"
#include "gameplay/player/Skills.h"
#include "missions/props/Placement.h"

namespace {

// Set by `OnCreate` and cleared by `OnDestroyed`, so callers of `Current` must expect null.
engine::Ref<InputPlayerController> sCurrent;

constexpr float kShakeSeconds = 0.2f;
// A pinch moves the zoom during its first 0.2 seconds; later updates of the same gesture are
// ignored.
constexpr float kPinchSeconds = 0.2f;
constexpr float kPinchGain = 3;
constexpr float kZoomSoundStep = 0.01f;
// The border between zoomed out and aiming. `ZoomCheck` and `ZoomUpdate` share it, so the state
// and the camera pose change at the same zoom.
constexpr float kAimedZoom = 0.01f;
constexpr const char* kDragArea = "playing_rotateview";
/// How fast the hands follow the view: at once while aiming, with a little lag otherwise.
constexpr float kFollowAiming = 1000;
constexpr float kFollowIdle = 15;

/// The scope's field of view at full zoom for a zoom stat: 2 degrees at 100, 10 at 40 or less.
float NearFov(int zoomStat) {
    // A stat of 55 gives (100 - 55) / 60 = 0.75, and so 2 + 8 * 0.75 = 8 degrees. Stats above 100
    // stay at 2.
    return std::clamp(engine::Lerp(2.0f, 10.0f, engine::Clamp01((100 - static_cast<float>(zoomStat)) / 60)), 2.0f,
                      10.0f);
}

/// The packaged gun of a weapon, or the default of its class.
engine::GameObject* InstantiateGun(const WeaponInfo& weapon) {
    // The first pass tries the weapon's own model; the empty second entry stands for the default
    // chosen by words in the model id.
    for (const std::string& path : {"weapon_all/" + weapon.model_id, std::string()}) {
        std::string load = path;
        if (load.empty()) {
            // The tests are not exclusive: when an id contains more than one of the words, the
            // last match decides. With no match `load` stays empty and the result is null.
            if (weapon.model_id.find("roduza") != std::string::npos) load = "weapon_all/roduza_rifle_01_all";
            if (weapon.model_id.find("assault") != std::string::npos) load = "weapon_all/assault_body_01";
            if (weapon.model_id.find("pistol") != std::string::npos) load = "weapon_all/pistol_body_01";
        }
        // Loading is tried before instantiating, so a model that cannot be loaded leads on to the
        // next pass.
        if (!load.empty() && ResManager::Load<engine::GameObject>(load)) return ResManager::Instantiate(load);
    }
    return nullptr;
}

}  // namespace

InputPlayerController* InputPlayerController::Current() {
    return sCurrent.TryGet();
}

void InputPlayerController::OnCreate() {
    // The machine is built now but runs only from `Init`, once the mission's people stand.
    AbsController::OnCreate();  // NOLINT(bugprone-parent-virtual-call): skips the base's main loop on purpose
    // Until this exists, `CurrentState` and `LastEnum` answer None and `ChangeState` ignores
    // requests.
    fsmMachine = std::make_unique<ControllerFSMMachine>(this);
    if (engine::GameObject* light = lightGo.TryGet()) {
        if (SysInfoManager::IsSysLevelHigh()) {
            if (auto* component = light->GetComponent<engine::Light>()) component->SetEnabled(false);
        } else {
            light->SetActiveRecursively(true);
        }
    }
    // These three only lend their pose and field of view to the world camera; the aiming hands camera draws
    // only while a gun aims.
    for (const auto& pose : {zoomOutCamera, zoomInFarCamera, zoomInNearCamera, handAimCamera}) {
        if (engine::Camera* camera = pose.TryGet()) camera->SetEnabled(false);
    }
    sCurrent = engine::Ref<InputPlayerController>(this);
    if (!handsAnimation)
        handsAnimation =
            engine::Ref<engine::Animation>(GetGameObject()->GetComponentInChildren<engine::Animation>(true));
    if (engine::Animation* hands = handsAnimation.TryGet()) {
        for (const char* clip : {"handsFP01_assault01_aim_shoot", "handsFP01_pistol01_aim_shoot"}) {
            if (auto state = hands->FindState(clip)) state->SetLayer(100);
        }
    }
    // A helper under the rig that `QueryShotInfo` places on the camera's centre ray and turns by
    // the recoil offset, so that no camera has to move for the query.
    engine::GameObject* aim = engine::GameObject::Create("aimTrans").Get();
    aim->GetTransform()->SetParent(GetTransform(), false);
    aimTrans = engine::Ref<engine::Transform>(aim->GetTransform());
    // Kept in a member because `OnDestroyed` needs the same delegate to unregister it.
    explodeListener = engine::Delegate<void(const ExplodeItemEvent&)>::Owned(
        this, [this](const ExplodeItemEvent&) { OnExplodeItem(); });
    EventProvider::Instance().Register<ExplodeItemEvent>(explodeListener);
}

void InputPlayerController::OnDestroyed() {
    // `TryInstance` allows for the bus being gone already when the scene is torn down.
    if (EventProvider* bus = EventProvider::TryInstance()) bus->Unregister<ExplodeItemEvent>(explodeListener);
    // If another controller has registered since, its entry stays.
    if (sCurrent.TryGet() == this) sCurrent = nullptr;
}

// The weapon comes first: `LoadWeapon` mounts the gun and asks for Idle, so both are done before
// the rig is activated and the main loop starts.
void InputPlayerController::Init() {
    LoadWeapon();
    GetGameObject()->SetActiveRecursively(true);
    StartRoutine(MainLoopC(), "MainLoopC");
}

// The stats are calculated on the equipped weapon's shared object itself, not on a copy. With
// nothing equipped the result is null.
std::shared_ptr<WeaponInfo> InputPlayerController::GetWeaponInfo(int weaponType) {
    GameData& data = GameData::Instance();
    std::shared_ptr<WeaponInfo> weapon = data.GetEquipedWeaponInfo(weaponType);
    if (weapon) data.WeaponInfoCalc(*weapon);
    return weapon;
}

// Starts from the equipped weapon of the mission's type, or of the RODUZA type without a mission.
// A daily mission puts its stored weapon before that, and a mission from the fixed list replaces
// either with a weakened copy. Null means that nothing suitable was found.
std::shared_ptr<WeaponInfo> InputPlayerController::ChooseWeapon(const std::shared_ptr<MissionInfo>& missionInfo) {
    int weaponType = WeaponInfo::TYPE_RODUZA;
    std::shared_ptr<WeaponInfo> weapon;
    if (missionInfo) {
        weaponType = missionInfo->weapon_type;
        GameData& data = GameData::Instance();
        if (missionInfo->type == MissionInfo::TYPE_DAILY) {
            weapon = data.GetWeaponInfo(GameContext::Instance().GetKvPref<std::string>("DAILY_WEAPON"));
            // Without a weapon under the stored id, the equipped one of the mission's type stands
            // in, and its id is what gets recorded as the daily weapon.
            if (!weapon) weapon = GetWeaponInfo(weaponType);
            if (weapon) {
                data.WeaponInfoCalc(*weapon);
                GameContext::Instance().daily_weapon_id(weapon->ID);
            }
        }
        // An empty text is found at position 0 of any string, so without the first test a mission
        // with no ID would count as listed.
        if (!missionInfo->ID.empty() &&
            std::string_view(kFixedGunMissions).find(missionInfo->ID) != std::string_view::npos) {
            // A copy, so that the player's own weapon keeps its stats.
            if (auto equipped = GetWeaponInfo(weaponType)) {
                weapon = std::make_shared<WeaponInfo>(*equipped);
                weapon->damage = 20;
                weapon->reload = 35;
                weapon->zoom = 55;
                weapon->stability = 30;
                weapon->cart = 3;
                // Upgrades and paint of the owned weapon are taken off the copy, leaving the plain
                // values set above.
                std::fill(std::begin(weapon->upgraded), std::end(weapon->upgraded), 0);
                weapon->paintInfo = nullptr;
            }
        }
    }
    // Reached with null for an ordinary mission, for no mission, and when the lookups above found
    // nothing.
    if (!weapon) weapon = GetWeaponInfo(weaponType);
    return weapon;
}

// A failure is logged or passed over and leaves `gun` as it was, so the rest of the class tests
// `gun` before using it.
void InputPlayerController::LoadWeapon() {
    try {
        auto param = PellamVantor::Instance().SceneGetSceneParam<PlayingSceneParam>("Playing");
        std::shared_ptr<WeaponInfo> weapon = ChooseWeapon(param ? param->missionInfo : nullptr);
        if (!weapon) return;
        engine::GameObject* copy = InstantiateGun(*weapon);
        AbsGun* loaded = copy ? copy->GetComponent<AbsGun>() : nullptr;
        if (!loaded) {
            Logger::E("No gun to load for " + weapon->ID);
            return;
        }
        OnGunLoaded(loaded, weapon);
        // Comes last, so a weapon whose gun could not be loaded does not get this far.
        if (auto paint = GameData::Instance().GetPaintInfoByWeapon(weapon->ID)) paint->Cost();
    } catch (const std::exception& error) {
        Logger::E(error);
    }
}

void InputPlayerController::OnGunLoaded(AbsGun* loaded, const std::shared_ptr<WeaponInfo>& weaponInfo) {
    gun = engine::Ref<AbsGun>(loaded);
    loaded->weaponInfo(weaponInfo);
    engine::Transform* transform = loaded->GetTransform();
    // Without a mount in the scene the gun hangs on the rig itself. Zeroing the local position and
    // angles then puts it exactly on its parent.
    transform->SetParent(gunParentTrans.TryGet() ? gunParentTrans.Get() : GetTransform(), false);
    transform->SetLocalPosition(engine::Vec3(0));
    transform->SetLocalEulerAngles(engine::Vec3(0));
    loaded->Init("");
    // Follows `Init`, so that parts added to the gun there get the layer too.
    loaded->GetGameObject()->SetLayerRecursively(int(engine::Layer::Player1));
    // Sets the field of view that `ZoomUpdate` approaches as the zoom nears 1.
    if (zoomInNearCamera && weaponInfo) zoomInNearCamera->fieldOfView = NearFov(weaponInfo->GetZoomCurrent());
    ChangeState(PlayerState::Idle);
}

void InputPlayerController::ChangeState(PlayerState state, Args params) {
    // `ZoomCheck` repeats its request every physics step until the state has changed. These tests
    // let the first one through and drop the repeats, which would otherwise pile up in the queue.
    // A request for the state already running is dropped as well, even when another change is
    // waiting.
    if (!fsmMachine || state == CurrentState()) return;
    // A change to it that is already under way counts as waiting too.
    if (fsmMachine->changingState && fsmMachine->changingState->enumValue == state) return;
    for (const auto& waiting : fsmMachine->waitForChangeStates) {
        if (waiting->enumValue == state) return;
    }
    AbsFSMController<PlayerState>::ChangeState(state, std::move(params));
}

bool InputPlayerController::HasPendingState() const {
    return fsmMachine && (!fsmMachine->waitForChangeStates.empty() || !fsmMachine->waitForInterruptStates.empty());
}

// The gun's routine is stepped here and each value it yields is passed on, so the state machine
// waits just as the gun asks. Without a gun a state has no work and goes straight to the final
// yield.
engine::Routine InputPlayerController::StateEnter(State& state) {
    AbsGun* held = gun.TryGet();
    const PlayerServices& services = PlayerServices::Get();
    switch (state.enumValue) {
        case PlayerState::Idle:
            if (held) {
                engine::Routine idle = held->IdleC(this);
                while (idle.Step()) co_yield idle.Current();
            }
            break;
        case PlayerState::Aim:
            if (held) {
                if (services.hideWanted) services.hideWanted();
                engine::Routine aim = held->AimC(this);
                while (aim.Step()) co_yield aim.Current();
            }
            break;
        case PlayerState::Fire:
            if (held) {
                engine::Routine fire = held->UseC(this);
                while (fire.Step()) co_yield fire.Current();
            }
            break;
        case PlayerState::Reload: {
            engine::Routine reload = ReloadStateC();
            while (reload.Step()) co_yield reload.Current();
            break;
        }
        case PlayerState::None: break;
    }
    // Every case ends up here, whether or not there was a gun to run.
    co_yield CrFSMUtils::CR_SKIP;
}

// Reloads at normal time speed, then picks the next state from the one that came before the
// reload.
engine::Routine InputPlayerController::ReloadStateC() {
    // Remembered before the gun's routine runs, since the zoom can change while the reload is
    // under way.
    const float before = zoom;
    const PlayerServices& services = PlayerServices::Get();
    if (services.hideWanted) services.hideWanted();
    engine::Time::SetTimeScale(1);
    if (AbsGun* held = gun.TryGet()) {
        engine::Routine reload = held->ReloadC(this);
        while (reload.Step()) co_yield reload.Current();
    }
    // What the zoom check asked for meanwhile is dropped; the reload decides where to go.
    fsmMachine->waitForChangeStates.clear();
    fsmMachine->waitForInterruptStates.clear();
    const PlayerState last = LastEnum();
    // With this rifle no state is requested here. Putting the slider back is enough: a zoom of 0.6
    // before the reload makes `ZoomCheck` ask for Aim again, and one of 0 makes it ask for Idle.
    if ((last == PlayerState::Fire || last == PlayerState::Aim) && dynamic_cast<RoduzaRifle*>(gun.TryGet())) {
        SetZoomSlider(before);
    } else {
        // After Fire the next state is Idle, so a finished reload does not shoot by itself. Other
        // states are resumed as they were.
        ChangeState(last == PlayerState::Fire ? PlayerState::Idle : last);
    }
}

// Leaving, pausing and continuing need no work of their own, so these three routines yield once
// and end.
engine::Routine InputPlayerController::StateExit(State&) {
    co_yield nullptr;
}

engine::Routine InputPlayerController::StatePause(State&) {
    co_yield nullptr;
}

engine::Routine InputPlayerController::StateContinue(State&) {
    co_yield nullptr;
}

void InputPlayerController::SetZoomSlider(float value) {
    if (PlayerZoom* hud = PlayerZoom::TryInstance()) {
        hud->SetSlider(value);
    } else {
        Zoom(value);  // Without a HUD the slider's value would reach the zoom the same way.
    }
}

// Casts a ray through the middle of the world camera's picture, at (960, 540) for 1920 by 1080,
// bent by the gun's recoil offset. The result is null without a camera, without a hit within
// `kAimDistance`, or after an exception, so callers need one test for all of these.
ShotInfoPtr InputPlayerController::QueryShotInfo() {
    try {
        engine::Camera* camera = realCamera.TryGet();
        engine::Transform* aim = aimTrans.TryGet();
        if (!camera || !aim) return nullptr;
        engine::Vec2 offset{};
        if (AbsGun* held = gun.TryGet(); held && held->recoilOffsetCurve) offset = held->recoilOffsetCurve->GetXY();
        const engine::Vec2 size = camera->TargetSize();
        const engine::Ray ray = camera->ScreenPointToRay(size * 0.5f);
        aim->SetPosition(ray.origin);
        aim->SetRotation(engine::FromToRotation(engine::kForward, ray.direction));
        aim->Rotate(engine::Vec3(offset.x, offset.y, 0));
        engine::LayerMask mask = engine::AllLayersExcept({"Nav"});
        // While the skill is in use the ray also passes through these item and scene layers and
        // can reach what stands behind them.
        if (auto eagle = GetSkill<EagleEyeSkill>(); eagle && eagle->IsUsed()) {
            mask = engine::AllLayersExcept({"Nav", "Item2", "Item3", "Scene1", "Scene2"});
        }
        const auto hit = engine::Physics::Raycast(engine::Ray{ray.origin, aim->Forward()}, kAimDistance,
                                                  engine::QueryFilter{.layers = mask});
        if (!hit) return nullptr;
        auto result = std::make_shared<ShotInfo>();
        // A hit on something without an `AbsItem`, such as a wall, still gives a result. Its
        // target is then empty, while `raycastHit` holds the point.
        result->target = engine::Ref<AbsItem>(hit->GetGameObject()->GetComponent<AbsItem>());
        result->raycastHit = *hit;
        return result;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Answers the aim query and the muzzle request with values and gives damage an empty case. The
// base class gets the message afterwards in any case.
void InputPlayerController::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message.Case(MessageType::OnDamage, [](int) {})
        .Case(MessageType::GetShotInfo, [this] { return engine::Value(QueryShotInfo()); })
        .Case(MessageType::GetFirePosition, [this] { return engine::Value(fireTrans.TryGet()); });
    AbsFSMController<PlayerState>::OnMessage(source, message, messages);
}

bool InputPlayerController::ShouldFireByKey() const {
    const PlayerServices& services = PlayerServices::Get();
    // With no `uiBusy` callback installed the interface counts as free, and the key works.
    return !(services.uiBusy && services.uiBusy());
}

void InputPlayerController::OnFrame() {
    const Args none;
    const ShotInfoPtr found = Handle<ShotInfoPtr>(this, MessageType::GetShotInfo, &none);
    // A query that finds nothing leaves `shotInfo` alone, so the last result stays in force until
    // the ray hits again.
    if (found && found != shotInfo) {
        if (shotInfo) {
            // The old item is told before the new one. When both are the same item, it therefore
            // ends up aimed at.
            if (AbsItem* previous = shotInfo->target.TryGet()) previous->Handle(this, MessageType::OnUnaim, none);
        }
        if (AbsItem* aimed = found->target.TryGet()) aimed->Handle(this, MessageType::OnAim, none);
        shotInfo = found;
    }
    // The developer's fire key, only where the fire button itself could be pressed.
    if (ShouldFireByKey()) {
        if (engine::Input::GetKeyDown(engine::Key::F)) ChangeState(PlayerState::Fire);
        // The state is tested again because the gun may have left Fire while the key was down, for
        // a reload say; going back then would undo that change.
        if (engine::Input::GetKeyUp(engine::Key::F) && CurrentState() == PlayerState::Fire) LastState();
    }
    if (aimPosition) {
        ZoomUpdate();
        engine::Vec2 offset{};
        AbsGun* held = gun.TryGet();
        if (held) {
            // Slow motion has its own recoil curve, used whenever time runs below normal speed.
            RecoilCurve* recoil =
                engine::Time::TimeScale() < 1 ? held->recoilCurveSlow.TryGet() : held->recoilCurve.TryGet();
            if (recoil) offset = recoil->GetXY();
        }
        const PlayerState state = CurrentState();
        // A shot fired out of Aim still counts as aiming, so the sway goes on through the shot
        // instead of stopping with a jump.
        const bool aiming = state == PlayerState::Aim || (state == PlayerState::Fire && LastEnum() == PlayerState::Aim);
        if (aiming && held && held->aimCurve) offset += held->aimCurve->GetXY();
        engine::Transform* transform = GetTransform();
        // Recoil and sway are added to the angles shown, not to `viewLocalEuler`, so the view
        // returns to where the drags left it once the curves fall back to zero.
        transform->SetLocalEulerAngles(engine::Vec3(viewLocalEuler.x + offset.x, viewLocalEuler.y + offset.y, 0));
        transform->SetLocalPosition(transform->GetLocalPosition() + shakeOffset);
    }
    if (shake) {
        // Cleared before the routine starts, so several explosions between two frames give one
        // shake.
        shake = false;
        StartRoutine(ShakeC(kShakeSeconds));
    }
}

void InputPlayerController::OnPhysicsStep() {
    ZoomCheck();
}

// A zoom of 0.01 asks for Idle, 0.02 for Aim. Nothing is asked before the first state has begun,
// while the bullet camera flies, or during Fire, which a zoom change must not cut short. Reload is
// not excluded; `ReloadStateC` clears the requests made meanwhile.
void InputPlayerController::ZoomCheck() {
    if (CurrentState() == PlayerState::None || zoom > 1) return;
    const PlayerState wanted = zoom <= kAimedZoom ? PlayerState::Idle : PlayerState::Aim;
    if (wanted == CurrentState() || CurrentState() == PlayerState::Fire) return;
    ChangeState(wanted);
}

void InputPlayerController::ZoomUpdate() {
    // The bullet camera flies the world camera itself. Blending it towards the rig's poses meanwhile would pull
    // the view back off the bullet, and after the ride away from the hit it holds on.
    if (zoom > 1) return;
    engine::Camera* camera = realCamera.TryGet();
    // Position and rotation come from the far or the zoomed-out pose. The near camera adds nothing
    // but its field of view.
    engine::Camera* pose = zoom > kAimedZoom ? zoomInFarCamera.TryGet() : zoomOutCamera.TryGet();
    if (!camera || !pose) return;
    // With a speed of 5 and frames of 1/60 second, t is about 0.083: each frame covers a twelfth
    // of the way that is left. The clamp keeps a long frame from overshooting the pose.
    const float t = engine::Clamp01(engine::Time::SmoothDeltaTime() * lerpSpeed);
    float fov = pose->fieldOfView;
    if (zoom > kAimedZoom && zoomInNearCamera) {
        // Halfway zoomed between a far view of 20 degrees and a near one of 8, the goal is 14.
        fov = engine::Lerp(pose->fieldOfView, zoomInNearCamera->fieldOfView, engine::Clamp01(zoom));
    }
    engine::Transform* transform = camera->GetTransform();
    engine::Transform* target = pose->GetTransform();
    // The shake is added after the blend; later blends pull the camera back to the pose, so the
    // offsets fade out.
    transform->SetPosition(engine::Lerp(transform->GetPosition(), target->GetPosition(), t) + shakeOffset);
    transform->SetRotation(engine::Slerp(transform->GetRotation(), target->GetRotation(), t));
    camera->fieldOfView = engine::Lerp(camera->fieldOfView, fov, t);
}

// The clamp keeps input within 0 to 1, so this path cannot produce the value above 1 that marks
// the bullet camera.
void InputPlayerController::Zoom(float value) {
    zoom = engine::Clamp01(value);
    // `lastZoom` moves only when the sound plays, so slow changes add up: in steps of 0.004 from
    // 0, the third one, at 0.012, is heard.
    if (std::abs(lastZoom - zoom) > kZoomSoundStep) {
        lastZoom = zoom;
        PlayerServices::Get().PlaySound("zoom");
    }
}

void InputPlayerController::OnPinch(const std::shared_ptr<engine::PinchGesture>& gesture) {
    if (!gesture || gesture->fingers.size() < 2 || gesture->ElapsedTime() >= kPinchSeconds) return;
    // Every finger that touches something must touch the drag area: a pinch over a button does not zoom.
    for (const engine::Touch& finger : gesture->fingers) {
        const engine::GameObject* hit = engine::UiInput::HitTest(finger.position);
        if (hit && hit->GetName() != kDragArea) return;
    }
    // A delta of 0.1 at zoom 0.4 asks for 0.4 + 0.1 * 3 = 0.7.
    SetZoomSlider(zoom + gesture->delta * kPinchGain);
}

// Engine angles may come as 350 where the limits expect -10, and clamping without the shift would
// pin such a view to the upper limit. One full turn at most is added or taken off, so the input
// must not lie several turns out.
float InputPlayerController::Clamp(float value, float min, float max) {
    if (value >= 180) value -= 360;
    if (value <= -180) value += 360;
    return std::clamp(value, min, max);
}

void InputPlayerController::RotateView(engine::Vec2 delta) {
    // The sound belongs to the first drag with this rifle in hand; drags with another gun leave
    // the flag unset.
    if (!firstDrag && dynamic_cast<RoduzaRifle*>(gun.TryGet())) {
        firstDrag = true;
        PlayerServices::Get().PlaySound("roger");
    }
    engine::Camera* camera = currentCamera();
    // Ties the turning speed to the field of view, so a zoomed-in scope moves finely: 60 degrees
    // give 2.467 per unit of drag, 2 degrees about 0.05. Without a camera 60 is assumed.
    const float scale = (camera ? camera->fieldOfView : 60) / 24 - 0.033f;
    const engine::Vec2 d = delta * scale;
    // The axes cross over: a vertical drag changes the pitch, with its sign reversed, and a
    // horizontal one the yaw.
    viewLocalEuler.x -= d.y;
    viewLocalEuler.y += d.x;
    if (AimPosition* position = aimPosition.TryGet()) {
        // In each limit x is the lower bound and y the upper, and they must be in that order for
        // the clamp to be defined.
        viewLocalEuler.x = Clamp(viewLocalEuler.x, position->xRotationLimit.x, position->xRotationLimit.y);
        viewLocalEuler.y = Clamp(viewLocalEuler.y, position->yRotationLimit.x, position->yRotationLimit.y);
    }
}

// Moves the rig onto the manager's current position; when there is none, the old position and view
// are kept.
void InputPlayerController::UpdateAimPosition() {
    PlayerAimPosition* current = PlayerAimPositionManager::Instance().GetCurrentAimPosition();
    if (!current) return;
    aimPosition = engine::Ref<AimPosition>(current);
    engine::Transform* transform = GetTransform();
    transform->SetParent(current->GetTransform(), false);
    transform->SetLocalPosition(engine::Vec3(0));
    transform->SetLocalEulerAngles(current->defaultLocalEulers);
    // The stored view has to match the new pose, because `OnFrame` rebuilds the rig's angles from
    // it and would otherwise bring back the old direction.
    viewLocalEuler = {current->defaultLocalEulers.x, current->defaultLocalEulers.y};
}

// Works out the view angles that point the camera at a place, without turning the rig itself. One
// helper takes the camera's pose and a second, under it, the rig node's. Turning the first towards
// the place swings the second along, which keeps the offset between camera and rig. `OnFrame`
// applies the angles later.
void InputPlayerController::LookAt(engine::Vec3 position) {
    engine::Transform* parent = GetTransform()->GetParent();
    // Both helpers are made on first use and serve later calls again.
    if (!tmpLookAtTrans) {
        tmpLookAtTrans = engine::Ref<engine::Transform>(engine::GameObject::Create("tmpLookAtTrans")->GetTransform());
    }
    if (!tmpLookAtParentTrans) {
        tmpLookAtParentTrans =
            engine::Ref<engine::Transform>(engine::GameObject::Create("tmpLookAtParentTrans")->GetTransform());
    }
    engine::Camera* camera = currentCamera();
    if (!camera) return;
    // The rig node is the camera's parent for the world camera, its grandparent for the aiming hands camera.
    engine::Transform* rig = camera->GetTransform()->GetParent();
    if (camera == handAimCamera.TryGet() && rig) rig = rig->GetParent();
    if (!rig) return;
    engine::Transform* look = tmpLookAtTrans.Get();
    engine::Transform* rigCopy = tmpLookAtParentTrans.Get();
    look->SetParent(parent, false);
    look->SetPositionAndRotation(camera->GetTransform()->GetPosition(), camera->GetTransform()->GetRotation());
    rigCopy->SetParent(look, false);
    rigCopy->SetPositionAndRotation(rig->GetPosition(), rig->GetRotation());
    // A place right at the camera gives no direction to turn to, so the current one is kept.
    if (glm::length(position - look->GetPosition()) > 1e-4f) look->LookAt(position);
    // Moved under the rig's own parent with its world pose kept, so the local angles read next are
    // in the frame that `viewLocalEuler` uses.
    rigCopy->SetParent(parent, true);
    const engine::Vec3 euler = rigCopy->GetLocalEulerAngles();
    // Limits of 180 either way just bring the angles into the signed range. The position's own
    // limits take effect at the next `RotateView`.
    viewLocalEuler = {Clamp(euler.x, -180, 180), Clamp(euler.y, -180, 180)};
}

// The aiming hands camera takes over whenever the world camera is off or gone. It may be missing
// too, so callers must check for null.
engine::Camera* InputPlayerController::currentCamera() const {
    engine::Camera* world = realCamera.TryGet();
    return world && world->IsEnabled() ? world : handAimCamera.TryGet();
}

// Swaps the two hands cameras, so that one draws at a time. Without `trans` the aiming camera
// keeps its pose.
void InputPlayerController::AimCamera(bool aim, engine::Transform* trans) {
    if (handCamera) handCamera->SetEnabled(!aim);
    if (engine::Camera* camera = handAimCamera.TryGet()) {
        camera->SetEnabled(aim);
        if (trans) camera->GetTransform()->SetPositionAndRotation(trans->GetPosition(), trans->GetRotation());
    }
    if (FollowerItem1* follower = followerItem.TryGet()) {
        follower->eulerSpeed = aim ? kFollowAiming : kFollowIdle;
        // Switched off and on again, the following starts afresh from where the hands are.
        follower->SetEnabled(false);
        follower->SetEnabled(true);
    }
}

// Switches the renderers alone, so the hands' object and its `Animation` stay as they are.
// Renderers that no longer exist are skipped.
void InputPlayerController::ShowHands() {
    for (const auto& renderer : handRenderers) {
        if (auto* live = renderer.TryGet()) live->SetEnabled(true);
    }
}

void InputPlayerController::HideHands() {
    for (const auto& renderer : handRenderers) {
        if (auto* live = renderer.TryGet()) live->SetEnabled(false);
    }
}

void InputPlayerController::AnimCrossFade(const std::string& name, float fadeLength, float speed) {
    engine::Animation* hands = handsAnimation.TryGet();
    if (!hands) return;
    auto state = hands->FindState(name);
    if (!state) return;
    // The speed stays on the clip's state after the fade, which is why `AnimPlay` sets it back to
    // 1.
    state->SetSpeed(speed);
    hands->CrossFade(name, fadeLength);
}

float InputPlayerController::AnimLength(const std::string& name) {
    engine::Animation* hands = handsAnimation.TryGet();
    auto state = hands ? hands->FindState(name) : nullptr;
    return state ? state->GetLength() : 0;
}

void InputPlayerController::AnimStop(const std::string& name) {
    if (engine::Animation* hands = handsAnimation.TryGet(); hands && hands->FindState(name)) hands->Stop(name);
}

void InputPlayerController::AnimPlay(const std::string& name) {
    engine::Animation* hands = handsAnimation.TryGet();
    auto state = hands ? hands->FindState(name) : nullptr;
    if (!state) return;
    state->SetSpeed(1);
    // Rewound by hand, so a clip that is still running starts over from its beginning.
    state->SetTime(0);
    hands->Play(name);
}

// Measured from the rig to the item's origin, not to the point that was hit. The value for no
// target lies just beyond the ray's reach of 999.
float InputPlayerController::GetAimDistance() {
    AbsItem* target = shotInfo ? shotInfo->target.TryGet() : nullptr;
    if (!target) return kNoTargetDistance;
    return glm::length(GetTransform()->GetPosition() - target->GetTransform()->GetPosition());
}

void InputPlayerController::UseBullet(bool use) {
    // Set on the gun in hand; without one the request is lost, and a gun loaded later does not
    // learn of it.
    if (AbsGun* held = gun.TryGet()) held->isUseBullet = use;
}

void InputPlayerController::OnExplodeItem() {
    // Just leaves a flag, from which the next `OnFrame` starts the shake.
    shake = true;
}

engine::Routine InputPlayerController::ShakeC(float shakeTime) {
    const float initial = shakeTime;
    for (float remaining = shakeTime; remaining > 0; remaining -= engine::Time::DeltaTime()) {
        // The tremor grows to its full size over the shake.
        shakeOffset = engine::Random::OnUnitSphere() * ((initial - remaining) / initial) * shakeAmount;
        co_yield nullptr;
    }
    // `OnFrame` and `ZoomUpdate` add the offset on every pass, so a value left here would go on
    // moving the view after the shake.
    shakeOffset = engine::Vec3(0);
}

// `gun`, `aimPosition` and `aimTrans` are not listed, as `OnGunLoaded`, `UpdateAimPosition` and
// `OnCreate` fill them while the mission runs.
void InputPlayerController::Reflect(engine::TypeBuilder<InputPlayerController>& type) {
    type.Base<AbsController>()
        .Field("lightGo", &InputPlayerController::lightGo)
        .Field("gunParentTrans", &InputPlayerController::gunParentTrans)
        .Field("handRenderers", &InputPlayerController::handRenderers)
        .Field("fireTrans", &InputPlayerController::fireTrans)
        .Field("realCamera", &InputPlayerController::realCamera)
        .Field("handCamera", &InputPlayerController::handCamera)
        .Field("handAimCamera", &InputPlayerController::handAimCamera)
        .Field("zoomOutCamera", &InputPlayerController::zoomOutCamera)
        .Field("zoomInFarCamera", &InputPlayerController::zoomInFarCamera)
        .Field("zoomInNearCamera", &InputPlayerController::zoomInNearCamera)
        .Field("handsAnimation", &InputPlayerController::handsAnimation)
        .Field("followerItem", &InputPlayerController::followerItem)
        .Field("lerpSpeed", &InputPlayerController::lerpSpeed)
        .Field("shakeAmount", &InputPlayerController::shakeAmount)
        .Method("OnPinch", &InputPlayerController::OnPinch);
}
