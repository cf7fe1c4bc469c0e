#pragma once

#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "ui/states/WidgetState.h"

class GuideInfo;

/// The red dot that the guide check hangs on a button; it remembers the guide row it stands for.
class RedPoint : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RedPoint>& type) { type.Base<engine::Component>(); }

    std::shared_ptr<GuideInfo> obj;
};

/// The base of every full-screen panel of the game. Between two panels the black mask fades over the screen
/// and they swap at its darkest; the UI stays locked while a panel comes in; a panel places the host's
/// adverts when it is in and clears them as it leaves. A dialog opened over a panel leaves it untouched.
class AbsRoduzaPanelState : public AbsWidgetPanelState {
public:
    static void Reflect(engine::TypeBuilder<AbsRoduzaPanelState>& type) { type.Base<AbsWidgetPanelState>(); }

    /// Told on every entry that runs, right after the refresh.
    engine::Event<> onIn;
    /// Set by a refresh whose own delayed step unlocks the UI later.
    bool lockInReset = false;
    /// Real seconds since start-up of the last guide check that found a guide.
    float lastGuideTime = 0;
    /// Skips the next guide check, once: set when a dialog sends the player on from this screen.
    bool lockCheckGuideInfo = false;

    /// The back target: the recorded last screen, except that the loading screen (or none) leads to the
    /// main screen while the menus are loaded.
    std::shared_ptr<IUIState> GetLastState() const override;

    engine::Routine PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;

    void Reset(const UIMessages&) override {}
    /// Also lets go of the screen it was entered from: screens that record each other would keep each other
    /// alive once the UI manager has dropped them.
    void Destroy() override;
    /// The click sound; every screen calls it before it handles the click.
    void OnClick(engine::GameObject* go) override;
    void OnDrag(engine::GameObject*, engine::Vec2) override {}
    void OnPress(engine::GameObject*, bool) override {}
    void OnHover(engine::GameObject*, bool) override {}

    virtual void OnShowAds() = 0;
    virtual void OnHideAds() = 0;
    /// Whether switches to and from this panel wait for the black fade.
    virtual bool IsBlackIn() { return true; }

    /// Turns the screen's first available guide row into its badge, offer or tip (at most every 5 s).
    void CheckGuideInfo();
    /// A badged button was pressed: the badge goes and its guide is done.
    void OnRedClick(engine::GameObject* go, const engine::Value& payload);

    static constexpr float kGuideSpacing = 5;
    static constexpr float kGuideDelay = 0.6f;

protected:
    engine::Routine EnterC(std::shared_ptr<IUIState> other, UIMessages messages);
    engine::Routine ExitC(std::shared_ptr<IUIState> other);

private:
    void ShowGuide(const std::shared_ptr<GuideInfo>& row);
    void AddRedPoint(const std::shared_ptr<GuideInfo>& row);
};

/// The base of every dialog: it tweens in over the screen below and out again, with no fade and no lock.
class AbsRoduzaDialogState : public AbsWidgetDialogState {
public:
    static void Reflect(engine::TypeBuilder<AbsRoduzaDialogState>& type) { type.Base<AbsWidgetDialogState>(); }

    void Reset(const UIMessages&) override {}
    void Destroy() override;
    void OnClick(engine::GameObject* go) override;
    void OnDrag(engine::GameObject*, engine::Vec2) override {}
    void OnPress(engine::GameObject*, bool) override {}
    void OnHover(engine::GameObject*, bool) override {}
};

/// Whether a state is a panel of the game (and so takes part in the black fade).
bool IsPanel(const std::shared_ptr<IUIState>& state);
