/*
 * Plays the weapon shop, weapon upgrade, power-up and recommendation screens as a player would and
 * checks what comes of it. Tests built on the WeaponScreens fixture start a game, open screens by
 * key, tap objects found by path, and then compare labels, item counts, saved preferences and
 * screen fields with the expected result. The game's state sits in the singletons GameData and
 * GameContext and in static scene handles, so items and preferences must be in place before the
 * step that reads them. Taps and screen changes take effect over simulated time, so a RunSeconds
 * or RunUntil has to stand between an action and its check. ReachMain marks the lessons as done,
 * while the two lesson tests near the end start the game themselves to keep some of them pending.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"
#include "missions/tutorials/RoduzaTutorial.h"
#include "screens/MenuFixture.h"
#include "screens/bases/Screens.h"
#include "screens/parts/GunCamera.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "screens/parts/WeaponTextureHolder.h"
#include "screens/weapon/PowerUpsState.h"
#include "screens/weapon/RecommendState.h"
#include "screens/weapon/WeaponSelectState.h"
#include "screens/weapon/WeaponUpgradeState.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"

using namespace engine;

namespace {

// What the first load of the menus logs while the screens it builds ahead are not part of the game yet.
bool IsExpected(const std::string& error) {
    // Matches the phrase anywhere in the message, so NewErrors drops an error whatever class it
    // names. If the logged wording changes, these errors count as new and the tests that expect
    // none fail.
    return error.find("is no screen class") != std::string::npos;
}

// Several expected numbers below belong to this weapon: its prices of 3000 and 20, and its damage
// 20, zoom 40 and reload 30. Choosing another weapon means changing them too.
constexpr const char* kFirstRifle = "WeaponInfo_01";

}  // namespace

/// A returning player, past the lessons of the first mission and of the weapon screens, on the main screen.
class WeaponScreens : public MenuTest {
protected:
    // Both the lesson flags and the caller's own setup run inside the callback given to StartGame.
    // The assertion below is fatal only to this helper: it returns from here, and the calling test
    // goes on with its next line.
    void ReachMain(Vec2 size = {1280, 720}, const std::function<void()>& before = {}) {
        StartGame(size, [&] {
            for (const char* lesson :
                 {"MainPlay", "GuideBuyWeapon", "WeaponBuyClick", "WeaponBuyBack", "WeaponUpgradeClick",
                  "WeaponPartClick", "WeaponPartUpgradeClick", "WeaponPartUpgradeBack", "WeaponRecommendedDialog"}) {
                // The flag for "MainPlay", for example, is the integer 1 under "T_MainPlay".
                GameContext::Instance().SetKvPref<int>(std::string("T_") + lesson, 1);
            }
            // Runs after the flags, so a caller can overwrite one of them. The default is an empty
            // function, which must be tested first because calling it throws.
            if (before) before();
        });
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; })) << CurrentKey();
        RunSeconds(1.5f);
    }

    /// Opens a screen as a button would and waits for its delayed drawing.
    void Open(const std::string& key, const Args& messages = {}) {
        // The messages are positional: the weapon comes first, and the part name or the list of
        // recommendations second. The screen may not be current when Next returns, hence the wait
        // for its key.
        Screens::Next(key, messages);
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == key; }, 5)) << key << ", current: " << CurrentKey();
        RunSeconds(1.5f);
    }

    // Gives null both when the cast fails because the screen has another type and when there is no
    // screen under the key. Callers use the result directly, so open the screen first.
    template <class T>
    std::shared_ptr<T> State(const std::string& key) {
        return std::dynamic_pointer_cast<T>(Screen(key));
    }

    // Throws instead of returning null, so that a lookup can be used inside a larger expression.
    // The test framework reports the exception as a failure and ends that test, and the message
    // tells which screen and path were missing.
    GameObject& At(const std::string& screen, const std::string& holder, const std::string& path) {
        GameObject* object = Find(screen, holder, path);
        if (!object) throw std::runtime_error(screen + ": nothing at " + path);
        return *object;
    }

    // A missing object counts as not shown, just like an inactive one or one under an inactive
    // parent. A false result therefore cannot tell a hidden object from a mistyped path; At can.
    bool Shown(const std::string& screen, const std::string& holder, const std::string& path) {
        GameObject* object = Find(screen, holder, path);
        return object && object->IsActiveInHierarchy();
    }

    // Erases from its own vector. An empty result means that nothing was logged beyond what
    // IsExpected lets through.
    std::vector<std::string> NewErrors() {
        std::vector<std::string> errors = Errors();
        std::erase_if(errors, IsExpected);
        return errors;
    }

    // The id must belong to a known item, since the result of the lookup is used unchecked.
    int Count(const std::string& item) { return GameData::Instance().GetItemInfo(item)->count; }
    // UpdateItemInfo takes a change, not a total, so the difference is worked out here: setting
    // cash to 10 while 3000 is held passes -2990, and setting the count already held passes 0.
    void SetCount(const std::string& item, int count) {
        GameData::Instance().UpdateItemInfo(item, count - Count(item), false);
    }
};

// The parameter is the screen size. The fixture already brings the test base class along, so only
// the parameter interface is added; TestWithParam would bring in a second test base.
class WeaponScreenShapes : public WeaponScreens, public testing::WithParamInterface<Vec2> {};

// Visits the screens in one session, so the single error check at the end covers all of them,
// including what is logged while going from one to the next.
TEST_P(WeaponScreenShapes, EveryWeaponScreenOpensFromItsTemplatesWithoutAnError) {
    ReachMain(GetParam());
    GameData& data = GameData::Instance();
    const auto rifle = data.GetWeaponInfo(kFirstRifle);
    Open("WeaponTypeState");
    Picture("weapon-type");
    Open("WeaponSelectState", {rifle});
    Picture("weapon-shop");
    // Naming the part selects it on opening, so the picture includes the buttons that stay hidden
    // until a part is selected.
    Open("WeaponUpgradeState", {data.GetEquipedWeaponInfo(2), std::string("body")});
    Picture("weapon-upgrade");
    Open("PowerUpsState");
    Picture("power-ups");
    Open("PowerUpsBuyState", {std::string(GameData::ID_EXPLODEBULLET)});
    Picture("power-ups-buy");
    // Leaves the buy dialog first, so the recommendation is not opened on top of it.
    Screens::Last();
    RunSeconds(1);
    const std::vector<MissionInfo::RecommendInfo> recommendations = {{"KEY_DAMAGE", 22}, {"KEY_ZOOM", 46}};
    Open("RecommendState", {rifle, recommendations});
    Picture("recommend");
    EXPECT_THAT(NewErrors(), testing::IsEmpty());
}

// One wide 16:9 shape and one 4:3 shape, since anchored layouts come out differently on each.
INSTANTIATE_TEST_SUITE_P(Shapes, WeaponScreenShapes, testing::Values(Vec2(1280, 720), Vec2(1024, 768)),
                         [](const testing::TestParamInfo<Vec2>& info) {
                             // Test names may hold only letters, digits and underscores. The sizes
                             // are floats, and to_string would turn 1280 into "1280.000000" with a
                             // dot in it, so they are cast to int first, which gives "1280x720".
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

TEST_F(WeaponScreens, TheTypeButtonsOpenTheShopOnTheEquippedWeaponOfTheirClass) {
    ReachMain();
    Open("WeaponTypeState");
    struct Case {
        const char* button;
        int type;
    };
    // The number in the button's path is not the class: weaponstyle04 opens class 3. That is why
    // each case states its class separately.
    for (const Case c :
         {Case{"weapon_01_weaponstyle02/weapon_01_btn13", 2}, Case{"weapon_01_weaponstyle04/weapon_01_btn12", 3},
          Case{"weapon_01_weaponstyle01/weapon_01_btn14", 1}}) {
        Tap(At("WeaponTypeState", "weapon_01panel", c.button));
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WeaponSelectState"; }, 3)) << c.button;
        RunSeconds(1);
        auto shop = State<WeaponSelectState>("WeaponSelectState");
        // Fatal, because the next line reads through the pointer.
        ASSERT_TRUE(shop->weaponInfo);
        EXPECT_EQ(shop->weaponInfo->ID, GameData::Instance().GetEquipedWeaponInfo(c.type)->ID) << c.button;
        EXPECT_EQ(shop->weaponType, c.type);
        // Each round has to end on the type screen, since the next button is looked up and tapped
        // there.
        Screens::Last();
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WeaponTypeState"; }, 3));
        RunSeconds(1.5f);
    }
}

namespace {

// The first constant names the holder and the others are paths inside it. The groups are siblings
// under one button panel, and the tests tell the state of a weapon by which of them are shown.
// Wrap a constant in std::string before adding a child path, because two character pointers cannot
// be added.
constexpr const char* kShop = "weaponshop_01panel";
constexpr const char* kBuyGroup = "weaponshop_01_panelbtn01/weaponshop_01_panelgold01";
constexpr const char* kUpgradeGroup = "weaponshop_01_panelbtn01/weaponshop_01_panelgold02";
constexpr const char* kEquipGroup = "weaponshop_01_panelbtn01/weaponshop_01_panelgold03";
constexpr const char* kPaintGroup = "weaponshop_01_panelbtn01/weaponshop_01_panelgold05";

}  // namespace

TEST_F(WeaponScreens, TheFirstRifleIsBoughtForItsCashAndBecomesTheEquippedRifle) {
    ReachMain();
    GameData& data = GameData::Instance();
    const auto rifle = data.GetWeaponInfo(kFirstRifle);
    ASSERT_FALSE(data.IsOwned(*rifle)) << "a new player has no roduza rifle";
    // Read before the purchase, so the test checks the increase and does not depend on the
    // starting value.
    const int owned = GameContext::Instance().st_weapon_owned();
    Open("WeaponSelectState", {rifle});
    EXPECT_TRUE(Shown("WeaponSelectState", kShop, kBuyGroup));
    EXPECT_FALSE(Shown("WeaponSelectState", kShop, kUpgradeGroup));
    // The rifle has two prices, 3000 in cash and 20 in gold, each with its own button. A new
    // player holds 3000 cash and no gold, so the first can be paid exactly and the second not at
    // all.
    EXPECT_EQ(LabelText("WeaponSelectState", kShop, std::string(kBuyGroup) + "/weaponshop_01_nub1"), "3000");
    EXPECT_EQ(LabelText("WeaponSelectState", kShop, std::string(kBuyGroup) + "/weaponshop_01_nub2"), "20");
    // Its paints can be looked at before it is bought: their button stands beside the prices, not over them.
    ASSERT_TRUE(Shown("WeaponSelectState", kShop, kPaintGroup));
    const Rect prices = At("WeaponSelectState", kShop, kBuyGroup).GetComponent<Widget>()->RootRect();
    const Rect paints = At("WeaponSelectState", kShop, kPaintGroup).GetComponent<Widget>()->RootRect();
    // Both rectangles are in root coordinates, so they can be compared directly. The right edge of
    // the paint button may touch the left edge of the prices but not pass it.
    EXPECT_LE(paints.x + paints.width, prices.x);

    Tap(At("WeaponSelectState", kShop, std::string(kBuyGroup) + "/weaponshop_01_goldbtn101"));
    RunSeconds(1);
    EXPECT_EQ(Count(GameData::ID_BUCKS), 0);
    EXPECT_TRUE(data.IsOwned(*rifle));
    EXPECT_EQ(data.GetEquipedWeaponInfo(1)->ID, kFirstRifle);
    EXPECT_EQ(GameContext::Instance().st_weapon_owned(), owned + 1);
    EXPECT_FALSE(Shown("WeaponSelectState", kShop, kBuyGroup));
    EXPECT_TRUE(Shown("WeaponSelectState", kShop, kUpgradeGroup));
    EXPECT_FALSE(Shown("WeaponSelectState", kShop, kEquipGroup)) << "an equipped weapon offers no equip";
    const std::string row = "weaponshop_01_panel01/scroll/weaponshop_01_content/weaponshop_01_grid/WeaponInfo000/";
    EXPECT_EQ(LabelText("WeaponSelectState", kShop, row + "weaponshop_01_corner01/weaponshop_01_corner01name"),
              "EQUIPED");
    EXPECT_EQ(LabelText("WeaponSelectState", kShop, std::string(kUpgradeGroup) + "/weaponshop_01_upgrade01"),
              "UPGRADE");
}

TEST_F(WeaponScreens, APurchaseShortOfGoldPaysNothingAndGrantsNothing) {
    ReachMain();
    GameData& data = GameData::Instance();
    const auto rifle = data.GetWeaponInfo(kFirstRifle);
    Open("WeaponSelectState", {rifle});
    // This is the gold button; the cash button is goldbtn101, without the final 2. Both balances
    // are checked below, because a refused gold purchase must not be taken from the cash either,
    // which would be enough for it.
    Tap(At("WeaponSelectState", kShop, std::string(kBuyGroup) + "/weaponshop_01_goldbtn1012"));
    RunSeconds(0.5f);
    EXPECT_FALSE(data.IsOwned(*rifle));
    EXPECT_EQ(Count(GameData::ID_BUCKS), 3000);
    EXPECT_EQ(Count(GameData::ID_GOLDS), 0);
}

TEST_F(WeaponScreens, AnOwnedWeaponThatIsNotEquippedIsEquippedByItsButton) {
    // Granted while the game starts, so the weapon is already owned when the shop opens. Ownership
    // alone does not equip it, which is why the equip group shows beside the upgrade group.
    ReachMain({1280, 720}, [] { GameData::Instance().UpdateItemInfo("WeaponInfo_02", 1, true); });
    GameData& data = GameData::Instance();
    Open("WeaponSelectState", {data.GetWeaponInfo("WeaponInfo_02")});
    ASSERT_TRUE(Shown("WeaponSelectState", kShop, kEquipGroup));
    EXPECT_TRUE(Shown("WeaponSelectState", kShop, kUpgradeGroup));
    Tap(At("WeaponSelectState", kShop, std::string(kEquipGroup) + "/weaponshop_01_goldbtn103"));
    RunSeconds(1);
    // The choice is saved under a preference of the weapon's class, with the weapon's ID as its
    // value.
    EXPECT_EQ(GameContext::Instance().GetKvPref<std::string>("PLAYER_EQUIPED_RODUZA", ""), "WeaponInfo_02");
    EXPECT_FALSE(Shown("WeaponSelectState", kShop, kEquipGroup));
}

TEST_F(WeaponScreens, TheArrowsStepThroughOneClassAndStopAtItsEnds) {
    ReachMain();
    GameData& data = GameData::Instance();
    const auto pistols = data.GetWeaponInfos(3);
    Open("WeaponSelectState", {pistols.front()});
    auto shop = State<WeaponSelectState>("WeaponSelectState");
    // This arrow steps back, and arrow01 in the loop below steps forward.
    Tap(At("WeaponSelectState", kShop, "weaponshop_01_arrow02"));
    RunSeconds(0.5f);
    EXPECT_EQ(shop->weaponIndex, 0) << "the first stays selected";
    // Taps once more than there are pistols. With four of them that makes five taps: three reach
    // the last one and two more must leave it selected. Wrapping round would end on the second
    // pistol instead.
    for (std::size_t i = 1; i < pistols.size() + 2; ++i) {
        Tap(At("WeaponSelectState", kShop, "weaponshop_01_arrow01"));
        RunSeconds(0.4f);
    }
    EXPECT_EQ(shop->weaponInfo->ID, pistols.back()->ID);
    EXPECT_EQ(shop->weaponType, 3);
}

TEST_F(WeaponScreens, TheShopShowsTheGunOnTheStageTurningWithItsClassRig) {
    ReachMain();
    GameData& data = GameData::Instance();
    Open("WeaponSelectState", {data.GetWeaponInfo(kFirstRifle)});
    // The gun, its camera and its stage are static handles of WeaponDetailHolder. TryGet turns one
    // into a plain pointer, which is checked before it is used.
    GameObject* gun = WeaponDetailHolder::sWeaponGo.TryGet();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetLayer(), Layers::FromName("Player1"));
    EXPECT_TRUE(gun->IsActiveInHierarchy());
    ASSERT_TRUE(WeaponDetailHolder::sWeaponCameraGo);
    EXPECT_EQ(WeaponDetailHolder::sWeaponCameraGo->GetName(), "Camera_roduza_01_all");
    EXPECT_TRUE(WeaponDetailHolder::sSceneWeaponGo->IsActiveInHierarchy());
    GunCamera& camera = GunCamera::Instance();
    EXPECT_EQ(camera.target.TryGet(), WeaponDetailHolder::OverviewPoint());
    EXPECT_TRUE(camera.rotate);
    ASSERT_TRUE(camera.renderTexture);
    EXPECT_EQ(camera.renderTexture->Width(), 1152) << "0.9 of a 1280 x 720 screen";
    EXPECT_EQ(camera.renderTexture->Height(), 648);
    // The camera closes on its turning viewpoint.
    RunSeconds(1);
    // The target keeps moving while rotate is on and the camera follows it over time, so the check
    // allows a small gap instead of asking for the same position.
    EXPECT_LT(glm::distance(camera.GetTransform()->GetPosition(), WeaponDetailHolder::OverviewPoint()->GetPosition()),
              0.05f);
}

// Needs no fixture, since the factor is computed from the two sizes alone.
TEST(GunCameraTexture, IsSmallerOnBigScreens) {
    struct Case {
        int width, height;
        float factor;
    };
    // 1920 x 1080 and 1080 x 1920 give the same factor, so turning the screen must not change it.
    // The comparison is exact: the function has to return these very float values.
    for (const Case c : {Case{1920, 1080, 0.8f}, Case{800, 480, 0.9f}, Case{480, 320, 1.0f}, Case{1080, 1920, 0.8f}}) {
        EXPECT_EQ(GunCamera::ResolutionFactor(c.width, c.height), c.factor) << c.width << "x" << c.height;
    }
}

TEST_F(WeaponScreens, ATapGrowsTheShopPreviewToTheScreenAndAnotherBringsItBack) {
    ReachMain();
    Open("WeaponSelectState", {GameData::Instance().GetWeaponInfo(kFirstRifle)});
    GameObject& part = At("WeaponSelectState", WeaponTextureHolder::kTemplate, "");
    auto* panel = part.GetComponent<Panel>();
    // The same texture is tapped both times; whether the preview grows or shrinks depends on its
    // present state. The wait after each tap has to outlast the movement, because the checks
    // expect the final values.
    Tap(At("WeaponSelectState", WeaponTextureHolder::kTemplate, WeaponTextureHolder::kTexture));
    RunSeconds(0.7f);
    EXPECT_EQ(panel->depth, WeaponTextureHolder::kFullScreenDepth);
    // A relative size of one in both directions fills the whole screen.
    EXPECT_EQ(part.GetComponent<Stretch>()->relativeSize, Vec2(1, 1));
    Tap(At("WeaponSelectState", WeaponTextureHolder::kTemplate, WeaponTextureHolder::kTexture));
    RunSeconds(0.5f);
    EXPECT_EQ(panel->depth, WeaponTextureHolder::kDepth);
    EXPECT_NEAR(part.GetComponent<Anchor>()->relativeOffset.x, 0.63f, 1e-4f);
}

TEST_F(WeaponScreens, DragsTurnThePreviewButNeverTiltItPastItsRange) {
    ReachMain();
    Open("WeaponSelectState", {GameData::Instance().GetWeaponInfo(kFirstRifle)});
    GunCamera& camera = GunCamera::Instance();
    // Rotate turns the parent of the viewpoint, not the camera. The viewpoint swings round with
    // its parent and the camera follows, so the angles are read from the parent.
    Transform* pivot = WeaponDetailHolder::OverviewPoint()->GetParent();
    const float yaw = pivot->GetEulerAngles().y;
    camera.Rotate(20, 0);
    EXPECT_GT(std::abs(pivot->GetEulerAngles().y - yaw), 1.0f);
    // Adds up to a drag of 4000, far more than the range allows, so the tilt must have stopped at
    // a limit.
    for (int i = 0; i < 20; ++i) camera.Rotate(0, 200);
    const float tilt = pivot->GetEulerAngles().x;
    // Euler angles are read from 0 to 360, so a tilt of -30 appears as 330. The range from -30 to
    // 30 is therefore two pieces, up to 30 or from 330 on, with 0.01 for rounding.
    EXPECT_TRUE(tilt <= 30.01f || tilt >= 329.99f) << tilt;
    // A range of zero width allows no tilt. The next call must bring the pivot level although it
    // stands at a limit, which shows that the range applies to the resulting angle and not just to
    // the size of the drag.
    camera.xRange = {0, 0};
    camera.Rotate(0, -300);
    EXPECT_NEAR(pivot->GetEulerAngles().x, 0, 1e-3f);
}

namespace {

constexpr const char* kUpgrade = "upgrade_01panel";
constexpr const char* kButtons = "upgrade_01_panelbtn01";
// The two part paths are strings that end in a slash, so a child's name can be added directly. The
// character constants above need a wrap in std::string and a slash of their own.
const std::string kBody = "upgrade_01_panel01/upgrade_01_panelstyle02/";
const std::string kScope = "upgrade_01_panel01/upgrade_01_panelstyle03/";

}  // namespace

TEST_F(WeaponScreens, AnUpgradeIsPaidThenRunsOnItsTimerAndFinishesAtOnceForFreeNearItsEnd) {
    ReachMain();
    GameData& data = GameData::Instance();
    // The test keeps this pointer and reads the upgrade's progress from it later, so the screen
    // has to work on the same weapon object and not on a copy.
    const auto weapon = data.GetEquipedWeaponInfo(2);
    Open("WeaponUpgradeState", {weapon});
    EXPECT_FALSE(Shown("WeaponUpgradeState", kUpgrade, kButtons)) << "no part is selected yet";
    // The label counts from one while GetPartLevel counts from zero: level 0 reads "1/6", and
    // after the upgrade level 1 reads "2/6".
    EXPECT_EQ(LabelText("WeaponUpgradeState", kUpgrade, kBody + "upgrade_01_nub_body"), "1/6");

    Tap(At("WeaponUpgradeState", kUpgrade, kBody + "upgrade_01_bg_body"));
    RunSeconds(0.3f);
    ASSERT_TRUE(Shown("WeaponUpgradeState", kUpgrade, kButtons));
    // Level 1 is the one about to be bought, as the part stands at level 0. Its price and time are
    // what the buttons must show.
    const auto next = data.GetWeaponUpgrade(weapon->ID, "body", 1);
    EXPECT_EQ(LabelText("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_info01"), "UPGRADE");
    EXPECT_EQ(
        LabelText("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_panelgold01/upgrade_01_nub1"),
        std::to_string(next->price));
    EXPECT_EQ(LabelText("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_time01"),
              next->GetTimeStr());
    EXPECT_EQ(GunCamera::Instance().target.TryGet(), WeaponDetailHolder::PartPoint("body"));
    EXPECT_FALSE(GunCamera::Instance().rotate) << "a part is looked at from a still close-up";

    const int cash = Count(GameData::ID_BUCKS);
    Tap(At("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_goldbtn101"));
    RunSeconds(0.3f);
    // The price is taken when the upgrade starts, not when it finishes.
    EXPECT_EQ(Count(GameData::ID_BUCKS), cash - next->price);
    EXPECT_TRUE(weapon->IsUpgrading("body"));
    // The same button and labels now serve the running upgrade, so a second tap on the button
    // finishes it instead of buying another level.
    EXPECT_EQ(LabelText("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_info01"), "FINISH NOW");
    EXPECT_EQ(
        LabelText("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_panelgold01/upgrade_01_nub1"),
        "FREE")
        << "less than three minutes are left";
    // Only the beginning is compared, because the rest changes as the timer runs. The two spaces
    // after the colon are part of the text.
    EXPECT_THAT(LabelText("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_time01"),
                testing::StartsWith("TIME LEFT:  00:0"));

    Tap(At("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_goldbtn101"));
    RunSeconds(0.3f);
    EXPECT_FALSE(weapon->IsUpgrading("body"));
    EXPECT_EQ(weapon->GetPartLevel("body"), 1);
    EXPECT_EQ(LabelText("WeaponUpgradeState", kUpgrade, kBody + "upgrade_01_nub_body"), "2/6");
    EXPECT_EQ(Count(GameData::ID_BUCKS), cash - next->price) << "finishing for free costs nothing";

    Tap(At("WeaponUpgradeState", kUpgrade, kBody + "upgrade_01_bg_body"));
    RunSeconds(0.3f);
    EXPECT_FALSE(Shown("WeaponUpgradeState", kUpgrade, kButtons)) << "a second tap deselects the part";
    EXPECT_EQ(GunCamera::Instance().target.TryGet(), WeaponDetailHolder::OverviewPoint());
}

TEST_F(WeaponScreens, AnUpgradeShortOfCashStartsNothing) {
    ReachMain();
    // Set after the game has started, and below the price of the upgrade, so that the tap is
    // refused.
    SetCount(GameData::ID_BUCKS, 10);
    const auto weapon = GameData::Instance().GetEquipedWeaponInfo(2);
    // Opening with a part selects it, so the upgrade button can be tapped without choosing the
    // part first.
    Open("WeaponUpgradeState", {weapon, std::string("scope")});
    Tap(At("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_goldbtn101"));
    RunSeconds(0.3f);
    EXPECT_FALSE(weapon->IsUpgrading("scope"));
    EXPECT_EQ(Count(GameData::ID_BUCKS), 10);
}

TEST_F(WeaponScreens, TheRecommendedPartIsSelectedAndMarkedUntilItsFirstUpgrade) {
    ReachMain();
    const auto weapon = GameData::Instance().GetEquipedWeaponInfo(2);
    Open("WeaponUpgradeState", {weapon, std::string("scope")});
    EXPECT_TRUE(Shown("WeaponUpgradeState", kUpgrade, kScope + "upgrade_01_panelconer01"));
    EXPECT_FALSE(Shown("WeaponUpgradeState", kUpgrade, kBody + "upgrade_01_panelconer01"));
    EXPECT_EQ(State<WeaponUpgradeState>("WeaponUpgradeState")->partName, "scope");
    Tap(At("WeaponUpgradeState", kUpgrade, std::string(kButtons) + "/upgrade_01_goldbtn101"));
    RunSeconds(0.3f);
    EXPECT_TRUE(weapon->IsUpgrading("scope"));
    // The mark goes as soon as the upgrade starts; the line above shows that it is still running.
    EXPECT_FALSE(Shown("WeaponUpgradeState", kUpgrade, kScope + "upgrade_01_panelconer01"));
}

TEST_F(WeaponScreens, PowerUpLotsChargeTheirDiscountedPriceAndAFullStockIsNotCharged) {
    ReachMain();
    struct Case {
        int gold, held;
        const char* lot;
        int heldAfter, goldAfter;
    };
    // Each row gives the gold and stock before the tap, the button, and the stock and gold after
    // it. One piece costs 7 gold. Ten cost 70 x 0.8 = 56, so 55 buys nothing. Fifty cost 210,
    // which is 0.6 of 350, and the whole 210 is charged although only 39 fit between 960 and 999.
    // With 999 held, nothing is charged.
    const Case cases[] = {
        {56, 5, "buyitem_01_goldbtn02", 15, 0},        // ten at 0.8 of 7 each
        {55, 5, "buyitem_01_goldbtn02", 5, 55},        // one gold short
        {7, 5, "buyitem_01_goldbtn01", 6, 0},          // one at the full price
        {210, 960, "buyitem_01_goldbtn03", 999, 0},    // fifty, clamped to the limit
        {300, 999, "buyitem_01_goldbtn03", 999, 300},  // a full stock
    };
    Open("PowerUpsState");
    for (const Case& c : cases) {
        SetCount(GameData::ID_GOLDS, c.gold);
        SetCount(GameData::ID_EXPLODEBULLET, c.held);
        // A tap may leave the dialog open or close it, so it is opened only when it is not the
        // current screen. The counts are set beforehand in either case.
        if (CurrentKey() != "PowerUpsBuyState") Open("PowerUpsBuyState", {std::string(GameData::ID_EXPLODEBULLET)});
        const int bought = GameContext::Instance().st_powerup_purchase();
        Tap(At("PowerUpsBuyState", "buyitem_01panel", std::string("buyitem_01_panel01/") + c.lot));
        RunSeconds(0.5f);
        EXPECT_EQ(Count(GameData::ID_EXPLODEBULLET), c.heldAfter) << c.gold << " " << c.lot;
        EXPECT_EQ(Count(GameData::ID_GOLDS), c.goldAfter) << c.gold << " " << c.lot;
        // The counter goes up by one for each paid lot, not for each piece: buying ten adds one.
        // Rows where the gold stays the same must leave it alone.
        EXPECT_EQ(GameContext::Instance().st_powerup_purchase(), bought + (c.goldAfter < c.gold ? 1 : 0));
    }
    // The panel below follows the counts.
    EXPECT_EQ(LabelText("PowerUpsState", "powerupshoppanel", "powerupshop_itempanel02/powerupshop_packgetitle01"),
              "EXPLOSIVE[00FF00] x999[-]");
}

TEST_F(WeaponScreens, TheLastPanelOpensTheBuyDialogOnlyOnAPowerUpChosenBefore) {
    ReachMain();
    Open("PowerUpsState");
    // Nothing has been chosen yet, so the fourth panel has no power-up to offer.
    EXPECT_FALSE(Shown("PowerUpsState", "powerupshoppanel", "powerupshop_itempanel04"));
    Tap(At("PowerUpsState", "powerupshoppanel", "powerupshop_itempanel03/powerupshop_goldbtn03"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "PowerUpsBuyState"; }, 3));
    RunSeconds(0.5f);
    EXPECT_EQ(LabelText("PowerUpsBuyState", "buyitem_01panel", "buyitem_01_panel01/buyitem_01_itemtxt1"), "Thermal");
    Tap(At("PowerUpsBuyState", "buyitem_01panel", "buyitem_01_panel01/buyitem_01_close"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "PowerUpsState"; }, 3));
    Screens::Next("PowerUpsState");
    // Draws the screen anew without messages. The fourth panel, hidden at first, can now appear
    // because a power-up was opened in between.
    State<PowerUpsState>("PowerUpsState")->Reset({});
    ASSERT_TRUE(Shown("PowerUpsState", "powerupshoppanel", "powerupshop_itempanel04"));
    RunSeconds(0.3f);
    Tap(At("PowerUpsState", "powerupshoppanel", "powerupshop_itempanel04/powerupshop_goldbtn03"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "PowerUpsBuyState"; }, 3));
    // This is the power-up opened through the third panel, so the fourth panel has passed on the
    // remembered choice.
    EXPECT_EQ(State<PowerUpsBuyState>("PowerUpsBuyState")->powerUpId, GameData::ID_EAGLEEYE);
}

namespace {

constexpr const char* kRecommend = "recommend_01panel";
constexpr const char* kWeaponButton = "recommend_01_panel01/recommend_01_weaponbtn";
constexpr const char* kUpgradeButton = "recommend_01_panel01/recommend_01_upgradebtn";

}  // namespace

TEST_F(WeaponScreens, ARifleSlightlyBelowTheRecommendationShowsYellowAndMayStartTheMission) {
    ReachMain();
    const auto rifle = GameData::Instance().GetWeaponInfo(kFirstRifle);  // damage 20, zoom 40
    // Damage at 20 of 22 and zoom at 40 of 46 fall slightly short and show yellow. Reload at 30
    // against 33 shows green, so a reload below its recommendation counts as met.
    const std::vector<MissionInfo::RecommendInfo> recommendations = {
        {"KEY_DAMAGE", 22}, {"KEY_ZOOM", 46}, {"KEY_RELOAD", 33}, {"item04", 1}};
    Open("RecommendState", {rifle, recommendations});
    auto dialog = State<RecommendState>("RecommendState");
    // 1 stands for slightly below, where the mission may still start. The next test gets 2 for a
    // weapon far below.
    EXPECT_EQ(dialog->checkType, 1);
    EXPECT_EQ(dialog->recommendInfos.size(), 3u) << "the power-up is left out";
    const Color yellow(1, 0.9216f, 0.0157f, 1), green(0, 1, 0, 1);
    struct Slot {
        const char* label;
        const char* text;
        Color color;
        float x;
    };
    // The three entries sit evenly round the middle, at 0.5 and 0.2 to either side. Had the
    // power-up been kept as a fourth entry, these positions would not be centred.
    for (const Slot s : {Slot{"recommend_01_panel01/recommend_recommend01count", "20/22", yellow, 0.3f},
                         Slot{"recommend_01_panel01/recommend_recommend02count", "40/46", yellow, 0.5f},
                         Slot{"recommend_01_panel01/recommend_recommend03count", "30/33", green, 0.7f}}) {
        auto* label = At("RecommendState", kRecommend, s.label).GetComponent<Label>();
        EXPECT_EQ(label->text, s.text);
        EXPECT_EQ(label->color, s.color) << s.label;
        EXPECT_NEAR(label->GetGameObject()->GetComponent<Anchor>()->relativeOffset.x, s.x, 1e-4f) << s.label;
    }
    EXPECT_EQ(LabelText("RecommendState", kRecommend, std::string(kWeaponButton) + "/recommend_01_weaponlabel"),
              "START MISSION");
    ASSERT_TRUE(Shown("RecommendState", kRecommend, kWeaponButton));
    ASSERT_TRUE(Shown("RecommendState", kRecommend, kUpgradeButton));
    // Two buttons stand 0.125 to either side of the middle. With the upgrade button alone, the
    // next test expects it at 0.5.
    EXPECT_NEAR(At("RecommendState", kRecommend, kWeaponButton).GetComponent<Anchor>()->relativeOffset.x, 0.375f,
                1e-4f);
    EXPECT_NEAR(At("RecommendState", kRecommend, kUpgradeButton).GetComponent<Anchor>()->relativeOffset.x, 0.625f,
                1e-4f);

    // A refresh without messages, as when an upgrade finishes underneath, keeps the weapon and the list.
    dialog->Reset({});
    // Compares pointers, so the dialog must hold the very same weapon object.
    EXPECT_EQ(dialog->currentWeaponInfo, rifle);
    EXPECT_EQ(dialog->recommendInfos.size(), 3u);
    EXPECT_EQ(LabelText("RecommendState", kRecommend, "recommend_01_panel01/recommend_recommend01count"), "20/22");
}

TEST_F(WeaponScreens, AWeaponFarBelowWithNothingToSuggestOffersOnlyTheUpgradeCentred) {
    ReachMain({1280, 720}, [] {
        // Every assault rifle is owned, so there is none to suggest.
        GameData& data = GameData::Instance();
        GameContext::Instance().SetKvPref<bool>("TMP_FIRST_WEAPON", true);
        for (const auto& weapon : data.GetWeaponInfos(2)) data.UpdateItemInfo(weapon->ID, 1, true);
    });
    const auto weapon = GameData::Instance().GetEquipedWeaponInfo(2);
    // Set far above the weapon's damage, so that the result is 2 and not the yellow 1.
    const std::vector<MissionInfo::RecommendInfo> recommendations = {{"KEY_DAMAGE", 90}};
    Open("RecommendState", {weapon, recommendations});
    auto dialog = State<RecommendState>("RecommendState");
    EXPECT_EQ(dialog->checkType, 2);
    EXPECT_FALSE(dialog->recommendWeaponInfo);
    EXPECT_FALSE(Shown("RecommendState", kRecommend, kWeaponButton));
    ASSERT_TRUE(Shown("RecommendState", kRecommend, kUpgradeButton));
    EXPECT_NEAR(At("RecommendState", kRecommend, kUpgradeButton).GetComponent<Anchor>()->relativeOffset.x, 0.5f, 1e-4f);
    // One recommendation fills only the first entry, so the sprite of the second must be switched
    // off. The object itself still has to exist, or At throws.
    EXPECT_FALSE(At("RecommendState", kRecommend, "recommend_01_panel01/recommend_recommend02")
                     .GetComponent<Sprite>()
                     ->IsEnabled());

    Tap(At("RecommendState", kRecommend, kUpgradeButton));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WeaponUpgradeState"; }, 3));
    RunSeconds(0.5f);
    // The dialog is held by a shared pointer, so its suggestion can still be read after the
    // upgrade screen has taken its place.
    EXPECT_EQ(State<WeaponUpgradeState>("WeaponUpgradeState")->partName, dialog->recommendPart);
    // Without this the comparison above would also pass if neither screen had a part.
    EXPECT_FALSE(dialog->recommendPart.empty());
}

TEST_F(WeaponScreens, ANewPlayerIsLedThroughBuyingHisFirstRifle) {
    // Only the first mission's lesson is behind him.
    menuLessons = true;
    // Starts the game directly, because ReachMain would mark the buying lessons as done.
    StartGame({1280, 720}, [] { GameContext::Instance().SetKvPref<int>("T_MainPlay", 1); });
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; }));
    RunSeconds(1.5f);
    GameData& data = GameData::Instance();
    Open("WeaponSelectState", {data.GetWeaponInfo(kFirstRifle)});
    // The lesson lays a working copy of the buy panel over the dimmed shop.
    GameObject* overlay = SceneRuntime::Get().Find("RoduzaTutorialManager");
    ASSERT_NE(overlay, nullptr);
    GameObject* buy = nullptr;
    // Searches only below the overlay. The shop underneath has a button of the same name, and
    // finding that one would not test the lesson.
    for (WidgetClick* click : overlay->GetComponentsInChildren<WidgetClick>()) {
        if (click->GetGameObject()->GetName() == "weaponshop_01_goldbtn101") buy = click->GetGameObject();
    }
    ASSERT_NE(buy, nullptr) << "the lesson shows the buy button";
    Picture("weapon-shop-lesson");
    Tap(*buy);
    RunSeconds(1);
    // The tap went to the copy, so ownership and cash show that the copy carries out the real
    // purchase.
    EXPECT_TRUE(data.IsOwned(*data.GetWeaponInfo(kFirstRifle)));
    EXPECT_EQ(Count(GameData::ID_BUCKS), 0);
    EXPECT_EQ(data.GetEquipedWeaponInfo(1)->ID, kFirstRifle);
    EXPECT_THAT(NewErrors(), testing::IsEmpty());
}

TEST_F(WeaponScreens, AnUpgradeOpenedFromTheMissionScreenIsLedToThePartThenTheButtonThenBack) {
    // The shop's lessons are behind him; the upgrade screen's are not.
    menuLessons = true;
    StartGame({1280, 720}, [] {
        for (const char* lesson : {"MainPlay", "GuideBuyWeapon", "WeaponBuyClick", "WeaponBuyBack"}) {
            GameContext::Instance().SetKvPref<int>(std::string("T_") + lesson, 1);
        }
    });
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; }));
    RunSeconds(1.5f);
    GameData& data = GameData::Instance();
    const auto weapon = data.GetEquipedWeaponInfo(2);
    ASSERT_TRUE(weapon && data.IsOwned(*weapon));
    // Opened first so that it lies beneath the upgrade screen; the lesson's back button is
    // expected to return to it.
    Open("MissionState", {data.GetMissionInfo("MissionInfo_02")});
    Open("WeaponUpgradeState", {weapon});
    // Looks the control up afresh on each call and accepts only an active one, so it can be polled
    // while the lesson moves on. Without an overlay the loop runs over an empty vector, spelled
    // out in full because both branches of the conditional need a common type.
    const auto lessonControl = [&](const std::string& name) -> GameObject* {
        GameObject* overlay = SceneRuntime::Get().Find("RoduzaTutorialManager");
        for (WidgetClick* click :
             overlay ? overlay->GetComponentsInChildren<WidgetClick>() : std::vector<WidgetClick*>{}) {
            GameObject* go = click->GetGameObject();
            if (go->GetName() == name && go->IsActiveInHierarchy()) return go;
        }
        return nullptr;
    };
    // Waits for the control, takes the picture, then looks the control up again for the tap
    // instead of keeping a pointer across the wait. A failed assertion leaves only this lambda,
    // and the test continues after the call.
    const auto tapLesson = [&](const std::string& name, const std::string& picture) {
        ASSERT_TRUE(RunUntil([&] { return lessonControl(name) != nullptr; }, 3)) << "no lesson shows " << name;
        RunSeconds(0.3f);
        Picture(picture);
        Tap(*lessonControl(name));
        RunSeconds(0.3f);
    };
    auto upgrade = State<WeaponUpgradeState>("WeaponUpgradeState");
    tapLesson("upgrade_01_bg_body", "upgrade-lesson-part");
    EXPECT_EQ(upgrade->partName, "body");
    // The level is worked out from the present one, so the check does not depend on where the
    // weapon starts.
    const auto next = data.GetWeaponUpgrade(weapon->ID, "body", weapon->GetPartLevel("body") + 1);
    ASSERT_TRUE(next);
    // The upgrade names the item it is paid with, so the balance is read for that item and not
    // assumed to be cash.
    const int held = Count(next->price_type);
    tapLesson("upgrade_01_goldbtn101", "upgrade-lesson-button");
    EXPECT_TRUE(weapon->IsUpgrading("body"));
    EXPECT_EQ(Count(next->price_type), held - next->price);
    // Opened from the mission screen, the lesson leads back there.
    tapLesson("main_backbutton", "upgrade-lesson-back");
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MissionState"; }, 3)) << CurrentKey();
    // These three flags were left unset at the start, so a value of 1 means that the lesson itself
    // recorded its steps.
    for (const char* lesson : {"WeaponPartClick", "WeaponPartUpgradeClick", "WeaponPartUpgradeBack"}) {
        EXPECT_EQ(GameContext::Instance().GetKvPref<int>(std::string("T_") + lesson), 1) << lesson;
    }
    // A lock left on after the last step would keep the player from going back on later screens.
    EXPECT_FALSE(WidgetManager::Instance().lockBack) << "the back key works again";
    EXPECT_THAT(NewErrors(), testing::IsEmpty());
}

TEST_F(WeaponScreens, TheMenuLessonsFindTheScreenMethodsAndFieldsTheyUseByName) {
    ReachMain();
    // What the lessons' working copies call on the screen below them, with the arguments they pass.
    struct Case {
        const char* screen;
        const char* method;
        std::vector<Value> arguments;
    };
    // The lessons find these methods by text at run time, so renaming one still compiles and shows
    // up only here. The arguments take part in the lookup, so a changed parameter list is noticed
    // as well.
    const Case cases[] = {
        {"WeaponUpgradeState", "SetPart", {Value(std::string("body"))}},
        {"WeaponUpgradeState", "Upgrade", {}},
        {"RecommendState", "Upgrade", {}},
        {"MissionState", "MissionStart", {Value(true)}},
    };
    for (const Case& c : cases) {
        const TypeInfo* type = TypeRegistry::Get().Find(c.screen);
        // Fatal, since the next line searches through this pointer.
        ASSERT_NE(type, nullptr) << c.screen;
        EXPECT_NE(type->FindMethod(c.method, c.arguments), nullptr) << c.screen << "." << c.method;
    }
    const TypeInfo* shop = TypeRegistry::Get().Find("WeaponSelectState");
    EXPECT_NE(shop->FindField("weaponInfo"), nullptr) << "the upgrade lesson takes the shop's weapon along";

    // The part lesson's tap selects the body on the open upgrade screen.
    Open("WeaponUpgradeState", {GameData::Instance().GetWeaponInfo(kFirstRifle)});
    // Takes the route by name that the lesson's copies use, without showing a lesson, since
    // ReachMain has marked them as done. The check below shows that the call reaches the open
    // screen and that the argument arrives.
    AbsRoduzaTutorial::CallScreen("WeaponUpgradeState", "SetPart", {Value(std::string("body"))});
    EXPECT_EQ(State<WeaponUpgradeState>("WeaponUpgradeState")->partName, "body");
    EXPECT_THAT(NewErrors(), testing::IsEmpty());
}
