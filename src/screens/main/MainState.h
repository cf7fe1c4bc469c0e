#pragma once

#include <memory>

#include "screens/bases/AbsRoduzaPanelState.h"

class FestivalInfo;
class LtoInfo;
class WeaponInfo;
class TopBarHolder;
class WeaponDetailHolder;
class WeaponTextureHolder;

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

/// The hub of the menus: a weapon of the player's with its stats and a turnable 3D preview, the top bar, the offer and
/// festival buttons with their countdowns, and the way to play, to the weapons, the paints, the daily bonus, the shop's
/// packages and more games. The back key leads to the quit dialog.
class MainState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<MainState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* kPanel = "mainpanel";
    /// Cleared by the first refresh in a game: the first showing asks for an advert and the daily bonus.
    static inline bool firstAd = true;

    std::shared_ptr<LtoInfo> offeringLtoInfo;
    engine::Ref<engine::GameObject> weaponTimeGo;
    engine::Ref<engine::Label> weaponTimeLabel;
    engine::Ref<engine::Sprite> weaponTimeLabelBg;
    std::shared_ptr<FestivalInfo> festivalInfo;
    engine::Ref<engine::Label> festivalLabel;

    void Init() override;
    void Destroy() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    engine::Routine PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    /// A preview grown to the whole screen shrinks back before the screen leaves.
    engine::Routine PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    std::shared_ptr<IUIState> GetLastState() const override;
    void OnShowAds() override {}
    void OnHideAds() override {}

    /// Opens the daily bonus a second after the entry, if the main screen is still current then.
    void ShowDaily();
    /// The countdowns of the offer and the festival, and the paint button's look; runs every frame while the screen
    /// exists.
    void UpdateFrame();

private:
    engine::Routine PopInThenGuideC(std::shared_ptr<IUIState> state, UIMessages messages);
    void Play();
    void ShrinkPreview();
    /// Greys out the paint button while the weapon shown has no paints, since it does nothing then.
    void ShowPaintButton();

    std::shared_ptr<WidgetCompHolder> panel;
    std::shared_ptr<WeaponDetailHolder> detail;
    std::shared_ptr<TopBarHolder> topBar;
    std::shared_ptr<WeaponTextureHolder> texture;
    engine::Ref<engine::Button> paintButton;
    /// The weapon whose paints the paint button's look was last set for.
    std::shared_ptr<WeaponInfo> paintButtonFor;
};
