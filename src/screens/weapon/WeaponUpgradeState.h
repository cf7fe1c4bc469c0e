#pragma once

#include <memory>
#include <string>

#include "core/timers/TimeProvider.h"
#include "screens/bases/AbsRoduzaPanelState.h"

class TopBarHolder;
class WeaponDetailHolder;
class WeaponInfo;
class WeaponTextureHolder;
class WeaponUpgrade;

namespace engine {
class Label;
}

/// The panel on which the player improves the four parts of a weapon. A selected part shows what its next
/// level adds and brings the camera close to it; its one button pays for a timed installation, or, while
/// that runs, finishes it at once for gold.
class WeaponUpgradeState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<WeaponUpgradeState>& type) {
        // The lessons reach the screen by name.
        type.Base<AbsRoduzaPanelState>()
            .Method("SetPart", &WeaponUpgradeState::SetPart)
            .Method("Upgrade", &WeaponUpgradeState::Upgrade);
    }

    static constexpr const char* kPanel = "upgrade_01panel";
    static constexpr float kEffectSeconds = 0.7f;
    /// How far in front of the camera the upgrade's sparkle stands.
    static constexpr float kEffectDistance = 0.5f;

    std::string partName;
    std::string recommendPartName;
    std::shared_ptr<WeaponInfo> weaponInfo;
    std::shared_ptr<WeaponUpgrade> weaponUpgrade;
    engine::Ref<engine::Label> timeLeft;

    void Init() override;
    void Destroy() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void OnShowAds() override {}
    void OnHideAds() override {}

    /// Selects a part; selecting the selected one again clears the selection.
    void SetPart(const std::string& part);
    /// The button: starts the selected part's next level, or finishes the running one.
    void Upgrade();
    void ResetView();
    /// Brings the camera to the selected part's close-up.
    void ResetCamera();
    /// The installation's countdown; every frame while the screen exists.
    void UpdateTime();
    void OnBgTimer(const TimeProvider::BgTimer& timer);

private:
    void Subscribe(bool on);
    void DrawPart(int part);
    void ShowButton();
    void PlayUpgradeEffect();

    std::shared_ptr<WidgetCompHolder> panel;
    std::shared_ptr<TopBarHolder> topBar;
    std::shared_ptr<WeaponDetailHolder> detail;
    std::shared_ptr<WeaponTextureHolder> texture;
};
