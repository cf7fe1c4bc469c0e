#pragma once

#include <memory>

#include "screens/bases/AbsRoduzaPanelState.h"

class LtoInfo;
class TopBarHolder;

namespace engine {
class Label;
}

/// The panel between the main screen and the shops: a button for each weapon class, marked while one of its
/// weapons is on sale, one to the power-ups, and a box that advertises a running offer with its countdown.
class WeaponTypeState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<WeaponTypeState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* kPanel = "weapon_01panel";
    /// The UI stays locked this long after a refresh, in real seconds.
    static constexpr float kUnlockDelay = 0.3f;

    std::shared_ptr<LtoInfo> ltoInfo;
    engine::Ref<engine::Label> ltoTimeLabel;

    void Init() override;
    void Destroy() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void OnShowAds() override {}
    void OnHideAds() override {}

    /// The offer's countdown; every frame while the screen exists.
    void UpdateTime();
    void OnLtoInfo(const std::shared_ptr<LtoInfo>& offer);

private:
    void Subscribe(bool on);

    std::shared_ptr<WidgetCompHolder> panel;
    std::shared_ptr<TopBarHolder> topBar;
};
