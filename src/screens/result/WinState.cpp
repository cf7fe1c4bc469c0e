/*
 * Runs the screen after a won mission: it works out the pay, grants it, animates the figures and
 * leads on to the next scene. Reset computes the reward while the mission still carries its old
 * is_done flag, and only then lets Grant credit it, mark the mission done and open the next one.
 * Input stays locked until ShowButtons reveals the buttons, releases the lock and stops game time,
 * which is why the animations measure real time. Delayed steps may outlive the screen, so they
 * hold weak references or check the current screen before they touch it.
 */
#include "screens/result/WinState.h"

#include <algorithm>

#include "core/device/SysInfoManager.h"
#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiRoot.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "framework/startup/Global.h"
#include "gameplay/player/PlayerServices.h"
#include "missions/GameManager.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "screens/result/ResultHelpers.h"
#include "ui/manager/WidgetManager.h"
#include "ui/mask/BlackUIMask.h"

namespace {

constexpr const char* kNumbers = "win_01_panelwin01/win_01_panelnub0";
constexpr const char* kJoin = "win_01_panelwin01/win_01_join01";
constexpr const char* kProgress = "win_01_panelwin01/win_01_panelnub01/progress";
constexpr const char* kSparks = "Effect/Fire_sparks_A";
/// How long the sparks burn before they go.
constexpr float kSparksSeconds = 3;

}  // namespace

// The running game's own parameter is preferred, and the stored "Playing" parameter is used when
// there is no manager or its parameter has no mission. Null means that neither knows one, and
// callers have to allow for it.
std::shared_ptr<MissionInfo> FinishedMission() {
    if (GameManager* manager = GameManager::TryInstance()) {
        if (manager->playingSceneParam && manager->playingSceneParam->missionInfo) {
            return manager->playingSceneParam->missionInfo;
        }
    }
    auto param = Global::GetSceneParam<PlayingSceneParam>("Playing");
    return param ? param->missionInfo : nullptr;
}

// A first win and an event mission pay in full, and any other repeat pays kReplayRate. It has to
// be asked before Grant sets is_done, or a first win would count as a repeat.
float WinState::RewardRate(const MissionInfo& mission) {
    if (!mission.is_done || mission.type == MissionInfo::TYPE_EVENT) return 1;
    return kReplayRate;
}

// Each part is cut down to a whole number before the sum, so the total equals the figures shown.
// With a rate of 0.5, a reward_num of 101 and a missionExtra of 0.5, the base is 50 and the vip
// part 25. Both extras build on the already reduced base, so a replay lowers them too.
WinState::Reward WinState::ComputeReward(const MissionInfo& mission, float rate, int headShots, float missionExtra) {
    Reward reward;
    reward.base = int(rate * float(mission.reward_num));
    reward.headShot = int(float(reward.base * headShots) * kHeadShotShare);
    reward.vip = int(missionExtra * float(reward.base));
    reward.total = reward.base + reward.headShot + reward.vip;
    reward.experience = int(rate * float(mission.exp));
    return reward;
}

void WinState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.54f}, {1, 1});
    AddCompHolder(panel);
}

// Group 3 gives win_01_panelwin01/win_01_panelnub03/win_01_nub201. The groups run from 1 to 5, in
// the order of the list in Grant.
engine::Label* WinState::NumberLabel(int group) const {
    return panel->GetComponent<engine::Label>(std::string(kNumbers) + std::to_string(group) + "/win_01_nub201");
}

void WinState::Reset(const UIMessages& messages) {
    AbsRoduzaPanelState::Reset(messages);
    GameData& data = GameData::Instance();
    if (BlackUIMask* mask = BlackUIMask::TryInstance()) mask->HideBlackTopBottom();
    PlayerServices::Get().StopSound("breath");
    WidgetManager::Instance().SetLocked(true);
    lockInReset = true;

    const std::shared_ptr<MissionInfo> mission = FinishedMission();
    const std::shared_ptr<MissionInfo> next = mission ? data.GetNextMissionInfo(mission) : nullptr;
    Reward reward;
    if (mission) {
        rewardRate = RewardRate(*mission);
        auto vip = data.GetCurrentVipInfo();
        // Without a current VIP record the extra share is 0, so the vip part of the reward is 0 as
        // well.
        reward = ComputeReward(*mission, rewardRate, GameContext::Instance().og_headshot_count(),
                               vip ? vip->mission_extra : 0);
        totalReward = reward.total;
    }

    // These four stay hidden until ShowButtons turns them on.
    for (const char* part : {"win_01_panelquit", "win_01_panelnext", "orrinads_view", kJoin}) {
        SetObjectActive(panel, part, false);
    }
    // The sparks are left out unless the device ranks as high, and also when the UI camera or the
    // prefab is not there.
    Screens::DelayReal(
        [] {
            if (!SysInfoManager::IsSysLevelHigh()) return;
            WidgetManager* manager = WidgetManager::TryInstance();
            auto sparks = engine::Resources::Load<engine::GameObject>(kSparks);
            if (!manager || !manager->uiCamera || !sparks) return;
            const engine::Vec3 at = manager->uiCamera->GetTransform()->GetPosition() + engine::Vec3(-1, 0, -3);
            engine::SceneRuntime& runtime = engine::SceneRuntime::Get();
            // Held as a reference that can run empty, because the sparks may already have been
            // destroyed, for instance by a scene change, when the delay ends.
            const engine::Ref<engine::GameObject> made(runtime.Instantiate(*sparks, at, engine::Quat(1, 0, 0, 0)));
            Screens::DelayReal(
                [made] {
                    if (engine::GameObject* live = made.TryGet()) engine::SceneRuntime::Get().Destroy(live);
                },
                kSparksSeconds);
        },
        kSparksAt);
    // The type is copied now so that the delayed call does not depend on the mission record; 0
    // stands in when there is no mission.
    const int type = mission ? mission->type : 0;
    const std::weak_ptr<WinState> weak = std::static_pointer_cast<WinState>(shared_from_this());
    Screens::DelayReal(
        [weak, type] {
            if (auto self = weak.lock()) self->ShowButtons(type);
        },
        kButtonsAt);
    if (auto* vipLevel = panel->GetComponent<engine::Label>(std::string(kJoin) + "/main_vip_level")) {
        vipLevel->text = data.GetVipName();
    }
    if (auto* info = panel->GetComponent<engine::Label>("win_01_wininfo"); info && mission) {
        info->text = OneLine(mission->description);
    }

    // Without messages the screen is shown but pays nothing, and the rolls and the progress bar do
    // not start.
    if (!messages.empty() && mission) Grant(mission, next, reward);

    auto vip = data.GetCurrentVipInfo();
    // A VIP record with no points counts as no VIP, so the join button and its label are still
    // offered.
    const bool noVip = !vip || vip->vip_point < 1;
    // The widgets are disabled here rather than their object, so ShowButtons can switch the whole
    // join group on without bringing the button back for a VIP.
    SetWidgetsEnabled(panel, std::string(kJoin) + "/win_01_join01", noVip);
    SetWidgetsEnabled(panel, std::string(kJoin) + "/win_01_join01label", noVip);
}

// Called through the delay set in Reset, when the panel's object may be gone. Daily and black ops
// missions do not get the orrinads_view button.
void WinState::ShowButtons(int missionType) {
    if (!panel || !panel->go) return;
    SetObjectActive(panel, "win_01_panelquit", true);
    SetObjectActive(panel, "win_01_panelnext", true);
    if (missionType != MissionInfo::TYPE_DAILY && missionType != MissionInfo::TYPE_BLACKOPS) {
        SetObjectActive(panel, "orrinads_view", true);
    }
    SetObjectActive(panel, kJoin, true);
    WidgetManager::Instance().SetLocked(false);
    // From here on game time stands still, so every way out that goes through LoadingState sets
    // the scale back to 1 first.
    PellamVantor::Instance().SetTimeScale(0);
}

// The order matters: levels are read around the experience update, and is_done is read before it
// is set. The rolls only draw, as the pay itself is credited at once and does not wait for them.
void WinState::Grant(const std::shared_ptr<MissionInfo>& mission, const std::shared_ptr<MissionInfo>& next,
                     const Reward& reward) {
    GameData& data = GameData::Instance();
    GameContext& context = GameContext::Instance();
    // The pay, the mission done and the next one open are written together or not at all.
    const GameData::Batch won(data);
    Handler& handler = Handler::Instance();
    // The order follows the panel's number groups: experience in group 1, then base, head shots,
    // vip part, and the total in group 5.
    const int rolled[] = {reward.experience, reward.base, reward.headShot, reward.vip, reward.total};
    for (int group = 1; group <= 5; ++group) {
        handler.StartCoroutineCustom(
            NumberRoll(engine::Ref<engine::Label>(NumberLabel(group)), 0, rolled[group - 1], kRollSeconds));
    }
    data.UpdateItemInfo(GameData::ID_BUCKS, reward.total, true);

    // Read before the experience is added, so that the rows fetched afterwards can be compared
    // with them to detect a new level.
    const std::shared_ptr<Levelup> before = data.GetCurrentLevelup();
    const std::shared_ptr<Levelup> nextLevel = data.GetNextLevelup();
    const float progressBefore = data.GetLevelupProgress();
    data.UpdateItemInfo("itemexp", reward.experience, true);
    const std::shared_ptr<Levelup> after = data.GetCurrentLevelup();
    const float progressAfter = data.GetLevelupProgress();
    // The mission is tested first because RateCheck uses up its single chance when it succeeds;
    // other missions must not reach it.
    const bool rate = mission->ID == "MissionInfo_03" && RateCheck();

    const engine::Ref<engine::Sprite> progress(panel->GetComponent<engine::Sprite>(kProgress));
    // The rows are compared as pointers. A level up means that the former next row is now the
    // current one; the last test keeps a row that was already current from being rewarded again.
    if (after && after == nextLevel && before != nextLevel) {
        // The bar starts from empty, since the progress now belongs to the new level.
        handler.StartCoroutineCustom(ProgressTo(progress, 0, progressAfter, kRollSeconds));
        data.UpdateItemInfo(after->type, after->count, true);
        // The ads wait longer after a level up than the 3 seconds used otherwise.
        adTime = 3.7f;
        // The level's reward is already credited above; only its dialog is dropped when the rating
        // dialog is due.
        if (!rate) {
            auto item = std::make_shared<ItemInfo>();
            item->ID = after->type;
            if (auto row = data.GetItemInfo(after->type)) item->icon = row->icon;
            // The count is what this level grants, not the count held in the player's item record,
            // which lends only its icon.
            item->count = after->count;
            const std::string title = "LEVEL UP TO " + std::to_string(after->level) + "!";
            const std::weak_ptr<WinState> weak = std::static_pointer_cast<WinState>(shared_from_this());
            Screens::DelayReal(
                [weak, title, item] {
                    // Only over the win screen: a player who has left it meanwhile is not stopped by the dialog.
                    if (weak.expired() || Screens::CurrentKey() != "WinState") return;
                    Screens::Next("RewardState", {title, std::vector<std::shared_ptr<ItemInfo>>{item}});
                },
                kLevelDialogAt);
        }
        context.st_current_level(after->level);
        AnalyticsLogger::Instance().Level(after->level);
    } else {
        if (after) context.st_current_level(after->level);
        adTime = 3;
        // A bar that would run backwards starts from empty instead: going from 0.8 to 0.1 it fills
        // from 0 to 0.1, while from 0.2 to 0.5 it starts at 0.2.
        const float from = progressBefore > progressAfter ? 0 : progressBefore;
        handler.StartCoroutineCustom(ProgressTo(progress, from, progressAfter, kRollSeconds));
    }
    context.st_bucks_earned(context.st_bucks_earned() + reward.total);

    // Has to be tested before the flag is set below, or a first win would be logged as a retry.
    if (mission->is_done) {
        AnalyticsLogger::Instance().Mission_Retry_Complete(mission->ID);
    } else {
        AnalyticsLogger::Instance().Mission_First_Complete(mission->ID);
    }
    context.st_mission_complete(context.st_mission_complete() + 1);
    mission->is_done = true;
    // A daily mission sets only the daily flag, even if it belongs to the Easter group; other
    // Easter missions raise the event counter by one.
    if (mission->type == MissionInfo::TYPE_DAILY) {
        context.daily_mission_complete(true);
    } else if (mission->mission_group == MissionInfo::GROUP_EASTER) {
        context.SetKvPref<int>(GameContext::sEventKey, context.GetKvPref<int>(GameContext::sEventKey, 0) + 1);
    }
    data.Update(mission);
    context.SetKvPref<std::string>("TMP_MISSION", mission->ID);
    if (auto offer = data.GetLtoInfo(mission->ID)) offer->Init();
    // There may be no mission to open after this one.
    if (next) {
        next->is_locked = false;
        data.Update(next);
    }
}

// Returns true when the rating dialog has been scheduled, which tells Grant to leave out the level
// dialog. It refuses while ads are already on, once the key is set, or when another screen is
// current.
bool WinState::RateCheck() {
    GameContext& context = GameContext::Instance();
    const std::string key(GameContext::RATE);
    if (GameContext::SHOW_ADS || context.GetKvPref<bool>(key, false) || Screens::CurrentKey() != "WinState") {
        return false;
    }
    // Set at scheduling time, so a player who leaves before the dialog opens is not asked again.
    context.SetKvPref<bool>(key, true);
    Screens::DelayReal(
        [] {
            // Ads are switched on even if the dialog is then skipped, so this has to stay ahead of
            // the screen check.
            GameContext::SHOW_ADS = true;
            // Only over the win screen: a player who has left it is on the way to another scene.
            if (Screens::CurrentKey() != "WinState") return;
            WidgetManager::Instance().SetLocked(false);
            Screens::Next("RateState");
        },
        kRateDialogAt);
    return true;
}

// The delay is taken from adTime at the moment of the call, so a value that Grant sets later has
// no effect on it. SHOW_ADS is read only when the delay ends and so reflects a change made by
// RateCheck in between. The callback uses static members alone and needs no hold on the screen.
void WinState::OnShowAds() {
    Screens::DelayReal(
        [] {
            if (!GameContext::SHOW_ADS) return;
            // Even counts bring an ad and odd ones only the banner; LoseState raises the same
            // counter.
            if (sShowCount % 2 == 0) PellamPlatform::ShowAds();
            ++sShowCount;
            PellamPlatform::ShowFeatureviewRect(PellamPlatform::LAND_BOTTOM);
        },
        adTime);
}

void WinState::OnHideAds() {
    PellamPlatform::HideFeatureview();
}

void WinState::HideDoubleReward() {
    SetObjectActive(panel, "orrinads_view", false);
}

// Counts up on real time, one step per frame. From 0 to 300 over 2 seconds, the label reads 150
// after 1 second. The label is fetched anew for each write because it can disappear while the
// coroutine waits.
engine::Routine WinState::NumberRoll(engine::Ref<engine::Label> label, int from, int to, float time) {
    if (engine::Label* live = label.TryGet()) live->text = std::to_string(from);
    const float start = engine::Time::RealTime();
    for (float elapsed = 0; elapsed < time; elapsed = engine::Time::RealTime() - start) {
        if (engine::Label* live = label.TryGet()) live->text = std::to_string(int(elapsed * float(to - from) / time));
        co_yield nullptr;
    }
    // The loop ends on whichever frame passes the time, so the exact figure is written once more.
    if (engine::Label* live = label.TryGet()) live->text = std::to_string(to);
}

// Moves the fill evenly on real time: from 0.2 to 0.6, half the time gives 0.4. The sprite may
// vanish between frames, and the last write lands exactly on the target.
engine::Routine WinState::ProgressTo(engine::Ref<engine::Sprite> sprite, float from, float to, float time) {
    const float start = engine::Time::RealTime();
    for (float elapsed = 0; elapsed < time; elapsed = engine::Time::RealTime() - start) {
        const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
        if (engine::Sprite* live = sprite.TryGet()) live->fillAmount = from + (to - from) * t;
        co_yield nullptr;
    }
    if (engine::Sprite* live = sprite.TryGet()) live->fillAmount = to;
}

void WinState::Load(const std::string& scene, const std::shared_ptr<ISceneParam>& param) {
    PellamVantor::Instance().SceneLoadAsync(scene, "Loading", param);
}

void WinState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    const std::string& name = go->GetName();
    // A pointer of its own, because the branches below overwrite playing->missionInfo, which may
    // be where this mission came from.
    const std::shared_ptr<MissionInfo> mission = FinishedMission();
    GameData& data = GameData::Instance();
    WidgetManager& manager = WidgetManager::Instance();
    if (name == "win_01_next01") {
        const std::string id = mission ? mission->ID : std::string();
        auto playing = Global::GetSceneParam<PlayingSceneParam>("Playing");
        if (id == "MissionInfo_01" || id == "MissionInfo_02") {
            // The next guided mission starts at once, under the loading cover of the mission.
            playing->missionInfo = data.GetNextMissionInfo(mission);
            // The stored parameter itself was changed and is handed on, so the scene starts with
            // the new mission.
            Load("Playing", playing);
            if (BlackUIMask* mask = BlackUIMask::TryInstance()) {
                mask->ShowFakeLoading();
                mask->UpdateFakeLoading(0, false);
            }
            manager.SetLocked(true);
        } else if (id == "MissionInfo_add01") {
            // A fresh parameter with nothing set: the main scene is told neither a screen nor a
            // mission.
            Load("Main", std::make_shared<MainSceneParam>());
            manager.SetLocked(true);
        } else {
            PellamVantor::Instance().SetTimeScale(1);
            Screens::Next("LoadingState");
            auto param = std::make_shared<MainSceneParam>();
            // Easter missions return to the festival screen, and the stored parameter keeps its
            // mission.
            if (mission && mission->mission_group == MissionInfo::GROUP_EASTER) {
                param->nextState = MainSceneParam::STATE_FESTIVAL;
            } else {
                param->nextState = MainSceneParam::STATE_MISSION;
                playing->missionInfo = mission ? data.GetNextMissionInfo(mission) : nullptr;
                // After the last mission there is no next one, and the mission screen is opened
                // without a mission.
                if (playing->missionInfo) param->missionInfo = playing->missionInfo;
            }
            Load("Main", param);
            manager.SetLocked(true);
        }
    } else if (name == "win_01_quit01") {
        PellamVantor::Instance().SetTimeScale(1);
        Screens::Next("LoadingState");
        // Quitting passes no parameter at all, unlike the other ways to the main scene.
        Load("Main", nullptr);
        manager.SetLocked(true);
    } else if (name == "win_01_join01") {
        PellamVantor::Instance().SetTimeScale(1);
        Screens::Next("LoadingState");
        auto param = std::make_shared<MainSceneParam>();
        param->nextState = MainSceneParam::STATE_VIP;
        Load("Main", param);
    }
}
