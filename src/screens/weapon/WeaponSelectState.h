#pragma once

#include <memory>
#include <vector>

#include "data/orm/SqliteOrmModel.h"
#include "data/records/Records.h"
#include "screens/bases/AbsRoduzaPanelState.h"

class IDownloader;
class TopBarHolder;
class WeaponDetailHolder;
class WeaponInfoAdapter;
class WeaponTextureHolder;

namespace engine {
class Label;
}

/// The weapon shop: the weapons of one class in a row list, the selected one in 3D with its stats, and what
/// the player can do with it: buy it at either price, equip it, upgrade or paint it, buy it on its offer, or
/// see which VIP level unlocks it.
class WeaponSelectState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<WeaponSelectState>& type) {
        // The lessons read the weapon shown.
        type.Base<AbsRoduzaPanelState>().Field("weaponInfo", &WeaponSelectState::weaponInfo);
    }

    static constexpr const char* kPanel = "weaponshop_01panel";
    static constexpr float kDrawDelay = 0.2f;
    static constexpr float kScrollDelay = 1;

    int weaponType = WeaponInfo::TYPE_RODUZA;
    int weaponIndex = 0;
    RecordList<WeaponInfo> weaponInfos;
    std::shared_ptr<WeaponInfo> weaponInfo;
    RecordList<PaintInfo> paintInfos;
    std::shared_ptr<LtoInfo> ltoInfo;
    engine::Ref<engine::Label> ltoTimeLabel;

    void Init() override;
    void Destroy() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void OnShowAds() override {}
    void OnHideAds() override {}

    /// Selects the weapon at `index` of the list and draws it.
    void ResetView(int index);
    /// The offer's countdown; every frame while the screen exists.
    void UpdateTime();
    void OnLtoInfo(const std::shared_ptr<LtoInfo>& offer);
    void OnDownloader(const std::shared_ptr<IDownloader>& downloader);

private:
    void Subscribe(bool on);
    void ShowGroups();
    void PackActionGroups();
    void ShowOffer();
    void ShowPrices();
    void ScrollTo(int index);
    void Buy(bool secondPrice);
    void BuyOffer();
    void Equip();

    std::shared_ptr<WidgetCompHolder> panel;
    std::shared_ptr<TopBarHolder> topBar;
    std::shared_ptr<WeaponDetailHolder> detail;
    std::shared_ptr<WeaponTextureHolder> texture;
};
