#pragma once

#include <memory>
#include <string>

#include "data/records/Records.h"
#include "ui/lists/AbsListAdapter.h"

namespace engine {
class Table;
}

/// What one row of the achievement and challenge lists shows: a goal, how far the player is, its reward,
/// and whether it can be claimed or was.
struct ClaimRow {
    std::string name;
    std::string description;
    int progress = 0;
    int target = 0;
    bool done = false;
    bool claimed = false;
    std::string rewardId;
    int rewardCount = 0;
};

/// Fills the shared row layout of the two lists; the claim button carries `payload`.
void FillClaimRow(engine::GameObject& view, int index, const ClaimRow& row, engine::Value payload);

/// The achievements on the player's page, unclaimed first, then done, then by id.
class AchievementAdapter : public AbsListAdapter<std::shared_ptr<AchievementInfo>> {
public:
    static void Reflect(engine::TypeBuilder<AchievementAdapter>& type);

    engine::Ref<engine::Transform> rootTrans;
    engine::Ref<engine::Table> uiTable;

    engine::Transform* GetRowParent() const override;
    void Reset() override;
    void ResetView(int index, engine::GameObject& view) override;
};

/// The day's challenges on the player's page, in the same order and layout as the achievements.
class DailyChallengeAdapter : public AbsListAdapter<std::shared_ptr<DailyChallengeInfo>> {
public:
    static void Reflect(engine::TypeBuilder<DailyChallengeAdapter>& type);

    engine::Ref<engine::Transform> rootTrans;
    engine::Ref<engine::Table> uiTable;

    engine::Transform* GetRowParent() const override;
    void Reset() override;
    void ResetView(int index, engine::GameObject& view) override;
};

/// A list of VIP levels with the player's own one picked out in gold; no screen fills one today.
class VipInfoAdapter : public AbsListAdapter<std::shared_ptr<VipInfo>> {
public:
    static void Reflect(engine::TypeBuilder<VipInfoAdapter>& type);

    engine::Ref<engine::Transform> rootTrans;
    engine::Ref<engine::Table> uiTable;
    std::shared_ptr<VipInfo> currentVipInfo;
    std::shared_ptr<VipInfo> nextVipInfo;
    engine::Color goldColor{1, 0.6f, 0, 1};

    engine::Transform* GetRowParent() const override;
    void Reset() override;
    void ResetView(int index, engine::GameObject& view) override;
};

/// The list order of claimable goals: unclaimed before claimed, done before not done, then by id.
template <class T>
bool ClaimOrder(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    if (a->is_rewarded != b->is_rewarded) return !a->is_rewarded;
    if (a->IsDone() != b->IsDone()) return a->IsDone();
    return a->id < b->id;
}
