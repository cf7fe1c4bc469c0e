#pragma once

#include "screens/bases/AbsRoduzaPanelState.h"

/// The panel over every scene load: a ring and a bar that the UI manager moves with the load's progress. It
/// clears the host's adverts while it is shown, comes in at once and stays over the next screen for a second.
class LoadingState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<LoadingState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* kPanel = "loadingpanel";
    /// Game seconds that the panel stays over the screen that follows it.
    static constexpr float kOutSeconds = 1;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject*) override {}
    void OnShowAds() override;
    void OnHideAds() override {}
    /// Nowhere: the back key does nothing while a scene loads.
    std::shared_ptr<IUIState> GetLastState() const override { return nullptr; }
    /// Records nothing: with no way back, it holds no screen that it was entered from, which would otherwise
    /// keep that screen (and the screen keeping it) alive for good.
    void SetLastState(std::shared_ptr<IUIState>) override {}

    engine::Routine PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;

private:
    engine::Routine InC(UIMessages messages);
    engine::Routine OutC();
};
