/*
 * Runs rewarded videos from the button press to the reward. OrrinAdsAdapter checks the placement
 * and passes its key to OrrinAds, which remembers it and asks the platform for a video. The finish
 * message then grants the reward, opens the reward screen and raises the placement's stored count.
 * The adapter reads that count and the platform's readiness again at intervals to repaint its
 * button, so the two classes need no direct notification.
 */
#include "platform/ads/OrrinAds.h"

#include "core/Logger.h"
#include "data/GameData.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "framework/PellamVantor.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/result/WinState.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/UIState.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr const char* kWinScreen = "WinState";
constexpr const char* kRewardScreen = "RewardState";
constexpr const char* kRewardTitle = "VIDEO REWARD";
constexpr const char* kCashIcon = "UI/2_all_01.im_money";
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

std::shared_ptr<ItemInfo> MakeItem(std::string id, std::string name, std::string icon, int count) {
    auto item = std::make_shared<ItemInfo>();
    item->ID = std::move(id);
    item->name = std::move(name);
    item->icon = std::move(icon);
    item->count = count;
    return item;
}

/// Reads the win screen's total reward and hides its double-reward button; a win screen made here for the
/// purpose has a total of 0.
int TakeDoubleReward() {
    const auto screen = WidgetManager::Instance().GetState<WinState>();
    if (!screen) {
        Logger::E(std::string("no ") + kWinScreen + " to double the reward of");
        return 0;
    }
    screen->HideDoubleReward();
    return screen->totalReward;
}

}  // namespace

void OrrinAds::ShowOrrinAds() {
    PellamPlatform::ShowOrrinAds();
}

bool OrrinAds::IsOrrinAdsReady() {
    return PellamPlatform::IsOrrinAdsReady();
}

void OrrinAds::ShowOrrinAds(const std::string& key) {
    // Stored before the video is requested, because the finish handler ignores its message text
    // and knows the placement only from here.
    lastKey = key;
    ShowOrrinAds();
}

// Only the finish message has an effect, but Reflect registers these three as well, so they must
// exist.
void OrrinAds::OrrinAdsError(const std::string& /*text*/) {}
void OrrinAds::OrrinAdsReady(const std::string& /*text*/) {}
void OrrinAds::OrrinAdsStart(const std::string& /*text*/) {}

void OrrinAds::OrrinAdsFinish(const std::string& /*text*/) {
    // Until a video has been started with a key there is no placement to reward or count.
    if (lastKey.empty()) return;
    Reward(lastKey);
    SetCurrentCount(lastKey, GetCurrentCount(lastKey) + 1);
}

void OrrinAds::Reward(const std::string& key) {
    std::shared_ptr<ItemInfo> item = GetReward(key);
    if (key == TYPE_DOUBLE) {
        const int total = TakeDoubleReward();
        // GetReward gives only a placeholder for this placement, so its ID, count and icon are
        // replaced: a win total of 250 becomes 250 of ID_BUCKS.
        item->ID = GameData::ID_BUCKS;
        item->count = total;
        item->icon = kCashIcon;
    } else if (key != TYPE_GOLD && key != TYPE_ENERGY) {
        // An unknown key leaves here, before anything is granted or shown.
        return;
    }
    // The grant comes before the reward screen opens, so it does not depend on that screen.
    GameData::Instance().UpdateItemInfo(item->ID, item->count, true);
    Args messages{engine::Value(std::string(kRewardTitle)), engine::Value(item)};
    PellamVantor::Instance().UINext(kRewardScreen, &messages);
}

std::shared_ptr<ItemInfo> OrrinAds::GetReward(const std::string& key) {
    if (key == TYPE_GOLD) return MakeItem(GameData::ID_GOLDS, "Gold", "UI/2_all_01.im_gold", 1);
    if (key == TYPE_ENERGY) return MakeItem(GameData::ID_ENERGY, "Energy", "UI/2_all_01.im_energy", 1);
    // The empty icon tells OnVideoAds to hide the icon and leave the count text alone.
    if (key == TYPE_DOUBLE) return MakeItem(TYPE_DOUBLE, "Double Reward", "", 1);
    // Returns an empty item and not null, because callers read its fields without a test.
    return std::make_shared<ItemInfo>();
}

int OrrinAds::GetMaxCount(const std::string& key) {
    if (key == TYPE_ENERGY) return 3;
    if (key == TYPE_DOUBLE) return 1;
    // Gold and any unknown key have no limit.
    return UNLIMIT;
}

bool OrrinAds::IsKeyAvailable(const std::string& key) {
    const int limit = GetMaxCount(key);
    // UNLIMIT is -1, so it needs its own test: no count from 0 up is below it. With the energy
    // limit of 3, counts 0, 1 and 2 pass and 3 fails.
    return limit == UNLIMIT || GetCurrentCount(key) < limit;
}

int OrrinAds::GetCurrentCount(const std::string& key) {
    // The placement key is also the storage key, so changing a TYPE_ string would leave its saved
    // count behind. A count never saved reads as 0.
    return engine::PlayerPrefs::GetInt(key, 0);
}

void OrrinAds::SetCurrentCount(const std::string& key, int count) {
    engine::PlayerPrefs::SetInt(key, count);
}

void OrrinAds::Reset() {
    // Gold is included although it has no limit, since its finished videos are counted too. A new
    // placement with a limit must be added to this list.
    for (const char* key : {TYPE_GOLD, TYPE_ENERGY, TYPE_DOUBLE}) SetCurrentCount(key, 0);
}

void OrrinAds::Reflect(engine::TypeBuilder<OrrinAds>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
    type.Field("lastKey", &OrrinAds::lastKey)
        .Method("OrrinAdsError", &OrrinAds::OrrinAdsError)
        .Method("OrrinAdsFinish", &OrrinAds::OrrinAdsFinish)
        .Method("OrrinAdsReady", &OrrinAds::OrrinAdsReady)
        .Method("OrrinAdsStart", &OrrinAds::OrrinAdsStart);
}

void OrrinAdsAdapter::OnStart() {
    if (auto* click = GetGameObject()->GetComponent<WidgetClick>()) {
        click->onClick.Add({this, &OrrinAdsAdapter::OnVideoClick});
    }
    lastCheckTime = engine::Time::Now();
    // Paints the button at once, without waiting for the first interval to pass.
    OnVideoAds(OrrinAds::Instance());
}

void OrrinAdsAdapter::OnFrame() {
    // After a check at 10.0, a frame at exactly 11.0 still waits and one at 11.02 refreshes. The
    // time is then set to now, so a long pause leads to one refresh and not a burst.
    if (engine::Time::Now() - lastCheckTime <= kRefreshSeconds) return;
    lastCheckTime = engine::Time::Now();
    OnVideoAds(OrrinAds::Instance());
}

void OrrinAdsAdapter::OnDestroyed() {
    if (auto* click = GetGameObject()->GetComponent<WidgetClick>()) {
        // Matches the handler added in OnStart, so that the click component does not keep a
        // callback to a destroyed script.
        click->onClick.Remove({this, &OrrinAdsAdapter::OnVideoClick});
    }
}

void OrrinAdsAdapter::SetLook(Look look) {
    const bool active = look == Look::Active;
    const std::string& shown = active ? normalSprite : pressedSprite;
    if (btn) btn->spriteName = shown;
    if (auto* button = GetGameObject()->GetComponent<engine::ImageButton>()) {
        button->normalSprite = shown;
        button->hoverSprite = shown;
        // The inactive look swaps the two sprites, so a press still changes the picture.
        button->pressedSprite = active ? pressedSprite : normalSprite;
        button->Refresh();
    }
    const engine::Color tint = active ? kWhite : kGrey;
    for (engine::Widget* widget :
         {static_cast<engine::Widget*>(btn.TryGet()), static_cast<engine::Widget*>(free.TryGet()),
          static_cast<engine::Widget*>(count.TryGet()), static_cast<engine::Widget*>(icon.TryGet()),
          static_cast<engine::Widget*>(videoIcon.TryGet())}) {
        // Any of these references may be unset, hence the null test.
        if (widget) widget->color = tint;
    }
}

void OrrinAdsAdapter::ShowParts(bool shown) {
    for (engine::Widget* widget :
         {static_cast<engine::Widget*>(btn.TryGet()), static_cast<engine::Widget*>(free.TryGet()),
          static_cast<engine::Widget*>(count.TryGet()), static_cast<engine::Widget*>(icon.TryGet()),
          static_cast<engine::Widget*>(videoIcon.TryGet())}) {
        if (widget) widget->SetEnabled(shown);
    }
}

void OrrinAdsAdapter::SetTouchable(bool touchable) {
    if (auto* collider = GetGameObject()->GetComponent<engine::WidgetCollider>()) collider->SetEnabled(touchable);
}

void OrrinAdsAdapter::OnVideoAds(OrrinAds& /*ads*/) {
    const auto mission = GameData::Instance().GetMissionInfo(kUnlockMission);
    // The mission lock comes first and overrides both the count and the video's readiness. A
    // missing mission record counts as not done.
    if (!mission || !mission->is_done) {
        SetLook(Look::Inactive);
        SetTouchable(false);
        if (key == OrrinAds::TYPE_DOUBLE) ShowParts(false);
        return;
    }
    if (OrrinAds::IsKeyAvailable(key)) {
        // Undoes what an earlier pass may have hidden or locked. It must precede the icon code
        // below, because it enables every part, including an icon that has nothing to show.
        ShowParts(true);
        SetTouchable(true);
        const std::shared_ptr<ItemInfo> reward = OrrinAds::GetReward(key);
        if (reward->icon.empty()) {
            if (icon) icon->SetEnabled(false);
        } else {
            if (count) count->text = "+" + std::to_string(reward->count);
            WidgetRes::SetSprite(icon.TryGet(), reward->icon);
        }
        // Without a video the button stays touchable, so that a tap says why nothing plays.
        SetLook(OrrinAds::IsOrrinAdsReady() ? Look::Active : Look::Inactive);
        return;
    }
    // The limit is reached: the double-reward button disappears, while the others stay visible in
    // grey.
    if (key == OrrinAds::TYPE_DOUBLE) {
        ShowParts(false);
    } else {
        SetLook(Look::Inactive);
    }
    SetTouchable(false);
}

void OrrinAdsAdapter::OnVideoClick(engine::GameObject*, const engine::Value&) {
    // Tested again on the tap, as the painted state can be about a second old. A used-up limit and
    // a missing video give the same message.
    if (!OrrinAds::IsKeyAvailable(key) || !OrrinAds::IsOrrinAdsReady()) {
        PellamPlatform::ShowToast(OrrinAds::kNoVideo);
        return;
    }
    OrrinAds::Instance().ShowOrrinAds(key);
}

// The class never assigns its key or widget references itself, so their values come from outside.
void OrrinAdsAdapter::Reflect(engine::TypeBuilder<OrrinAdsAdapter>& type) {
    type.Base<engine::Script>()
        .Field("key", &OrrinAdsAdapter::key)
        .Field("btn", &OrrinAdsAdapter::btn)
        .Field("free", &OrrinAdsAdapter::free)
        .Field("count", &OrrinAdsAdapter::count)
        .Field("icon", &OrrinAdsAdapter::icon)
        .Field("videoIcon", &OrrinAdsAdapter::videoIcon)
        .Field("normalSprite", &OrrinAdsAdapter::normalSprite)
        .Field("pressedSprite", &OrrinAdsAdapter::pressedSprite)
        .Field("lastCheckTime", &OrrinAdsAdapter::lastCheckTime);
}
