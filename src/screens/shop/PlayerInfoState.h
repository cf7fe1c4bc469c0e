#pragma once

#include <memory>

#include "data/orm/SqliteOrmModel.h"
#include "data/records/Records.h"
#include "screens/bases/AbsRoduzaPanelState.h"

class TopBarHolder;

/// The player's own panel, in four pages behind tabs: the profile with the lifetime statistics and the
/// equipped weapons, the achievements, the day's challenges, and the VIP levels. Finished goals are claimed
/// here; the VIP page leads to the gold page of the shop. Opened with no message it shows the page shown
/// last, or the one a boxed `PageInfo` names.
class PlayerInfoState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<PlayerInfoState>& type) { type.Base<AbsRoduzaPanelState>(); }

    enum class PageInfo { PlayerInfo = 0, Achieve = 1, DailyChallenge = 2, Vip = 3 };
    /// Claims closer together than this, in real seconds, are ignored.
    static constexpr float kClaimSpacing = 0.5f;

    int vipOffset = 0;
    RecordList<VipInfo> vipInfos;
    float lastRewardTime = 0;
    PageInfo lastPageInfo = PageInfo::PlayerInfo;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void Destroy() override;
    void OnShowAds() override;
    void OnHideAds() override;

    void ShowPage(PageInfo pageInfo);
    void SetVipInfo(engine::GameObject& view, const VipInfo& vipInfo, bool max);
    /// VIP changes show at the next refresh.
    void OnVipInfo(const std::shared_ptr<VipInfo>&) {}

private:
    void ShowVip();
    void ShowProfile();
    void ShowList(PageInfo page);
    void Claim(engine::GameObject& button);
    template <class T>
    void Grant(T& record, PageInfo page);
    void Subscribe(bool on);

    std::shared_ptr<WidgetCompHolder> tabs;
    std::shared_ptr<WidgetCompHolder> profile;
    std::shared_ptr<WidgetCompHolder> achievements;
    std::shared_ptr<WidgetCompHolder> challenges;
    std::shared_ptr<WidgetCompHolder> vip;
    std::shared_ptr<TopBarHolder> topBar;
};
