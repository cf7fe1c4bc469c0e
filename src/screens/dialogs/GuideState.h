#pragma once

#include <memory>

#include "screens/bases/AbsRoduzaPanelState.h"

class GuideInfo;

/// The dialog of a guide tip: its title, text, picture and one action button. A tip that promotes an offer
/// starts the offer again and leads to the offers of the shop. The very first tip a player sees also starts
/// the tutorial step that walks him to the weapon shop.
class GuideState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<GuideState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "guide_01panel";
    static constexpr const char* kBuyWeaponStep = "GuideBuyWeapon";
    /// How long the interface stays locked before that tutorial step starts, in real seconds.
    static constexpr float kTutorialDelay = 0.1f;

    std::shared_ptr<GuideInfo> guideInfo;
    std::shared_ptr<WidgetCompHolder> uiHolder;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;

private:
    void Fill();
};
