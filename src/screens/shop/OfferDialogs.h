#pragma once

#include <memory>

#include "data/records/Records.h"
#include "screens/bases/AbsRoduzaPanelState.h"

namespace engine {
class Label;
class RenderTexture;
}  // namespace engine

/// A weapon on sale, turned in 3D in its own picture, with its discount and the time its offer has left; the
/// button leads to the weapon shop on that weapon. Opened with the weapon and its offer. The dialog owns its
/// model and the weapon's camera rig from a refresh until it has gone out.
class RecommendWeaponState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<RecommendWeaponState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "recommendweapon_01panel";
    /// The template's camera, which films the model from the rig's viewpoint into the dialog's picture.
    static constexpr const char* kCamera = "Camera";
    static constexpr const char* kPicture = "recommend_01_panel01/recommend_01_preview";
    /// The model takes the layer its camera draws, and the gun shader, this long after it arrives.
    static constexpr float kLayerDelay = 0.3f;
    /// Where the model stands: far enough from the menus' weapon stage that neither camera sees the other's.
    static constexpr engine::Vec3 kStagePosition{0, 0, -2000};

    std::shared_ptr<WeaponInfo> weaponInfo;
    std::shared_ptr<LtoInfo> ltoInfo;
    engine::Ref<engine::GameObject> weaponGo;
    engine::Ref<engine::GameObject> weaponCameraGo;
    engine::Ref<engine::Label> timeLabel;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void Destroy() override;
    engine::Routine PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    /// The countdown, every frame from creation to destruction.
    void UpdateTime();

private:
    engine::Routine OutThenClearC(std::shared_ptr<IUIState> state, UIMessages messages, bool push);
    void ClearPreview();
    void ShowPreview();
    void PreparePicture();

    std::shared_ptr<WidgetCompHolder> panel;
    /// Holds the rig, the model, a light of their own and, while the dialog shows them, the template's camera.
    engine::Ref<engine::GameObject> stageGo;
    engine::Ref<engine::GameObject> cameraGo;
    std::shared_ptr<engine::RenderTexture> renderTexture;
};

/// One running offer package with its contents, VIP points, discount and countdown; the button opens the
/// offers page of the shop, where it is bought. Opened with the offer.
class RecommendPackageState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<RecommendPackageState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "recommendpackage_01panel";

    std::shared_ptr<WidgetCompHolder> uiHolder;
    std::shared_ptr<LtoInfo> item;
    engine::Ref<engine::Label> timeLabel;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void Destroy() override;
    void UpdateTime();
};

/// One weapon at 70 percent off, bought here with the weapon's second-price currency. Short of it, the
/// player is sent to the shop and the offer comes back once he returns to the panel it was shown over.
/// Opened with the guide tip and the weapon; opened with anything else it shows what it showed before.
class OneTimeOfferState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<OneTimeOfferState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "onetimeoffer_01panel";
    /// How long after the return to the panel the offer opens again, in real seconds.
    static constexpr float kReopenDelay = 0.5f;

    float off = 0.7f;
    std::shared_ptr<WidgetCompHolder> uiHolder;
    std::shared_ptr<GuideInfo> guideInfo;
    std::shared_ptr<WeaponInfo> weaponInfo;
    std::shared_ptr<AbsRoduzaPanelState> ls;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    /// Run once by the panel the offer was shown over, when the player comes back to it from the shop.
    void OnIn();
    /// The discounted price: the integer part of the share left of the second price, in single precision.
    int Price() const;

private:
    void SendToShop();
};

/// The question when the one-time offer is closed: back to the offer, or leave both.
class OneTimeOfferChoiceState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<OneTimeOfferChoiceState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "onetimeofferchoice_01panel";

    std::shared_ptr<WidgetCompHolder> uiHolder;

    void Init() override;
    void OnClick(engine::GameObject* go) override;
};
