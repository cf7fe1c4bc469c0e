/*
 * Tests the video reward flow from button to payout with a fake host in place of the platform.
 * ShowOrrinAds remembers the placement and asks the host for a video; the host's reply is then
 * imitated by a message to the _OrrinAds object, and the next frame pays the reward and raises the
 * day's count. Other tests build a button by hand and check its look, whether it can be touched
 * and what a click does, depending on the tutorial mission, the host and the daily limit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CoreFixture.h"
#include "data/GameData.h"
#include "data/RegisterDataTypes.h"
#include "data/db/FenraSqliteHelper.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/host/Host.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/ads/OrrinAds.h"
#include "support/TempDir.h"
#include "ui/RegisterUiTypes.h"
#include "ui/click/WidgetClick.h"

namespace {

/// A host with or without a video ready, that records what it is asked.
class VideoHost : public engine::Host {
public:
    engine::Value Call(std::string_view method, std::span<const engine::Value> arguments) override {
        // Recorded before the answer is chosen, so questions such as isOrrinAdsReady are listed
        // too; a method without an answer here gets an empty value.
        calls.emplace_back(method);
        if (method == "isOrrinAdsReady") return engine::Value(ready);
        if (method == "showToast") toasts.push_back(arguments[0].As<std::string>());
        return {};
    }
    bool ready = true;
    std::vector<std::string> calls;
    std::vector<std::string> toasts;
};

class OrrinAdsTest : public CoreTest {
protected:
    OrrinAdsTest() {
        RegisterDataTypes();
        RegisterUiTypes();
        RegisterPlatformTypes();
        // The temporary data folder is set before this fixture first uses GameData, so the tests
        // work on data of their own.
        FenraSqliteHelper::SetDataPath(data.Path());
        engine::SetHost(&host);
        GameData::Instance();
    }
    ~OrrinAdsTest() override {
        // The host is a member of this fixture and GameData is shared, so both are let go here,
        // while the temporary folder still exists.
        engine::SetHost(nullptr);
        GameData::Clear();
    }

    int Count(const char* item) { return GameData::Instance().GetItemInfo(item)->count; }
    // Only queues the message; the reward is paid in the next RunFrame.
    void Finish() { runtime.PostMessage("_OrrinAds", "OrrinAdsFinish", {engine::Value(std::string())}); }

    void FinishTutorialMission() {
        auto mission = GameData::Instance().GetMissionInfo(OrrinAdsAdapter::kUnlockMission);
        mission->is_done = true;
        GameData::Instance().Update(mission);
    }

    /// A video button as a template would build it.
    OrrinAdsAdapter& Button(const std::string& key) {
        engine::GameObject* go = engine::GameObject::Create("video").Get();
        auto* sprite = go->AddComponent<engine::Sprite>();
        go->AddComponent<engine::ImageButton>()->target = engine::Ref<engine::Sprite>(sprite);
        go->AddComponent<engine::WidgetCollider>();
        go->AddComponent<WidgetClick>();
        auto part = [&](const char* name) {
            engine::GameObject* child = engine::GameObject::Create(name).Get();
            child->GetTransform()->SetParent(go->GetTransform(), false);
            return child;
        };
        auto* adapter = go->AddComponent<OrrinAdsAdapter>();
        adapter->key = key;
        adapter->btn = engine::Ref<engine::Sprite>(sprite);
        adapter->free = engine::Ref<engine::Label>(part("free")->AddComponent<engine::Label>());
        adapter->count = engine::Ref<engine::Label>(part("count")->AddComponent<engine::Label>());
        adapter->icon = engine::Ref<engine::Sprite>(part("icon")->AddComponent<engine::Sprite>());
        adapter->videoIcon = engine::Ref<engine::Sprite>(part("video")->AddComponent<engine::Sprite>());
        // The first frame runs only after key and the sprite and label references are set, as the
        // adapter needs them to show its state.
        runtime.RunFrame();
        return *adapter;
    }

    static bool Touchable(OrrinAdsAdapter& button) {
        return button.GetGameObject()->GetComponent<engine::WidgetCollider>()->IsEnabled();
    }

    TempDir data;
    VideoHost host;
};

TEST_F(OrrinAdsTest, AFinishedVideoGrantsTheLastPlacementEachTimeAndCountsItForTheDay) {
    OrrinAds& ads = OrrinAds::Instance();
    const int gold = Count("item02");
    Finish();
    runtime.RunFrame();
    EXPECT_EQ(Count("item02"), gold) << "no video was started";

    ads.ShowOrrinAds(OrrinAds::TYPE_GOLD);
    EXPECT_EQ(host.calls.back(), "showOrrinAds");
    Finish();
    // One start, two finishes: the placement stays remembered, so both pay.
    Finish();
    runtime.RunFrame();
    EXPECT_EQ(Count("item02"), gold + 2);
    EXPECT_EQ(OrrinAds::GetCurrentCount(OrrinAds::TYPE_GOLD), 2);
    EXPECT_TRUE(OrrinAds::IsKeyAvailable(OrrinAds::TYPE_GOLD)) << "gold has no daily limit";

    runtime.PostMessage("_OrrinAds", "OrrinAdsError", {engine::Value(std::string("failed"))});
    runtime.RunFrame();
    EXPECT_EQ(OrrinAds::GetCurrentCount(OrrinAds::TYPE_GOLD), 2);
}

TEST_F(OrrinAdsTest, EnergyVideosStopAtThreeADayUntilTheDayTurns) {
    OrrinAds& ads = OrrinAds::Instance();
    const int energy = Count("item03");
    ads.ShowOrrinAds(OrrinAds::TYPE_ENERGY);
    for (int i = 0; i < 3; ++i) Finish();
    runtime.RunFrame();
    EXPECT_FALSE(OrrinAds::IsKeyAvailable(OrrinAds::TYPE_ENERGY));
    const int limit = GameData::Instance().GetItemInfo("item03")->count_limit;
    // With 4 energy and a limit of 5, for example, three rewards end at 5 and not 7, though all
    // three still count for the day.
    EXPECT_EQ(Count("item03"), std::min(energy + 3, limit)) << "clamped at the energy's limit";

    OrrinAds::Reset();
    EXPECT_TRUE(OrrinAds::IsKeyAvailable(OrrinAds::TYPE_ENERGY));
    EXPECT_EQ(OrrinAds::GetMaxCount(OrrinAds::TYPE_DOUBLE), 1);
    EXPECT_EQ(OrrinAds::GetMaxCount("TYPE_OTHER"), OrrinAds::UNLIMIT);
    // An unknown placement gives a reward object with an empty ID, not null, and has no daily
    // limit.
    EXPECT_TRUE(OrrinAds::GetReward("TYPE_OTHER")->ID.empty());
}

TEST_F(OrrinAdsTest, VideoButtonsStayGreyAndUntouchableUntilTheTutorialMissionIsDone) {
    OrrinAdsAdapter& energy = Button(OrrinAds::TYPE_ENERGY);
    OrrinAdsAdapter& doubled = Button(OrrinAds::TYPE_DOUBLE);
    EXPECT_FALSE(Touchable(energy));
    EXPECT_EQ(energy.btn->spriteName, energy.pressedSprite);
    EXPECT_FLOAT_EQ(energy.free->color.r, 0.5f);
    EXPECT_FALSE(doubled.btn->IsEnabled()) << "the double reward hides";

    FinishTutorialMission();
    // The buttons change by themselves, so they get a second and a half of frames to take in the
    // finished mission.
    RunSeconds(1.5f);
    EXPECT_TRUE(Touchable(energy));
    EXPECT_EQ(energy.btn->spriteName, energy.normalSprite);
    EXPECT_EQ(energy.count->text, "+1");
    EXPECT_EQ(energy.icon->spriteName, "im_energy");
    EXPECT_FLOAT_EQ(energy.free->color.r, 1);
    EXPECT_TRUE(doubled.btn->IsEnabled());
    EXPECT_FALSE(doubled.icon->IsEnabled()) << "the double reward has no icon of its own";
}

TEST_F(OrrinAdsTest, WithoutAVideoTheButtonStaysTouchableAndAClickOnlySaysSo) {
    FinishTutorialMission();
    host.ready = false;
    OrrinAdsAdapter& gold = Button(OrrinAds::TYPE_GOLD);
    // It looks pressed but keeps its collider, since the click has to get through for the toast to
    // appear.
    EXPECT_TRUE(Touchable(gold));
    EXPECT_EQ(gold.btn->spriteName, gold.pressedSprite);
    gold.OnVideoClick(gold.GetGameObject(), {});
    ASSERT_EQ(host.toasts.size(), 1u);
    EXPECT_EQ(host.toasts[0], OrrinAds::kNoVideo);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "showOrrinAds"), 0);

    host.ready = true;
    // No frame has run since ready changed, so the click must ask the host anew and not rely on
    // the last look of the button.
    gold.OnVideoClick(gold.GetGameObject(), {});
    EXPECT_EQ(host.calls.back(), "showOrrinAds");
    EXPECT_EQ(OrrinAds::Instance().lastKey, OrrinAds::TYPE_GOLD);
}

TEST_F(OrrinAdsTest, AnEnergyButtonAtTheDaysLimitTurnsGreyAndUntouchable) {
    FinishTutorialMission();
    OrrinAds::SetCurrentCount(OrrinAds::TYPE_ENERGY, 3);
    OrrinAdsAdapter& energy = Button(OrrinAds::TYPE_ENERGY);
    EXPECT_FALSE(Touchable(energy));
    EXPECT_EQ(energy.btn->spriteName, energy.pressedSprite);
    // Called directly, past the disabled collider. The host has a video ready, so the toast comes
    // from the daily limit alone.
    energy.OnVideoClick(energy.GetGameObject(), {});
    EXPECT_EQ(host.toasts, std::vector<std::string>{OrrinAds::kNoVideo});
}

}  // namespace
