#pragma once

#include <memory>

#include "data/records/Records.h"
#include "screens/bases/AbsRoduzaPanelState.h"
#include "screens/shop/AdapterViews.h"
#include "ui/lists/AbsListAdapter.h"

/// The seven days of the login reward as rows: the day the cycle made available is claimed here, and once it
/// is, its row offers the VIP level's daily extra until that is claimed too.
class DailyState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<DailyState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "dailybonus_01panel";
    static constexpr const char* kVipRewarded = "VIP_REWARDED";
    /// The weapon of the seventh day, which its icon leads to.
    static constexpr const char* kDay7Weapon = "WeaponInfo_03";

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;

private:
    void ClaimDay(engine::GameObject& button);
    void ClaimVip();
    void ShowReward(const std::string& id, int count);

    std::shared_ptr<WidgetCompHolder> panel;
};

/// The rows of the daily bonus, named "DailyRewardInfo000" to "DailyRewardInfo006" so that a claim button,
/// a direct child of its row, tells its day.
class DailyRewardAdapter : public AbsListAdapter<std::shared_ptr<DailyRewardInfo>> {
public:
    static void Reflect(engine::TypeBuilder<DailyRewardAdapter>& type) {
        type.Base<engine::Script>()
            .Field("views", AdapterViews<DailyRewardAdapter>())
            .Field("rootTrans", &DailyRewardAdapter::rootTrans);
    }

    /// The parent of the rows, inside the dialog's window.
    engine::Ref<engine::Transform> rootTrans;

    engine::Transform* GetRowParent() const override {
        return rootTrans ? rootTrans.TryGet() : Component::GetTransform();
    }

    void ResetView(int index, engine::GameObject& view) override;
    /// The icons of a row: a weapon on the seventh day has a picture of its own, which leads to the shop.
    void SetInfo(engine::GameObject& view, const DailyRewardInfo& item, int index);
};
