#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "data/GameData.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "missions/tutorials/RoduzaTutorial.h"
#include "screens/MenuFixture.h"
#include "screens/bases/Screens.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"
#include "ui/styles/WidgetRes.h"

using namespace engine;

namespace {

/// The messages a screen needs to open with, by class name; a screen not listed opens with none. A screen
/// that needs more joins here.
const std::map<std::string, std::function<UIMessages()>>& OpeningMessages() {
    static const std::map<std::string, std::function<UIMessages()>> messages = {
        {"FestivalState", [] { return UIMessages{GameData::Instance().SelectAll<FestivalInfo>().back()}; }},
        {"GuideState", [] { return UIMessages{GameData::Instance().SelectAll<GuideInfo>().front()}; }},
        {"PaintSelectState", [] { return UIMessages{GameData::Instance().GetEquipedWeaponInfo(1)}; }},
        // As a bought pack shows what it gave.
        {"RewardState",
         [] {
             GameData& data = GameData::Instance();
             const auto pack = data.GetLtoInfoByKey("Elite_01");
             return UIMessages{Value(pack->name), Value(data.GetItemInfos(*pack))};
         }},
        // As the mission screen opens it on a weapon below a mission's recommendation.
        {"RecommendState",
         [] {
             const std::vector<MissionInfo::RecommendInfo> wanted = {{"KEY_DAMAGE", 22}, {"KEY_ZOOM", 46}};
             return UIMessages{GameData::Instance().GetEquipedWeaponInfo(1), wanted};
         }},
        // As a power-up's card opens it.
        {"PowerUpsBuyState", [] { return UIMessages{std::string(GameData::ID_EXPLODEBULLET)}; }},
        // As the main screen's upgrade button opens it, on the weapon shown there.
        {"WeaponUpgradeState", [] { return UIMessages{GameData::Instance().GetEquipedWeaponInfo(1)}; }},
        {"RecommendWeaponState",
         [] {
             GameData& data = GameData::Instance();
             return UIMessages{data.GetWeaponInfo("WeaponInfo_05"), data.GetLtoInfoByKey("WeaponInfo_05")};
         }},
        {"RecommendPackageState", [] { return UIMessages{GameData::Instance().GetLtoInfoByKey("Elite_01")}; }},
        {"OneTimeOfferState",
         [] {
             GameData& data = GameData::Instance();
             return UIMessages{data.SelectAll<GuideInfo>().front(), data.GetWeaponInfo("WeaponInfo_05")};
         }},
    };
    return messages;
}

/// The screens that belong to a mission; they open once the first mission's scene is in, the mission's own
/// screen first.
const std::vector<std::string> kMissionScreens = {"PlayingState", "PauseState", "WinState", "LoseState"};

bool InMission(const std::string& key) {
    return std::find(kMissionScreens.begin(), kMissionScreens.end(), key) != kMissionScreens.end();
}

/// Every screen class the build registers, but the bases.
std::vector<std::string> RegisteredScreens() {
    std::vector<std::string> keys;
    const TypeInfo* panel = TypeRegistry::Get().Of<AbsWidgetPanelState>();
    const TypeInfo* dialog = TypeRegistry::Get().Of<AbsWidgetDialogState>();
    for (const TypeInfo* type : TypeRegistry::Get().All()) {
        if (!type->CanCreate()) continue;
        if ((panel && type->IsA(*panel)) || (dialog && type->IsA(*dialog))) keys.push_back(type->Name());
    }
    return keys;
}

/// The names of the sprites shown below an object that their atlas lacks.
std::vector<std::string> UnresolvedSprites(GameObject& root) {
    std::vector<std::string> missing;
    for (Sprite* sprite : root.GetComponentsInChildren<Sprite>()) {
        if (!sprite->GetGameObject()->IsActiveInHierarchy() || !sprite->IsEnabled()) continue;
        if (!sprite->atlas) {
            missing.push_back(sprite->GetGameObject()->GetName() + ": no atlas");
        } else if (!sprite->GetAtlasSprite()) {
            missing.push_back(sprite->GetGameObject()->GetName() + ": no \"" + sprite->spriteName + "\"");
        }
    }
    return missing;
}

/// Each sprite path ("atlas.sprite") that a column of the content tables holds, with the row that holds it.
std::vector<std::pair<std::string, std::string>> TableIcons() {
    GameData& data = GameData::Instance();
    std::vector<std::pair<std::string, std::string>> icons;
    auto add = [&](const std::string& row, const std::string& path) {
        if (!path.empty()) icons.emplace_back(row, path);
    };
    for (const auto& r : data.SelectAll<ItemInfo>()) add(r->ID, r->icon);
    for (const auto& r : data.SelectAll<WeaponInfo>()) add(r->ID, r->icon_id);
    for (const auto& r : data.SelectAll<DailyRewardInfo>()) {
        add(r->id, r->icon);
        add(r->id, r->icon2);
    }
    for (const auto& r : data.SelectAll<LtoInfo>()) add(r->key, r->icon);
    for (const auto& r : data.SelectAll<FestivalInfo>()) {
        add(r->ID, r->icon1);
        add(r->ID, r->icon2);
    }
    for (const auto& r : data.SelectAll<EventInfo>()) add(r->ID, r->icon);
    for (const auto& r : data.SelectAll<DailyChallengeInfo>()) add(r->id, r->icon);
    for (const auto& r : data.SelectAll<GuideInfo>()) add(r->id, r->icon);
    for (const auto& r : data.SelectAll<VipInfo>()) add(r->ID, r->daily_extra_icon);
    for (const auto& r : data.SelectAll<Golds>()) add(r->id, r->icon);
    for (const auto& r : data.SelectAll<Bucks>()) add(r->id, r->icon);
    return icons;
}

/// The depths of the panels that draw something below an object, lowest first.
std::vector<int> PanelDepths(GameObject& root) {
    std::vector<int> depths;
    for (Panel* panel : root.GetComponentsInChildren<Panel>()) {
        if (panel->GetGameObject()->IsActiveInHierarchy() && panel->IsEnabled()) depths.push_back(panel->depth);
    }
    std::sort(depths.begin(), depths.end());
    return depths;
}

}  // namespace

class EveryScreen : public MenuTest {
protected:
    void ReachMain(Vec2 size) {
        StartGame(size);
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; }));
        RunSeconds(2);
    }

    /// Back to the main screen from wherever the last screen led.
    void BackToMain() {
        for (int step = 0; step < 4 && CurrentKey() != "MainState"; ++step) {
            Screens::Last();
            RunSeconds(1);
        }
        if (CurrentKey() != "MainState") {
            Screens::Next("MainState");
            RunSeconds(1);
        }
    }

    /// Opens the screen, looks at it and at each of its tabs.
    void Visit(const std::string& key) {
        SCOPED_TRACE(key);
        const auto found = OpeningMessages().find(key);
        // A screen that holds the interface a while (the win screen's roll) drops a switch asked too early.
        for (int attempt = 0; attempt < 3 && CurrentKey() != key; ++attempt) {
            Screens::Next(key, found == OpeningMessages().end() ? UIMessages{} : found->second());
            RunUntil([&] { return CurrentKey() == key; }, 3);
        }
        ASSERT_EQ(CurrentKey(), key);
        RunSeconds(1);
        auto screen = Screen(key);
        ASSERT_TRUE(screen && screen->go);
        EXPECT_THAT(UnresolvedSprites(*screen->go), testing::IsEmpty());
        if (std::dynamic_pointer_cast<AbsWidgetDialogState>(screen)) {
            // The screen below stays drawn, its weapon card and preview included; the dialog covers all of it.
            const auto under = Screen("MainState");
            const std::vector<int> own = PanelDepths(*screen->go), below = PanelDepths(*under->go);
            ASSERT_FALSE(own.empty()) << "a dialog draws on a panel of its own";
            if (!below.empty()) EXPECT_GT(own.front(), below.back()) << "drawn under the screen it covers";
        }
        Picture(key);

        for (WidgetClick* click : screen->go->GetComponentsInChildren<WidgetClick>()) {
            GameObject& tab = *click->GetGameObject();
            if (tab.GetName().find("tab") == std::string::npos || !tab.IsActiveInHierarchy()) continue;
            SCOPED_TRACE(tab.GetName());
            Tap(tab);
            RunSeconds(0.5f);
            EXPECT_EQ(CurrentKey(), key);
            EXPECT_THAT(UnresolvedSprites(*screen->go), testing::IsEmpty());
            Picture(key + "-" + tab.GetName());
        }
    }

    /// Opens every screen at that size, as a new player who has reached the main screen.
    void VisitEveryScreen(Vec2 size) {
        SCOPED_TRACE(size.x / size.y > 1.5f ? "wide" : "square");
        ReachMain(size);
        const std::size_t errorsBefore = Errors().size();
        const std::set<std::string> skipped = {"LoadingState", "MainState"};
        std::vector<std::string> missionScreens;
        for (const std::string& key : RegisteredScreens()) {
            if (skipped.contains(key)) continue;
            if (InMission(key)) {
                missionScreens.push_back(key);
                continue;
            }
            BackToMain();
            Visit(key);
        }
        if (!missionScreens.empty()) {
            auto param = std::make_shared<PlayingSceneParam>();
            param->missionInfo = GameData::Instance().GetMissionInfos().front();
            Screens::Next("LoadingState");
            PellamVantor::Instance().SceneLoadAsync("Playing", "Loading", param);
            ASSERT_TRUE(RunUntil([&] { return SceneRuntime::Get().GetActiveScene().GetName() == "Playing"; }, 60));
            RunSeconds(3);
            for (const std::string& key : kMissionScreens) {
                if (std::find(missionScreens.begin(), missionScreens.end(), key) != missionScreens.end()) Visit(key);
                // The first mission opens on its lesson, which holds the back key and covers the HUD; the other
                // screens are seen as by a player who has been through it.
                if (key == "PlayingState") {
                    if (RoduzaTutorialManager* lessons = RoduzaTutorialManager::TryInstance()) lessons->StopTutorial();
                    RunSeconds(0.5f);
                }
            }
        }
        const std::vector<std::string> errors = Errors();
        EXPECT_THAT(std::vector<std::string>(errors.begin() + long(errorsBefore), errors.end()), testing::IsEmpty());
    }
};

// Both shapes in one process, as a player who closes the game and opens it again: the second game builds its
// interface, its timers and its data afresh, and nothing may still reach those of the first.
TEST_F(EveryScreen, OpensWithEveryTabAtBothShapesAgainstTheRealTemplatesWithoutAnError) {
    VisitEveryScreen({1280, 720});
    CloseGame();
    VisitEveryScreen({1024, 768});
}

TEST_F(MenuTest, EveryIconThatATableNamesIsDrawnInItsAtlas) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; }));
    std::vector<std::string> missing;
    for (const auto& [row, path] : TableIcons()) {
        if (path.find('.') == std::string::npos) continue;  // A bare sprite name, in the screen's own atlas.
        const auto atlas = WidgetRes::GetAtlas(path);
        if (!atlas) {
            missing.push_back(fmt::format("{}: no atlas for {}", row, path));
        } else if (!atlas->Find(WidgetRes::GetSpriteName(path))) {
            missing.push_back(fmt::format("{}: no sprite {}", row, path));
        }
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}
