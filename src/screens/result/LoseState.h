#pragma once

#include "screens/bases/AbsRoduzaPanelState.h"

/// The lose screen, opened by the mission controller a second after a lost mission in place of the HUD. It
/// shows why the mission failed, stops game time and offers four ways back to the menus: the main screen, the
/// same mission again, the power-up shop or the upgrade of the mission's weapon type. It grants nothing, and
/// takes no tap in its first second.
class LoseState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<LoseState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* kPanel = "lose_01panel";
    static constexpr float kStopAt = 0.5f;
    static constexpr float kUnlockAt = 1;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    std::shared_ptr<IUIState> GetLastState() const override { return nullptr; }
    bool IsBlackIn() override { return false; }
    void OnShowAds() override;
    void OnHideAds() override;

private:
    std::shared_ptr<WidgetCompHolder> panel;
};
