#pragma once

#include "screens/bases/AbsRoduzaPanelState.h"

/// The pause screen over a running mission: game time and the ambience stand still, the mission's name and
/// briefing show, and a mission with a wanted target takes the photo out again. It resumes the mission, or
/// abandons it for the mission's page in the menus or for the main screen. Back resumes, like the HUD's back
/// key opens it.
class PauseState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<PauseState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* kPanel = "pausepanel";

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    std::shared_ptr<IUIState> GetLastState() const override;
    bool IsBlackIn() override { return false; }
    void OnShowAds() override;
    void OnHideAds() override;

private:
    std::shared_ptr<WidgetCompHolder> panel;
};
