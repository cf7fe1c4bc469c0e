/*
 * Turns goals and VIP levels into list rows. The achievement and challenge adapters sort their
 * items, run the base adapter's reset and then dim the list briefly; their ResetView copies one
 * record into a ClaimRow, and FillClaimRow writes that to the widgets. The record travels along as
 * the payload of the claim button, so a click handler gets the goal itself and need not look it
 * up. The VIP adapter goes without ClaimRow and paints its labels and frame against the level it
 * cached in Reset.
 */
#include "screens/shop/ClaimRows.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "screens/bases/Screens.h"
#include "screens/shop/AdapterViews.h"
#include "ui/click/WidgetClick.h"
#include "ui/styles/WidgetRes.h"

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void Show(engine::GameObject& view, const char* path, bool shown) {
    if (engine::GameObject* child = view.FindChild(path)) child->SetActive(shown);
}

/// A rebuilt list fades in a touch, as the table settles its rows.
void Settle(engine::GameObject& list) {
    // The dimming needs a panel on the list object itself; without one the list simply appears at
    // once. Both callbacks run later, when the list may be gone, so they hold a Ref and test it
    // instead of keeping the raw pointer.
    auto* panel = list.GetComponent<engine::Panel>();
    if (!panel) return;
    engine::Ref<engine::Panel> ref(panel);
    Screens::DelayReal(
        [ref] {
            if (ref) ref->alpha = 0.9f;
        },
        0.2f);
    Screens::DelayReal(
        [ref] {
            if (ref) ref->alpha = 1;
        },
        0.3f);
}

}  // namespace

// Widgets are looked up by path and skipped when absent, so a template may leave out any label or
// sprite without breaking the rest of the row.
void FillClaimRow(engine::GameObject& view, int index, const ClaimRow& row, engine::Value payload) {
    auto label = [&](const char* path) {
        engine::GameObject* child = view.FindChild(path);
        return child ? child->GetComponent<engine::Label>() : nullptr;
    };
    auto sprite = [&](const char* path) {
        engine::GameObject* child = view.FindChild(path);
        return child ? child->GetComponent<engine::Sprite>() : nullptr;
    };
    if (auto* l = label("achieve_achievement1")) l->text = row.name;
    if (auto* l = label("achieve_details01")) l->text = row.description;
    // The colour tag wraps just the progress number and "[-]" ends it: 3 of 10 unfinished gives
    // "[ffa200]3[-]/10". A target of 0 is written as 1/1 in either colour.
    const std::string tag = row.done ? "[c0c0c0]" : "[ffa200]";
    if (auto* l = label("achieve_levellabel")) {
        l->text =
            row.target == 0 ? tag + "1[-]/1" : tag + std::to_string(row.progress) + "[-]/" + std::to_string(row.target);
    }
    if (auto* s = sprite("achieve_progress")) {
        // The zero test keeps the division from running on a zero target. The clamp holds the bar
        // within its ends while the label keeps the real number: 12 of 10 reads "12/10" with a
        // fill of 1, and a negative progress gives 0.
        s->fillAmount = row.target == 0 ? 1.0f : std::clamp(float(row.progress) / float(row.target), 0.0f, 1.0f);
        s->color = row.claimed ? kGrey : kWhite;
    }
    if (auto item = GameData::Instance().GetItemInfo(row.rewardId))
        WidgetRes::SetSprite(sprite("achieve_icon"), item->icon);
    if (auto* l = label("achieve_nub")) l->text = std::to_string(row.rewardCount);
    if (engine::GameObject* button = view.FindChild("achieve_goldbtn03")) {
        // The payload is moved, so it must not be read after this point. It is set whether or not
        // the button ends up visible below.
        if (auto* click = button->GetComponent<WidgetClick>()) click->obj = std::move(payload);
    }
    if (auto* s = sprite("achieve_frame01")) s->spriteName = index % 2 == 1 ? "bar_deepgray" : "bar_gray_01";
    // A row ends in one of three looks: unfinished shows the reward without a button, done adds
    // the button, and claimed hides both and shows the rewarded mark. Claimed wins over done.
    const bool claimable = !row.claimed && row.done;
    Show(view, "achieve_icon", !row.claimed);
    Show(view, "achieve_nub", !row.claimed);
    Show(view, "achieve_goldbtn03", claimable);
    Show(view, "achieve_rewarded", row.claimed);
}

void AchievementAdapter::Reflect(engine::TypeBuilder<AchievementAdapter>& type) {
    type.Base<engine::Script>()
        .Field("views", AdapterViews<AchievementAdapter>())
        .Field("rootTrans", &AchievementAdapter::rootTrans)
        .Field("uiTable", &AchievementAdapter::uiTable);
}

engine::Transform* AchievementAdapter::GetRowParent() const {
    return rootTrans ? rootTrans.TryGet() : Component::GetTransform();
}

void AchievementAdapter::Reset() {
    // Sorting comes before the base reset because rows are addressed by index, and GetItem must
    // already answer in the new order. The order puts claimable goals on top, then unfinished
    // ones, then claimed ones. Ids are compared as text, so "10" comes before "2".
    if (items) std::sort(items->begin(), items->end(), ClaimOrder<AchievementInfo>);
    AbsListAdapter::Reset();
    Settle(*GetGameObject());
}

void AchievementAdapter::ResetView(int index, engine::GameObject& view) {
    const auto achievement = GetItem(index);
    if (!achievement) return;
    try {
        ClaimRow row;
        row.name = achievement->name;
        row.description = achievement->description;
        GameContextBoolExpression* condition = achievement->expression;
        // The row counts on the condition's first key naming the saved counter and its second
        // value being the target. Anything shorter throws here, and std::stoi throws on text that
        // is no number or does not fit an int.
        if (!condition || condition->GameContextKeys().empty() || condition->Values().size() < 2) {
            throw std::runtime_error("the achievement " + achievement->id + " has no countable condition");
        }
        row.progress = GameContext::Instance().GetKvPref<int>(condition->GameContextKeys()[0], 0);
        row.target = std::stoi(condition->Values()[1]);
        // Whether it is done comes from the achievement's own condition, not from comparing the
        // two numbers shown.
        row.done = achievement->IsDone();
        row.claimed = achievement->is_rewarded;
        row.rewardId = achievement->reward_id;
        row.rewardCount = achievement->reward_count;
        FillClaimRow(view, index, row, engine::Value(achievement));
    } catch (const std::exception&) {
        // One malformed achievement hides its own row, and the others are still filled.
        view.SetActive(false);
    }
}

void DailyChallengeAdapter::Reflect(engine::TypeBuilder<DailyChallengeAdapter>& type) {
    type.Base<engine::Script>()
        .Field("views", AdapterViews<DailyChallengeAdapter>())
        .Field("rootTrans", &DailyChallengeAdapter::rootTrans)
        .Field("uiTable", &DailyChallengeAdapter::uiTable);
}

engine::Transform* DailyChallengeAdapter::GetRowParent() const {
    return rootTrans ? rootTrans.TryGet() : Component::GetTransform();
}

void DailyChallengeAdapter::Reset() {
    if (items) std::sort(items->begin(), items->end(), ClaimOrder<DailyChallengeInfo>);
    AbsListAdapter::Reset();
    Settle(*GetGameObject());
}

void DailyChallengeAdapter::ResetView(int index, engine::GameObject& view) {
    const auto challenge = GetItem(index);
    if (!challenge) return;
    ClaimRow row;
    row.name = challenge->name;
    row.description = challenge->description;
    // The counter runs on across challenges, so the value stored in init_value is taken off: a
    // counter of 57 with an init_value of 50 and a target of 10 shows 7/10.
    row.progress = GameContext::Instance().GetKvPref<int>(challenge->target_key, 0) - challenge->init_value;
    row.target = challenge->target_value;
    // The button follows this comparison while the sort asks IsDone(), so a change to one has to
    // be matched in the other.
    row.done = row.progress >= challenge->target_value;
    row.claimed = challenge->is_rewarded;
    row.rewardId = challenge->reward_id;
    row.rewardCount = challenge->reward_count;
    FillClaimRow(view, index, row, engine::Value(challenge));
}

void VipInfoAdapter::Reflect(engine::TypeBuilder<VipInfoAdapter>& type) {
    type.Base<engine::Script>()
        .Field("views", AdapterViews<VipInfoAdapter>())
        .Field("rootTrans", &VipInfoAdapter::rootTrans)
        .Field("uiTable", &VipInfoAdapter::uiTable);
}

engine::Transform* VipInfoAdapter::GetRowParent() const {
    return rootTrans ? rootTrans.TryGet() : Component::GetTransform();
}

void VipInfoAdapter::Reset() {
    GameData& data = GameData::Instance();
    // Looked up once per reset and before the base call, so that ResetView has the current level
    // at hand for its rows.
    currentVipInfo = data.GetCurrentVipInfo();
    nextVipInfo = data.GetNextVipInfo();
    AbsListAdapter::Reset();
}

void VipInfoAdapter::ResetView(int index, engine::GameObject& view) {
    const auto vip = GetItem(index);
    if (!vip) return;
    // Levels are compared by value, so an equal record in another object matches too. Without a
    // current level no row is highlighted.
    const bool current = currentVipInfo && *vip == *currentVipInfo;
    // Both cases set a colour and a frame, so a view used before does not keep its gold.
    const engine::Color colour = current ? goldColor : kWhite;
    if (auto* l = GetChild<engine::Label>(view, "VIP_vip011")) {
        l->text = vip->name;
        l->color = colour;
    }
    if (auto* l = GetChild<engine::Label>(view, "VIP_vip012")) {
        l->text = vip->description;
        l->color = colour;
    }
    if (auto* s = GetChild<engine::Sprite>(view, "")) s->spriteName = current ? "frame_08" : "frame_11";
}
