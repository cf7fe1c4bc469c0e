/*
 * Runs the lessons of the game against a small HUD made in code and the overlay loaded from its
 * template. A lesson copies HUD controls onto the overlay, hides the originals and waits for the
 * player to use the copies; the tests pull, drag or tap those copies and run frames to let delays
 * pass. Results are read from the current step, the player's queued states, the time scale and the
 * saved flags. The two lists at the top record what reaches the HUD.
 */
#include <algorithm>
#include "core/res/ResManager.h"
#include "data/context/GameContext.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiSystem.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/Skills.h"
#include "missions/MissionFixture.h"
#include "missions/tutorials/MenuTutorials.h"
#include "missions/tutorials/MissionTutorials.h"
#include "missions/tutorials/SkillTutorials.h"
#include "screens/bases/Screens.h"
#include "ui/RegisterUiTypes.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Global because the widget manager creates the HUD from its registered type, and the fixture's
// constructor clears them for the next test.
std::vector<Vec2> drags;
std::vector<std::string> hudClicks;

/// The HUD as the lessons know it: the part "play_01panel" with the controls they copy, by their paths.
class HudFixture : public AbsWidgetPanelState {
public:
    void Init() override { AddCompHolder(WidgetCompHolder::Make("play_01panel", {0.5f, 0.5f}, {1, 1})); }
    void Reset(const UIMessages&) override {}
    void OnClick(GameObject* go) override { hudClicks.push_back(go->GetName()); }
    void OnDrag(GameObject*, Vec2) override {}
    void OnPress(GameObject*, bool) override {}
    void OnHover(GameObject*, bool) override {}
    // Registered as a method under its name. OnDrag above ignores its input, so an entry in drags
    // shows that the lesson came through here.
    void Drag(Vec2 delta) { drags.push_back(delta); }
};

// The returned pointer stays valid because the parent keeps the new child once it is attached.
// Controls that are not clickable get neither collider nor click component.
GameObject* Control(GameObject& parent, const std::string& name, bool clickable = true) {
    auto made = GameObject::CreateDetached(name);
    made->AddComponent<Sprite>();
    made->AddComponent<Anchor>();
    if (clickable) {
        made->AddComponent<WidgetCollider>();
        made->AddComponent<WidgetClick>();
    }
    made->GetTransform()->SetParent(parent.GetTransform(), false);
    return made.get();
}

void MakeHudTemplate() {
    auto hud = GameObject::CreateDetached("play_01panel");
    GameObject* zoom = Control(*hud, "playing_zoom", false);
    // The zoom control is pulled and not tapped, so it gets a collider without a click component.
    zoom->AddComponent<WidgetCollider>();
    zoom->AddComponent<Slider>()->SetValue(0);
    Control(*zoom, "playing_zoomthumb", false);
    Control(*hud, "playing_rotateview");
    Control(*hud, "play_01_firebtn01");
    Control(*Control(*hud, "play_01_slowmotion01", false), "play_01_slowmotion01p");
    GameObject* skills = Control(*hud, "play_01_panelskill01", false);
    // The three panels have children of the same names, so a lesson can reach the right button
    // through its panel alone.
    for (const char* panel : {"play_01_skill01P", "play_01_skill02P", "play_01_skill03P"}) {
        GameObject* made = Control(*skills, panel, false);
        Control(*made, "play_01_skilbtn01");
        Control(*made, "play_01_skilname01");
    }
    Resources::Add(typeid(GameObject), "UIPrefab/play_01panel", hud);
}

class LessonTest : public MissionTest {
protected:
    // Types, asset root and template loader have to be in place before the overlay is
    // instantiated, since it comes from a template file. The HUD comes from the template built
    // above. Flags are erased here and again in the destructor, as a leftover one would make a
    // lesson skip itself.
    LessonTest() {
        RegisterUiTypes();
        // Registered under the name of the game's HUD state, so a lookup of "PlayingState" yields
        // this fixture.
        TypeBuilder<HudFixture>(RegisterType<HudFixture>("PlayingState"))
            .Base<AbsWidgetPanelState>()
            .Method("Drag", &HudFixture::Drag);
        Resources::SetRoot(ASSET_DIR);
        AddTemplateLoader();
        UiSystem::SetScreenSize({800, 480});
        MakeHudTemplate();
        PlayerPrefs::DeleteAll();
        GameContext::Instance().Prepare();
        WidgetClick::sIsEnable = true;
        drags.clear();
        hudClicks.clear();
        WidgetManager::Instance();
        overlay = ResManager::InstantiateComponent<RoduzaTutorialManager>("UIPrefab/tutorial_overlay");
        player = GameObject::Create("player").Get()->AddComponent<InputPlayerController>();
        person = GameObject::Create("person").Get()->AddComponent<WrapperManController>();
    }
    ~LessonTest() override { PlayerPrefs::DeleteAll(); }

    // Finds the HUD's own control, whereas Copied looks for its double on the overlay and gives
    // null if there is none.
    GameObject& Hud(const std::string& path) {
        auto hud = std::dynamic_pointer_cast<AbsWidgetState>(WidgetManager::Instance().GetState("PlayingState"));
        return hud->GetCompHolder("play_01panel")->GetChild(path);
    }
    GameObject* Copied(const std::string& path) { return overlay->panel->GetGameObject()->FindChild(path); }
    // The click state is static and shared by all buttons. Resetting it keeps a tap shortly after
    // another, or while clicks are disabled, from being dropped.
    void Tap(GameObject* go) {
        WidgetClick::sIsEnable = true;
        WidgetClick::sLastTime = -1;
        go->GetComponent<WidgetClick>()->OnButtonClick(go);
    }
    bool Shown() { return overlay->panel->GetGameObject()->IsActiveSelf(); }
    // Looks at states still waiting to be entered, so it shows what a lesson asked for and not
    // what the player is doing.
    bool Queued(PlayerState state) {
        const auto& queue = player->fsmMachine->waitForChangeStates;
        return std::find_if(queue.begin(), queue.end(), [&](const auto& s) { return s->enumValue == state; }) !=
               queue.end();
    }
    std::string Current() {
        ITutorial* step = overlay->CurrentTutorial();
        // Dereferencing gives the name of the step's real type and not of the interface; no step
        // gives an empty string.
        return step ? SimpleTypeName(typeid(*step)) : "";
    }

    RoduzaTutorialManager* overlay = nullptr;
    InputPlayerController* player = nullptr;
    AbsManController* person = nullptr;
};

TEST_F(LessonTest, TheFirstMissionTeachesZoomAimAndFireThenIsDone) {
    Screens::StartTutorial("Mission1Zoom");
    EXPECT_EQ(Current(), "Mission1Zoom");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(overlay->label->GetText(), "Pull to Zoom In");
    ASSERT_TRUE(Copied("playing_zoom"));
    // While the copy is up the original is hidden, so the control does not appear twice. The
    // skills are hidden as well, though they are not copied.
    EXPECT_FALSE(Hud("playing_zoom").IsActiveSelf());
    EXPECT_FALSE(Hud("play_01_panelskill01").IsActiveSelf());

    auto* slider = Copied("playing_zoom")->GetComponent<Slider>();
    slider->SetValue(0.1f);  // Exactly the threshold is not yet a pull.
    runtime.RunFrames(2);
    EXPECT_FALSE(Queued(PlayerState::Aim));
    slider->SetValue(0.3f);
    runtime.RunFrames(1);
    EXPECT_TRUE(Queued(PlayerState::Aim));
    runtime.RunFrames(15);  // Half a second: the overlay waits a whole one.
    EXPECT_EQ(Current(), "Mission1Zoom");
    // Together 35 frames have passed since the pull was noticed, more than the 30 that make a
    // second.
    runtime.RunFrames(20);
    EXPECT_EQ(Current(), "Mission1Aim");
    EXPECT_TRUE(Hud("playing_zoom").IsActiveSelf()) << "the zoom control is back";
    EXPECT_FALSE(Hud("play_01_panelskill01").IsActiveSelf()) << "the skills stay hidden";
    EXPECT_EQ(overlay->label->GetText(), "Move to aim on target");
    EXPECT_TRUE(overlay->target->IsEnabled());

    GameObject* area = Copied("playing_rotateview");
    ASSERT_TRUE(area);
    EventListener::Get(*area).onDrag(area, Vec2(12, -3));
    EXPECT_EQ(drags, std::vector<Vec2>{Vec2(12, -3)}) << "the HUD turns the view";

    // The aim step watches the player's shot. A target under the sights ends it in the next frame,
    // and time stops for the fire step.
    player->shotInfo = std::make_shared<ShotInfo>();
    player->shotInfo->target = Ref<AbsItem>(person);
    runtime.RunFrames(1);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(Current(), "Mission1Fire");
    EXPECT_EQ(PlayerPrefs::GetInt("T_1"), 0) << "written by the last step only";

    GameObject* fire = Copied("play_01_firebtn01");
    ASSERT_TRUE(fire);
    Tap(fire);
    // Time runs again within the tap itself, while the shot is queued some frames later.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(hudClicks.empty()) << "the copy answers the lesson alone";
    runtime.RunFrames(3);  // Once the copy has gone, and a mouse's hover over the HUD's own button with it.
    EXPECT_TRUE(Queued(PlayerState::Fire));
    EXPECT_EQ(PlayerPrefs::GetInt("T_1"), 1);
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(Shown());
    // Zoom, aim and fire count one each. The flag is shared by the three and written at the end of
    // the chain.
    EXPECT_EQ(GameContext::Instance().st_complete_tutorial(), 3);

    // Done: the next mission start passes through the chain and shows nothing.
    Screens::StartTutorial("Mission1Zoom");
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(GameContext::Instance().st_complete_tutorial(), 3);
}

TEST_F(LessonTest, TheSecondLessonHoldsTheBreathBeforeTheShotOverTheUndimmedScene) {
    Screens::StartTutorial("Mission2Zoom");
    Copied("playing_zoom")->GetComponent<Slider>()->SetValue(0.3f);
    runtime.RunFrames(1);
    EXPECT_TRUE(Queued(PlayerState::Aim));
    runtime.RunFrames(10);  // A third of a second: this lesson waits half of one.
    EXPECT_EQ(Current(), "Mission2Zoom");
    // That makes 20 frames, past the 15 of this lesson's half second.
    runtime.RunFrames(10);
    ASSERT_EQ(Current(), "Mission2Aim");

    player->shotInfo = std::make_shared<ShotInfo>();
    player->shotInfo->target = Ref<AbsItem>(person);
    runtime.RunFrames(1);
    // Here the target leads to holding the breath first, where the first lesson goes straight to
    // the shot.
    ASSERT_EQ(Current(), "Mission2Hold");
    EXPECT_EQ(overlay->label->GetText(), "Hold Breath to aim more stable.");
    EXPECT_FALSE(Hud("play_01_panelskill01").IsActiveSelf());
    GameObject* hold = Copied("play_01_slowmotion01");
    ASSERT_TRUE(hold);
    // The button sits inside the copied control, so the tap goes to the child.
    Tap(hold->FindChild("play_01_slowmotion01p"));
    EXPECT_TRUE(HoldBreathSkill::sInfinite) << "the breath is held until the shot";
    EXPECT_FLOAT_EQ(Time::TimeScale(), HoldBreathSkill::kTimeScale);
    runtime.RunFrames(10);
    ASSERT_EQ(Current(), "Mission2Fire");
    // The hold ends with its step, so the skill does not remain endless once the shot is asked
    // for.
    EXPECT_FALSE(HoldBreathSkill::sInfinite);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(overlay->blackBg->GetGameObject()->IsActiveSelf()) << "the scene is not dimmed for the shot";
    EXPECT_EQ(PlayerPrefs::GetInt("T_2"), 0);

    Tap(Copied("play_01_firebtn01"));
    EXPECT_EQ(Time::TimeScale(), 1);
    runtime.RunFrames(3);
    EXPECT_TRUE(Queued(PlayerState::Fire));
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PlayerPrefs::GetInt("T_2"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("T_1"), 0) << "each lesson has its own flag";
    // Four steps this time: zoom, aim, hold and fire.
    EXPECT_EQ(GameContext::Instance().st_complete_tutorial(), 4);
}

TEST_F(LessonTest, AStoppedLessonHidesAndStartsAgainFromItsFirstStep) {
    Screens::StartTutorial("Mission1Zoom");
    Copied("playing_zoom")->GetComponent<Slider>()->SetValue(0.5f);
    runtime.RunFrames(1);     // Pulled: the step would end a second later.
    overlay->StopTutorial();  // The mission is lost.
    EXPECT_EQ(Current(), "") << "the aim step does not come up over the lose screen";
    EXPECT_FALSE(Shown());
    // 40 frames cover the full second of delay, so an end that was still scheduled would have come
    // by now.
    runtime.RunFrames(40);
    EXPECT_EQ(Current(), "") << "nor when the pull's delayed end comes";
    EXPECT_FALSE(Shown());
    // Stopping must not write the flag, or the start below would skip the lesson.
    EXPECT_EQ(PlayerPrefs::GetInt("T_1"), 0);
    Screens::StartTutorial("Mission1Zoom");
    EXPECT_EQ(Current(), "Mission1Zoom");
}

TEST_F(LessonTest, ASkillLessonEndsOnlyOnItsButton) {
    Screens::StartTutorial("SkillExplodeBullet");
    EXPECT_EQ(overlay->label->GetText(), "Explosive Bullet will explode when hit the target.");
    GameObject* panel = Copied("play_01_skill02P");
    ASSERT_TRUE(panel);
    Tap(panel->FindChild("play_01_skilname01"));  // Not the button.
    EXPECT_EQ(Current(), "SkillExplodeBullet");
    Tap(panel->FindChild("play_01_skilbtn01"));
    // This step ends within the tap; no frame has to run, unlike the mission lessons.
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(PlayerPrefs::GetInt("T_SkillExplodeBullet"), 1);
    EXPECT_FALSE(WidgetManager::Instance().lockBack) << "a step of its own frees the back key";
}

// A step that finds no control to copy has to end itself, since nothing on the overlay could end
// it.
TEST_F(LessonTest, AStepWithNothingToPressGivesWay) {
    Screens::StartTutorial("WeaponBuyBack");  // No shop in this game yet.
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(Shown()) << "the dimmed overlay would swallow every tap";
}

}  // namespace
