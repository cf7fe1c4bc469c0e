/*
 * Screens are made on demand from their class names, kept by key in the stack's uiStates and moved
 * between by the base manager's Next and Last, which the versions here precede with GetState so
 * that the target exists. Init builds the root and finds the loading bar's parts; OnStart then
 * subscribes to keys and scene loads, and OnDestroyed undoes that. During a load the three
 * OnLoading handlers clear old screens, move the bar and open the first screen of the new scene.
 * Whatever depends on the game goes through the replaceable host.
 */
#include "ui/manager/WidgetManager.h"

#include <stdexcept>

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/UiSystem.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "platform/bridge/PellamPlatform.h"
#include "ui/click/WidgetClick.h"
#include "ui/mask/BlackUIMask.h"

namespace {

// A function-local static is built on first use, so a host exists however early it is asked for.
// SetHost swaps null for a default host, which is why Host() can dereference the slot unchecked.
std::shared_ptr<WidgetManagerHost>& HostSlot() {
    static std::shared_ptr<WidgetManagerHost> host = std::make_shared<WidgetManagerHost>();
    return host;
}

// Looks the host up when the delay has run out, so a host installed in the meantime gets the call.
void StartMission() {
    WidgetManager::Host().StartMission();
}

}  // namespace

void WidgetManager::Reflect(engine::TypeBuilder<WidgetManager>& type) {
    type.Base<engine::Script>().Field("gameObjects", &WidgetManager::gameObjects);
    ReflectSingleton(type);
}

// Null brings back the default host. The slot gives up its share of the old one, so a reference
// from an earlier Host() call is good only while something else owns that host.
void WidgetManager::SetHost(std::shared_ptr<WidgetManagerHost> host) {
    HostSlot() = host ? std::move(host) : std::make_shared<WidgetManagerHost>();
}

WidgetManagerHost& WidgetManager::Host() {
    return *HostSlot();
}

// OnBackKey tests lockBack and widget clicks have their own static flag, so a change of lock has
// to go through here to keep both in step with the base class.
void WidgetManager::SetLocked(bool value) {
    AbsUIManager::SetLocked(value);
    WidgetClick::sIsEnable = !value;
    lockBack = value;
}

void WidgetManager::Init() {
    if (init) return;
    // Set before any work, so a call that comes back here while the loading screen is being
    // created returns at once.
    init = true;
    widgetRootHolder = WidgetRootHolder::Make(kRootTemplate);
    if (engine::GameObject* root = widgetRootHolder->go.TryGet()) {
        // The root has to outlive scene changes, because the loading bar under it is moved while
        // one scene replaces another.
        root->KeepAcrossScenes();
        uiCamera = engine::Ref<engine::UiRoot>(root->GetComponentInChildren<engine::UiRoot>());
    }
    // Must come before the GetState call below, or the loading screen just registered would be
    // dropped again. The root holder is made earlier still, since AddState puts new screens under
    // it.
    stack.uiStates.clear();
    // The loading screen is the game's; without it (in a test of the manager alone) there is no bar to move.
    if (engine::TypeRegistry::Get().Find("LoadingState")) {
        // Any part not found leaves its reference empty, and SetProgress skips empty references.
        auto loading = std::dynamic_pointer_cast<AbsWidgetState>(GetState("LoadingState"));
        if (engine::GameObject* root = loading ? loading->go.TryGet() : nullptr) {
            if (auto* ring = root->FindChild("loadingpanel/loading_loadingring_01")) {
                loadingUs = engine::Ref<engine::Sprite>(ring->GetComponent<engine::Sprite>());
            }
            if (auto* marker = root->FindChild("loadingpanel/loading_loadingring_02")) {
                loadingAnchor = engine::Ref<engine::Anchor>(marker->GetComponent<engine::Anchor>());
            }
            // The bar behind the marker, when the template draws one, fills up to it.
            if (auto* bar = root->FindChild("loadingpanel/loading_bar")) {
                loadingBar = engine::Ref<engine::ProgressBar>(bar->GetComponent<engine::ProgressBar>());
            }
        }
    }
}

void WidgetManager::OnStart() {
    engine::UiSystem::Get().Input().onKey.Add({this, &WidgetManager::OnKey});
    PellamVantor::Instance().SceneRegister({this, &WidgetManager::OnLoadingStart},
                                           {this, &WidgetManager::OnLoadingProgress},
                                           {this, &WidgetManager::OnLoadingFinish});
}

void WidgetManager::OnDestroyed() {
    engine::UiSystem::Get().Input().onKey.Remove({this, &WidgetManager::OnKey});
    // TryInstance lets the teardown go on when the PellamVantor no longer exists; there is then
    // nothing to unregister from.
    if (PellamVantor* vantor = PellamVantor::TryInstance()) {
        vantor->SceneUnregister({this, &WidgetManager::OnLoadingStart}, {this, &WidgetManager::OnLoadingProgress},
                                {this, &WidgetManager::OnLoadingFinish});
    }
}

bool WidgetManagerHost::IsFullScreenShowing() {
    return PellamPlatform::IsFullScreenShowing();
}
bool WidgetManagerHost::IsFullScreenSmallIsShowing() {
    return PellamPlatform::IsFullScreenSmallIsShowing();
}
void WidgetManagerHost::HideAds() {
    PellamPlatform::HideAds();
}
void WidgetManagerHost::HideExitAds() {
    PellamPlatform::HideExitAds();
}

std::string WidgetManagerHost::SceneGetTarget() {
    return PellamVantor::Instance().SceneGetTarget();
}

void WidgetManager::OnKey(const std::string& key, bool down) {
    // Acts on release, so one press gives one backward move however long the key is held.
    if (!down && key == "Escape") OnBackKey();
}

void WidgetManager::OnBackKey() {
    WidgetManagerHost& host = Host();
    // A showing advert uses up the key even while the manager is locked, because the lock is
    // tested afterwards. Both hide calls run whichever of the two adverts is up.
    if (host.IsFullScreenShowing() || host.IsFullScreenSmallIsShowing()) {
        host.HideAds();
        host.HideExitAds();
        return;
    }
    if (!lockBack) Last(std::string(), UIMessages{});
}

std::shared_ptr<IUIState> WidgetManager::GetState(const std::string& key) {
    // An empty key returns whatever the stack finds for it, possibly null, instead of throwing.
    // Other unknown keys go on to be created.
    if (auto found = stack.Find(key); found || key.empty()) return found;
    const engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    const engine::TypeInfo* type = registry.Find(key);
    const engine::TypeInfo* base = registry.Of<AbsWidgetState>();
    if (!type || !base || !type->IsA(*base) || !type->CanCreate()) {
        throw std::invalid_argument("\"" + key + "\" is no screen class");
    }
    std::shared_ptr<void> made = type->Create();
    // Shares ownership with the untyped pointer but points at the AbsWidgetState part, which need
    // not start at the same address as the whole object. Create() then runs before AddState, so a
    // screen whose creation throws is never registered.
    auto state = std::shared_ptr<AbsWidgetState>(made, static_cast<AbsWidgetState*>(type->CastTo(made.get(), *base)));
    state->Create();
    AddState(state);
    return state;
}

void WidgetManager::Next(const std::string& key, UIMessages messages) {
    // Registers the screen before the base class looks for it; a bad name throws here, before the
    // move has begun.
    GetState(key);
    AbsUIManager::Next(key, std::move(messages));
}

void WidgetManager::Last(const std::string& key, UIMessages messages) {
    std::string name = key;
    // With no key, the target is the state that the current one remembers as its last. If there is
    // none, the name stays empty and the base class gets it like that.
    if (name.empty() && stack.currentState && stack.currentState->GetLastState()) {
        name = stack.currentState->GetLastState()->Key();
    }
    // A screen that a scene load destroyed comes back fresh under the same name.
    if (!name.empty()) GetState(name);
    AbsUIManager::Last(name, std::move(messages));
}

// A state already stored under this key is replaced without being destroyed. A state with no root
// object skips the placing but is still registered and made inactive.
void WidgetManager::AddState(const std::shared_ptr<AbsWidgetState>& state) {
    stack.uiStates[state->Key()] = state;
    if (engine::GameObject* root = state->go.TryGet()) {
        if (engine::Transform* parent = widgetRootHolder ? widgetRootHolder->GetRootTransform() : nullptr) {
            root->GetTransform()->SetParent(parent, false);
        }
        root->GetTransform()->SetLocalScale({1, 1, 1});
        root->GetTransform()->SetLocalPosition({1, 1, 1});
    }
    state->Active(false);
}

void WidgetManager::RemoveState(const std::shared_ptr<AbsWidgetState>& state) {
    state->Destroy();
    // The key is read after Destroy(), so a screen's Key() must still work once it has been
    // destroyed.
    stack.uiStates.erase(state->Key());
}

bool WidgetManager::IsLoadingState(const IUIState& state) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    const engine::TypeInfo* loading = registry.Find("LoadingState");
    const engine::TypeInfo* own = registry.Find(state.Key());
    // IsA also accepts classes derived from LoadingState. If either type is not registered the
    // answer is false, and ClearState then removes the screen.
    return loading && own && own->IsA(*loading);
}

void WidgetManager::ClearState() {
    std::vector<std::string> keys;
    keys.reserve(stack.uiStates.size());
    // The keys are copied first because RemoveState erases from the map, which would break a loop
    // running over it. Each key is looked up again below, as destroying one screen may have
    // removed another.
    for (const auto& [key, state] : stack.uiStates) keys.push_back(key);
    for (const std::string& key : keys) {
        auto state = stack.Find(key);
        if (!state || IsLoadingState(*state)) continue;
        if (auto widgetState = std::dynamic_pointer_cast<AbsWidgetState>(state))
            RemoveState(widgetState);
        else
            stack.uiStates.erase(key);
    }
}

// With max, a bar at 0.6 given 0.5 stays at 0.6; without it, the bar drops to 0.5. The progress
// bar copies the marker's offset, so it moves only when there is a marker.
void WidgetManager::SetProgress(float progress, bool max) {
    if (engine::Sprite* bar = loadingUs.TryGet())
        bar->fillAmount = max ? std::max(bar->fillAmount, progress) : progress;
    if (engine::Anchor* marker = loadingAnchor.TryGet()) {
        marker->relativeOffset.x = max ? std::max(marker->relativeOffset.x, progress) : progress;
        if (engine::ProgressBar* bar = loadingBar.TryGet()) bar->SetValue(marker->relativeOffset.x);
    }
    if (BlackUIMask* mask = BlackUIMask::TryInstance()) mask->UpdateFakeLoading(progress, max);
}

void WidgetManager::OnLoadingStart() {
    engine::Time::SetTimeScale(1);
    // Old screens are destroyed once the "Loading" scene is the active one. A start reported from
    // another scene resets the bar instead, with max off so that it can move back.
    if (engine::SceneRuntime::Get().GetActiveScene().GetName() == "Loading")
        ClearState();
    else
        SetProgress(0, false);
    Host().StopAllEffects();
}

void WidgetManager::OnLoadingProgress(float progress) {
    // Loading "Playing" fills just the first 0.6 of the bar: a progress of 0.5 shows as 0.3, and 1
    // as 0.6, the value OnLoadingFinish sets again.
    if (Host().SceneGetTarget() == "Playing") progress *= sPlayingProgress;
    SetProgress(progress, true);
}

void WidgetManager::OnLoadingFinish() {
    SetLocked(false);
    const std::string scene = engine::SceneRuntime::Get().GetActiveScene().GetName();
    if (scene == "Main") {
        Host().OnMenuLoaded(*this);
        for (const char* screen : {"MissionState", "PlayerInfoState", "PaymentState"}) {
            // Makes these screens ahead of their first use. The try is inside the loop, so one
            // that fails is logged and the others are still made.
            try {
                GetState(screen);
            } catch (const std::exception& e) {
                Logger::E(e.what());
            }
        }
        SetProgress(1, false);
        OpenFirstMenuScreen();
    } else if (scene == "Playing") {
        Host().OnPlayingLoaded(*this);
        SetProgress(sPlayingProgress, false);
        // Repeated after the host's hook, so a lock set there does not last into Next. The lock
        // then goes back on, and the screen opens with widget clicks and the back key off.
        SetLocked(false);
        Next("PlayingState");
        SetLocked(true);
        Handler::Instance().HandleDelay(Handler::Action(&StartMission), 0.1f, true);
    } else if (scene == "PlayingPvp") {
        // Unlike "Playing", the bar goes straight to full and no mission start is scheduled.
        SetProgress(1, false);
        SetLocked(false);
        Next("PlayingState");
        SetLocked(true);
    }
}

void WidgetManager::OpenFirstMenuScreen() {
    auto param = PellamVantor::Instance().SceneGetSceneParam<MainSceneParam>("Main");
    if (!param) param = std::dynamic_pointer_cast<MainSceneParam>(GameSceneParam::GetSceneParamDebug("Main"));
    // Without a parameter this is STATE_MAIN, which no case label names, so the cases that read
    // param are not reached with a null one.
    const int next = param ? param->nextState : MainSceneParam::STATE_MAIN;
    if (param) param->nextState = MainSceneParam::STATE_MAIN;  // Used once.
    switch (next) {
        case MainSceneParam::STATE_MISSION: Next("MissionState", {engine::Value(param->missionInfo)}); return;
        case MainSceneParam::STATE_POWERUPS: Next("PowerUpsState"); return;
        case MainSceneParam::STATE_UPGRADE:
            Next("WeaponUpgradeState", {engine::Value(GameData::Instance().GetEquipedWeaponInfo(param->gunType))});
            return;
        case MainSceneParam::STATE_VIP: Next("PlayerInfoState", Host().VipPageMessages()); return;
        case MainSceneParam::STATE_FESTIVAL:
            if (engine::Value festival = Host().GetAvailableFestival(); !festival.IsEmpty()) {
                Next("FestivalState", {festival});
                return;
            }
            // With no festival on offer, the menu falls back to MainState below.
            break;
        default: break;
    }
    Next("MainState");
}

void WidgetManager::AddGo(engine::GameObject* go) {
    gameObjects.emplace_back(go);
}

// Removes the first match only, so an object added twice has to be removed twice.
void WidgetManager::RemoveGo(engine::GameObject* go) {
    for (auto it = gameObjects.begin(); it != gameObjects.end(); ++it) {
        if (it->TryGet() == go) {
            gameObjects.erase(it);
            return;
        }
    }
}

engine::GameObject* WidgetManager::GetGo(const std::string& name) const {
    for (const auto& ref : gameObjects) {
        // References whose object is gone are skipped, and the first of several objects with the
        // same name wins.
        if (engine::GameObject* go = ref.TryGet(); go && go->GetName() == name) return go;
    }
    return nullptr;
}
