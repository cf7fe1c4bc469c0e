/*
 * Tests the overlay's manager and its steps with a bare panel in place of the real template.
 * CountingStep shows the overlay on start, hides it on end and records frames and taps, so the
 * tests can see what reaches a step and when that stops. Progress is checked in two places: a flag
 * in PlayerPrefs per key and a count of completed steps in GameContext.
 */
#include "missions/tutorials/RoduzaTutorial.h"

#include "data/context/GameContext.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Widget.h"
#include "missions/MissionFixture.h"
#include "ui/RegisterUiTypes.h"
#include "ui/click/WidgetClick.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// A step that counts its frames and the taps it gets.
class CountingStep : public AbsRoduzaTutorial {
public:
    // An independent step has a key made from its own type name, such as "T_CountingStep". The
    // mission steps below return a group instead and share "T_1".
    int GetGroup() const override { return GROUP_INDEPENDENT; }
    void OnStart() override {
        AbsRoduzaTutorial::OnStart();
        Manager().Show();
    }
    void OnEnd() override {
        AbsRoduzaTutorial::OnEnd();
        Manager().Hide();
    }
    void OnClick(engine::GameObject* go, engine::Value) override { taps.push_back(go->GetName()); }
    void OnFrame() override {
        AbsRoduzaTutorial::OnFrame();
        ++frames;
    }
    std::vector<std::string> taps;
    int frames = 0;
};
// A type of its own gives it a separate instance and flag.
class OtherStep : public CountingStep {};
class MissionStepA : public CountingStep {
    int GetGroup() const override { return GROUP_MISSION_1; }
};
class MissionStepB : public CountingStep {
    int GetGroup() const override { return GROUP_MISSION_1; }
};

class RoduzaTutorialTest : public MissionTest {
protected:
    RoduzaTutorialTest() {
        RegisterUiTypes();
        engine::PlayerPrefs::DeleteAll();
        GameContext::Instance().Prepare();
        engine::GameObject* root = engine::GameObject::Create("RoduzaTutorialManager").Get();
        engine::GameObject* layer = engine::GameObject::Create("panel").Get();
        // The panel is a child, so hiding the overlay switches off the layer and leaves the
        // manager's object active.
        layer->GetTransform()->SetParent(root->GetTransform(), false);
        manager = root->AddComponent<RoduzaTutorialManager>();
        manager->panel = engine::Ref<engine::Panel>(layer->AddComponent<engine::Panel>());
        manager->OnCreate();  // Hidden again, now that it has a panel.
    }
    ~RoduzaTutorialTest() override { engine::PlayerPrefs::DeleteAll(); }
    int Completed() { return GameContext::Instance().st_complete_tutorial(); }

    RoduzaTutorialManager* manager = nullptr;
};

TEST_F(RoduzaTutorialTest, OneStepRunsAtATimeAndADoneOneOnlyCallsBack) {
    EXPECT_FALSE(manager->panel->GetGameObject()->IsActiveSelf());  // The overlay starts hidden.
    manager->StartTutorial<CountingStep>();
    auto& step = manager->GetOrNew<CountingStep>();
    EXPECT_EQ(manager->CurrentTutorial(), &step);
    EXPECT_TRUE(manager->panel->GetGameObject()->IsActiveSelf());
    int called = 0;
    // Refused while another step runs, and its callback is not kept for later: the count of 1
    // further down comes from the last start alone.
    manager->StartTutorial<OtherStep>([&] { ++called; });
    EXPECT_EQ(manager->CurrentTutorial(), &step);
    runtime.RunFrames(3);
    EXPECT_EQ(step.frames, 3);

    manager->StopTutorial();
    // Stopping an independent step counts as completing it, so both the flag and the count go up.
    EXPECT_EQ(Completed(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("T_CountingStep"), 1);
    EXPECT_FALSE(manager->panel->GetGameObject()->IsActiveSelf());
    runtime.RunFrames(2);
    // The step no longer gets frames after its end, so its count stays at 3.
    EXPECT_EQ(step.frames, 3);

    manager->StartTutorial<CountingStep>([&] { ++called; });  // Done: nothing shows, the callback runs.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Completed(), 1);
    EXPECT_EQ(manager->CurrentTutorial(), nullptr);
    EXPECT_FALSE(manager->panel->GetGameObject()->IsActiveSelf());
}

TEST_F(RoduzaTutorialTest, StepsOfAGroupShareOneFlag) {
    auto& a = manager->GetOrNew<MissionStepA>();
    auto& b = manager->GetOrNew<MissionStepB>();
    EXPECT_EQ(a.Key(), "T_1");
    // A stored 2 is not done. Marking a as done then writes 1, which b sees at once because it
    // reads the same key.
    engine::PlayerPrefs::SetInt("T_1", 2);
    EXPECT_FALSE(b.IsDone());
    a.IsDone(true);
    EXPECT_TRUE(b.IsDone());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("T_1"), 1);
}

TEST_F(RoduzaTutorialTest, TapsOnTheCopyReachOnlyTheStep) {
    engine::GameObject* button = engine::GameObject::Create("btn_play").Get();
    button->GetTransform()->SetPosition({120, -40, 0});
    auto* click = button->AddComponent<WidgetClick>();
    manager->StartTutorial<CountingStep>();
    auto& step = manager->GetOrNew<CountingStep>();
    engine::GameObject* copy = step.Copy(button);
    EXPECT_EQ(copy->GetName(), "btn_play");
    EXPECT_EQ(copy->GetParent(), manager->panel->GetGameObject());
    EXPECT_EQ(copy->GetTransform()->GetPosition(), engine::Vec3(120, -40, 0)) << "right over the control";
    copy->GetComponent<WidgetClick>()->onClick(copy, {});
    // The original still has its own click, but the step hears the copy's alone, so one tap is
    // recorded and not two.
    click->onClick(button, {});
    EXPECT_EQ(step.taps, std::vector<std::string>{"btn_play"});
    // The dialog that holds the control is still popping in: the copy follows it.
    button->GetTransform()->SetPosition({120, -28, 0});
    // The copy is moved in the step's frame, so it takes one frame to catch up.
    runtime.RunFrames(1);
    EXPECT_EQ(copy->GetTransform()->GetPosition(), engine::Vec3(120, -28, 0));

    // The reference turns false when its object is destroyed, which the raw pointer could not
    // tell. The copy goes within the frame after the end.
    engine::Ref<engine::GameObject> copied(copy);
    step.EndTutorial();
    runtime.RunFrames(1);
    EXPECT_FALSE(copied);
}

TEST_F(RoduzaTutorialTest, AStepCutOffByItsSceneLetsGoWithoutBeingDone) {
    manager->StartTutorial<CountingStep>();
    auto& step = manager->GetOrNew<CountingStep>();
    runtime.RunFrames(2);
    const int frames = step.frames;
    // Reads the count through the object that kept is about to own; without that the manager would
    // take the step with it and leave the pointer dangling.
    int* counted = &step.frames;
    // Keep the step object alive past its manager: the handler still holds its hook until told otherwise.
    std::unique_ptr<ITutorial> kept = std::move(manager->tutorials.front());
    engine::SceneRuntime::Get().Destroy(manager->GetGameObject());
    runtime.RunFrames(3);
    EXPECT_EQ(*counted, frames + 1);  // At most the frame it was destroyed in.
    // Being cut off is not an end, so the flag stays unset and the step can run again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("T_CountingStep"), 0);
}

}  // namespace
