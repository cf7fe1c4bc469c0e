#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/types/TypeName.h"
#include "engine/widgets/UiRoot.h"
#include "ui/states/UIManager.h"
#include "ui/states/WidgetHolder.h"
#include "ui/states/WidgetState.h"

namespace engine {
class Anchor;
class ProgressBar;
class Sprite;
class UiRoot;
}  // namespace engine

class WidgetManager;

/// What the UI manager asks of the game around it: adverts, music, the scene loader's target and what opens
/// when a scene has loaded. The default asks the platform bridge and the scene provider, and has no music,
/// menu or missions; the start-up script installs the game's.
class WidgetManagerHost {
public:
    virtual ~WidgetManagerHost() = default;
    /// The adverts, as the platform bridge reports them.
    virtual bool IsFullScreenShowing();
    virtual bool IsFullScreenSmallIsShowing();
    virtual void HideAds();
    virtual void HideExitAds();
    /// The scene that the loader is loading toward, as the scene provider knows it.
    virtual std::string SceneGetTarget();
    virtual void StopAllEffects() {}
    /// The menu scene has loaded: the menu music on, the city's off.
    virtual void OnMenuLoaded(WidgetManager&) {}
    /// The festival on offer now, or none; the menu opens on it when its parameter asks.
    virtual engine::Value GetAvailableFestival() { return {}; }
    /// The messages that open the player's screen on its VIP page.
    virtual UIMessages VipPageMessages() { return {engine::Value(3)}; }
    /// The mission scene has loaded: menu music off.
    virtual void OnPlayingLoaded(WidgetManager&) {}
    /// 0.1 s of real time after the HUD: the mission controller starts.
    virtual void StartMission() {}
};

/// The game's one UI manager. It owns the interface root, creates each screen by its class name the first
/// time it is asked for, parks it hidden under the root's camera, drives the loading bar through scene loads,
/// maps the back key to a backward move, and widens the lock to all widget input and the back key.
class WidgetManager : public AbsUIManager<WidgetManager> {
public:
    static void Reflect(engine::TypeBuilder<WidgetManager>& type);

    static constexpr float sPlayingProgress = 0.6f;
    static constexpr float sSceneProgress = 0.2f;
    static constexpr float sSpawnProgress = 0.2f;
    static constexpr const char* kRootTemplate = "UI Root";

    std::shared_ptr<WidgetRootHolder> widgetRootHolder;
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    engine::Ref<engine::Sprite> loadingUs;
    engine::Ref<engine::Anchor> loadingAnchor;
    engine::Ref<engine::ProgressBar> loadingBar;
    engine::Ref<engine::UiRoot> uiCamera;
    bool lockBack = false;
    bool init = false;

    static void SetHost(std::shared_ptr<WidgetManagerHost> host);
    static WidgetManagerHost& Host();

    void SetLocked(bool value) override;
    void Init() override;
    void OnStart() override;
    void OnDestroyed() override;

    /// The registered state, made from its class name on first use. Throws `std::invalid_argument` for a
    /// name that is no screen class.
    std::shared_ptr<IUIState> GetState(const std::string& key) override;
    template <class T>
    std::shared_ptr<T> GetState() {
        auto state = GetState(SimpleTypeName<T>());
        if (!state) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(state);
        if (!typed) throw std::logic_error(SimpleTypeName<T>() + " is registered with another type");
        return typed;
    }
    void Next(const std::string& key, UIMessages messages = {}) override;
    template <class T>
    void Next(UIMessages messages = {}) {
        Next(SimpleTypeName<T>(), std::move(messages));
    }
    void Last(const std::string& key, UIMessages messages = {}) override;
    using AbsUIManager::Last;
    using AbsUIManager::Next;

    void AddState(const std::shared_ptr<AbsWidgetState>& state);
    void RemoveState(const std::shared_ptr<AbsWidgetState>& state);
    /// Destroys every screen but the loading screen.
    void ClearState();
    /// Registered states by key, for looking.
    const std::map<std::string, std::shared_ptr<IUIState>>& States() const { return stack.uiStates; }

    /// Moves the loading bar; with `max` it never moves back.
    void SetProgress(float progress, bool max);
    void OnLoadingStart();
    void OnLoadingProgress(float progress);
    void OnLoadingFinish();

    void AddGo(engine::GameObject* go);
    void RemoveGo(engine::GameObject* go);
    engine::GameObject* GetGo(const std::string& name) const;

    /// Opens the screen that the menu scene's parameter names, and sets the parameter back to the main
    /// screen.
    void OpenFirstMenuScreen();

    /// The back key released: hides a full-screen advert if one shows, else goes back unless locked.
    void OnBackKey() override;

private:
    void OnKey(const std::string& key, bool down);
    static bool IsLoadingState(const IUIState& state);
};
