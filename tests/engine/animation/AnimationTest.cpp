/*
 * Plays hand-made clips on small object trees and checks the pose, the weights and the playing
 * state after a set number of frames. The clips are simple on purpose: a slide along x or a
 * constant turn about y, so that one coordinate or angle tells which clip drove an object and with
 * what weight. `SetUp` registers the animation types, and the runtime moves its clock by `kFrame`
 * per frame, so expected values follow from frame counts alone. The later tests cover clips in
 * templates, curves that drive component fields and curves stored as fields.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/base/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Twenty frames make one second, so ten frames are half of a one-second clip.
constexpr float kFrame = 0.05f;

/// A clip that moves one object along x from `from` to `to` over `seconds`.
std::shared_ptr<AnimationClip> Slide(std::string name, const std::string& path, float from, float to, float seconds = 1,
                                     WrapMode wrap = WrapMode::Once) {
    // An empty `path` moves the object that carries the `Animation`. With `from` equal to `to` the
    // clip holds its object in place, which the fade test uses.
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    KeyTrack<Vec3> track;
    track.Add(0, Vec3(from, 0, 0));
    track.Add(seconds, Vec3(to, 0, 0));
    clip->SetPositionCurve(path, track);
    clip->SetWrapMode(wrap);
    return clip;
}

/// A clip that holds one object turned about y by `degrees`.
std::shared_ptr<AnimationClip> Turn(std::string name, const std::vector<std::string>& paths, float degrees) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    for (const auto& path : paths) {
        KeyTrack<Quat> track;
        track.Add(0, Euler(Vec3(0, degrees, 0)));
        // The second key repeats the first: the pose stays constant while the clip still lasts one
        // second.
        track.Add(1, Euler(Vec3(0, degrees, 0)));
        clip->SetRotationCurve(path, track);
    }
    clip->SetWrapMode(WrapMode::Loop);
    return clip;
}

/// A light whose brightness a clip may drive.
class Lamp : public Component {
public:
    // Property curves name the field by this string, so it must match the one given to
    // `SetPropertyCurve`.
    static void Reflect(TypeBuilder<Lamp>& type) { type.Base<Component>().Field("intensity", &Lamp::intensity); }
    float intensity = 1;
};

/// Kicks back along a curve, as a gun does.
class Kick : public Component {
public:
    static void Reflect(TypeBuilder<Kick>& type) { type.Base<Component>().Field("curve", &Kick::curve); }
    AnimationCurve curve;
};

// The angle in degrees relative to the parent. With hips, spine and arm each turned by 10, the arm
// gives 10, not 30.
float Yaw(const GameObject& object) {
    return ToEuler(object.GetTransform()->GetLocalRotation()).y;
}

class Animations : public ::testing::Test {
protected:
    void SetUp() override { RegisterAnimationTypes(); }

    /// A figure: root / hips / spine / arm, and hips / leg.
    Ref<GameObject> Figure() {
        // The members set here are plain pointers into the tree and own nothing, so a test holds
        // the returned `Ref` while it uses them. A second call points them at the new figure.
        auto root = GameObject::Create("figure");
        hips = Child(root.Get(), "hips");
        spine = Child(hips, "spine");
        arm = Child(spine, "arm");
        leg = Child(hips, "leg");
        return root;
    }
    static GameObject* Child(GameObject* parent, std::string name) {
        auto child = GameObject::Create(std::move(name));
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child.Get();
    }
    void Frames(int count) { runtime.RunFrames(count); }

    // The clock is simulated, so results do not depend on how fast the machine runs.
    SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = kFrame}};
    GameObject* hips = nullptr;
    GameObject* spine = nullptr;
    GameObject* arm = nullptr;
    GameObject* leg = nullptr;
};

}  // namespace

TEST_F(Animations, WrapModesFoldTheTimeEitherWay) {
    struct Case {
        WrapMode wrap;
        float speed;
        int frames;
        float x;
        bool playing;
    };
    // Time in the clip is the start plus frames x 0.05 x speed, folded into 0 to 1. `PingPong` at
    // 25 frames reaches 1.25 and comes back to 0.75. Backwards it starts at 1 and reaches -0.25,
    // which `Loop` folds to 0.75 and `PingPong` to 0.25.
    const Case cases[] = {
        {WrapMode::Once, 1, 10, 0.5f, true},
        {WrapMode::Once, 1, 30, 1, false},  // The last pose stays after it stops.
        {WrapMode::Loop, 1, 25, 0.25f, true},
        {WrapMode::PingPong, 1, 25, 0.75f, true},
        {WrapMode::ClampForever, 1, 30, 1, true},
        {WrapMode::Once, -1, 5, 0.75f, true},  // Backwards from the end.
        {WrapMode::Once, -1, 30, 0, false},
        {WrapMode::Loop, -1, 25, 0.75f, true},
        {WrapMode::PingPong, -1, 25, 0.25f, true},
        {WrapMode::Loop, 2, 15, 0.5f, true},
        {WrapMode::Loop, -0.5f, 5, 0.875f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wrap " << int(c.wrap) << ", speed " << c.speed << ", frames " << c.frames);
        auto object = GameObject::Create("slider");
        auto* animation = object->AddComponent<Animation>();
        animation->AddClip(Slide("slide", "", 0, 1, 1, c.wrap));
        // Set before the first frame plays, so that the backwards cases begin at the clip's end
        // and not at 0.
        animation->GetState("slide")->SetSpeed(c.speed);
        animation->Play("slide");
        Frames(c.frames);
        EXPECT_NEAR(object->GetTransform()->GetLocalPosition().x, c.x, 1e-3f);
        EXPECT_EQ(animation->IsPlaying("slide"), c.playing);
        // Removed at once, so that the frames of the next case do not run this slider too.
        runtime.DestroyImmediate(object.Get());
    }
}

TEST_F(Animations, CrossFadeMovesWeightFromTheOthersOfTheLayerAndThenStopsThem) {
    auto figure = Figure();
    auto* animation = figure->AddComponent<Animation>();
    // Walk holds the hips at 0 and run holds them at 10, so their x is ten times the weight of
    // run.
    animation->AddClip(Slide("walk", "hips", 0, 0, 1, WrapMode::Loop));
    animation->AddClip(Slide("run", "hips", 10, 10, 1, WrapMode::Loop));
    animation->AddClip(Turn("wave", {"hips/spine/arm"}, 90))->SetLayer(1);
    animation->Play("wave");
    animation->Play("walk");
    Frames(1);

    animation->CrossFade("run", 0.5f);
    const auto walk = animation->GetState("walk");
    const auto run = animation->GetState("run");
    EXPECT_EQ(run->GetWeight(), 0);
    EXPECT_EQ(run->GetTime(), 0);  // A stopped clip fades in from its beginning.
    // A fade of 0.5 s takes ten frames. After the third, run weighs 0.3 and walk 0.7, and the hips
    // are at x = 3.
    for (int frame = 1; frame <= 10; ++frame) {
        Frames(1);
        const float progress = float(frame) / 10;
        EXPECT_NEAR(run->GetWeight(), progress, 1e-4f);
        EXPECT_NEAR(walk->GetWeight(), 1 - progress, 1e-4f);
        EXPECT_NEAR(hips->GetTransform()->GetLocalPosition().x, 10 * progress, 1e-3f);
    }
    EXPECT_FALSE(animation->IsPlaying("walk"));
    EXPECT_TRUE(animation->IsPlaying("run"));
    EXPECT_TRUE(animation->IsPlaying("wave")) << "another layer is left alone";
    EXPECT_NEAR(Yaw(*arm), 90, 1e-2f);
}

TEST_F(Animations, AMaskedStateOnAHigherLayerDrivesOnlyThatSubtree) {
    auto figure = Figure();
    auto* animation = figure->AddComponent<Animation>();
    animation->AddClip(Turn("idle", {"hips", "hips/spine", "hips/spine/arm", "hips/leg"}, 10));
    const auto hit = animation->AddClip(Turn("hit", {"hips", "hips/spine", "hips/spine/arm", "hips/leg"}, 60));
    hit->SetLayer(100);
    // The mask covers the spine and what hangs below it, so the arm follows `hit` while the hips
    // and the leg stay with `idle`.
    hit->AddMixingTransform(spine->GetTransform());
    animation->Play("idle");
    animation->Play("hit");
    Frames(1);
    EXPECT_NEAR(Yaw(*hips), 10, 1e-2f);
    EXPECT_NEAR(Yaw(*leg), 10, 1e-2f);
    EXPECT_NEAR(Yaw(*spine), 60, 1e-2f);
    EXPECT_NEAR(Yaw(*arm), 60, 1e-2f);

    // Half the weight on the higher layer leaves the other half to the layer below.
    hit->SetWeight(0.5f);
    Frames(1);
    // 0.5 x 60 + 0.5 x 10 = 35. The hips are outside the mask, so the weight makes no difference
    // to them.
    EXPECT_NEAR(Yaw(*arm), 35, 1e-2f);
    EXPECT_NEAR(Yaw(*hips), 10, 1e-2f);

    // Not recursive: the bone alone.
    hit->SetWeight(1);
    // Adding the same bone again replaces its earlier, recursive entry: the arm falls back to the
    // 10 degrees of `idle`.
    hit->AddMixingTransform(spine->GetTransform(), false);
    Frames(1);
    EXPECT_NEAR(Yaw(*spine), 60, 1e-2f);
    EXPECT_NEAR(Yaw(*arm), 10, 1e-2f);
}

TEST_F(Animations, ClipsFindTheirObjectsByPathOrByBareName) {
    auto figure = Figure();
    auto* animation = figure->AddComponent<Animation>();
    // `arm` is found by name although it lies three levels down, and `figure` is the root itself.
    // `nobody` matches nothing, and the clip still plays for the others.
    animation->AddClip(Turn("named", {"arm", "figure", "hips/leg", "spine/arm", "nobody"}, 30));
    animation->Play("named");
    Frames(1);
    EXPECT_NEAR(Yaw(*arm), 30, 1e-2f);
    EXPECT_NEAR(Yaw(*figure), 30, 1e-2f);
    EXPECT_NEAR(Yaw(*leg), 30, 1e-2f);
    EXPECT_NEAR(Yaw(*spine), 0, 1e-2f) << "a path is followed from the root, not searched for";
}

TEST_F(Animations, AMissingClipThrowsAndNamesIt) {
    auto object = GameObject::Create("man");
    auto* animation = object->AddComponent<Animation>();
    animation->AddClip(Slide("walk", "", 0, 1));
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { animation->Play("npc_M_idle_01"); },
             [&] { animation->CrossFade("npc_M_idle_01", 0.3f); },
             [&] { animation->Stop("npc_M_idle_01"); },
             [&] { animation->GetState("npc_M_idle_01"); },
         }) {
        // The message must contain the clip's name. `ADD_FAILURE` is reached only when the call
        // returns without throwing.
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("npc_M_idle_01"), std::string::npos) << error.what();
        }
    }
    // These two are the ways to ask about a clip that may not exist: they answer false and null
    // where `GetState` throws.
    EXPECT_FALSE(animation->IsPlaying("npc_M_idle_01"));
    EXPECT_EQ(animation->FindState("npc_M_idle_01"), nullptr);
}

TEST_F(Animations, AHandSetTimeShowsAtTimeScaleZero) {
    auto object = GameObject::Create("photo");
    auto* animation = object->AddComponent<Animation>();
    animation->AddClip(Slide("pose", "", 0, 8, 2));
    animation->Play("pose");
    Time::SetTimeScale(0);
    const auto state = animation->GetState("pose");
    state->SetTime(0.5f);
    // `Sample` applies the pose at once, without a frame. The clip covers 8 units in 2 s, so 0.5 s
    // is x = 2.
    animation->Sample();
    EXPECT_NEAR(object->GetTransform()->GetLocalPosition().x, 2, 1e-4f);

    // Normalized time is a share of the length: 0.75 x 2 s = 1.5 s, which is x = 6. Here the
    // frames apply the pose, although they add no time.
    state->SetNormalizedTime(0.75f);
    Frames(3);
    EXPECT_FLOAT_EQ(state->GetTime(), 1.5f) << "time does not move at time scale 0";
    EXPECT_NEAR(object->GetTransform()->GetLocalPosition().x, 6, 1e-4f);
}

TEST_F(Animations, StopRewindsAndKeepsThePoseAndUnboundPartsAreLeftToScripts) {
    auto figure = Figure();
    auto* animation = figure->AddComponent<Animation>();
    animation->AddClip(Slide("slide", "hips", 0, 1, 1, WrapMode::Loop));
    leg->GetTransform()->SetLocalPosition(Vec3(0, -1, 0));
    animation->Play("slide");
    Frames(10);
    animation->Stop("slide");
    // The time goes back to 0 but the hips stay where the tenth frame left them. The two frames
    // that follow show that a stopped clip no longer writes its pose.
    EXPECT_EQ(animation->GetState("slide")->GetTime(), 0);
    EXPECT_NEAR(hips->GetTransform()->GetLocalPosition().x, 0.5f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(hips->GetTransform()->GetLocalPosition().x, 0.5f, 1e-3f);
    EXPECT_EQ(leg->GetTransform()->GetLocalPosition(), Vec3(0, -1, 0));
}

TEST_F(Animations, TemplatesAndCopiesPlayTheirClipsEachInTheirOwnTime) {
    TempDir folder;
    Resources::SetRoot(folder.Path());
    AddTemplateLoader();
    // The template names its clip by this key, so the clip is added before the template is loaded.
    Resources::Add(typeid(AnimationClip), "people/man#walk", Slide("walk", "hips", 0, 1, 1, WrapMode::Loop));
    WriteFile(folder.Path() / "people/man.json", R"({
        "components": { "Animation": { "clips": ["people/man#walk"], "clip": "people/man#walk" } },
        "children": [ { "name": "hips" } ]
    })");
    auto man = Resources::Load<GameObject>("people/man");
    ASSERT_NE(man, nullptr);
    // Nothing calls `Play` in this test: the `clip` field of the template is enough to start the
    // copy.
    GameObject* first = runtime.Instantiate(*man);
    Frames(4);
    GameObject* second = runtime.Instantiate(*man);
    second->GetComponent<Animation>()->GetState("walk")->SetSpeed(0.5f);
    Frames(4);
    // The first copy has played 8 frames at full speed, 0.4 s. The second has played 4 at half
    // speed, 0.1 s, so a speed set on one copy's state leaves the other alone.
    EXPECT_NEAR(first->GetTransform()->Find("hips")->GetLocalPosition().x, 0.4f, 1e-3f);
    EXPECT_NEAR(second->GetTransform()->Find("hips")->GetLocalPosition().x, 0.1f, 1e-3f);
    EXPECT_EQ(man->GetTransform()->Find("hips")->GetLocalPosition().x, 0) << "the template is not animated";
}

TEST_F(Animations, AClipDrivesAFloatFieldOfAComponentByTypeAndName) {
    // The clip finds the component by this registered name.
    RegisterType<Lamp>("Lamp");
    auto figure = Figure();
    auto* lamp = arm->AddComponent<Lamp>();
    auto* animation = figure->AddComponent<Animation>();
    auto flicker = std::make_shared<AnimationClip>("flicker");
    // The curve rises by 4 a second, so after five frames, 0.25 s, the lamp is at 1.
    flicker->SetPropertyCurve("hips/spine/arm", "Lamp", "intensity", AnimationCurve::Linear(0, 0, 1, 4));
    flicker->SetPropertyCurve("hips", "Lamp", "intensity", AnimationCurve::Linear(0, 0, 1, 4));  // No lamp there.
    animation->AddClip(flicker);
    animation->Play("flicker");
    Frames(5);
    EXPECT_NEAR(lamp->intensity, 1, 1e-4f);
    EXPECT_FLOAT_EQ(flicker->GetLength(), 1);
    flicker->SetPropertyCurve("hips/spine/arm", "Lamp", "intensity", AnimationCurve::Linear(0, 0, 0.5f, 4));
    // The empty curve takes the place of the 1 s one on the hips, which leaves the 0.5 s curve as
    // the longest.
    flicker->SetPropertyCurve("hips", "Lamp", "intensity", AnimationCurve());
    EXPECT_FLOAT_EQ(flicker->GetLength(), 0.5f) << "the length follows the curves until it is set";
    flicker->SetLength(3);
    // This curve ends at 5 s, yet the length stays at the 3 s set by hand.
    flicker->SetPropertyCurve("hips", "Lamp", "intensity", AnimationCurve::Linear(0, 0, 5, 4));
    EXPECT_FLOAT_EQ(flicker->GetLength(), 3);
}

TEST_F(Animations, CurvesAreFieldsOfTemplatesAndTheirCopies) {
    RegisterType<Kick>("Kick");
    // The keys are listed out of order, 0.2 before 0, so that reading them has to sort them. The
    // key at 0.2 then has index 1.
    const auto gun = ReadTemplate(ParseJson(R"({
        "components": { "Kick": { "curve": { "keys": [
            { "time": 0.2, "value": 3 },
            { "time": 0, "value": 0, "outTangent": 15 },
            { "time": 1, "value": 0 }
        ] } } }
    })",
                                            "gun"),
                                  "gun");
    const AnimationCurve& curve = gun->GetComponent<Kick>()->curve;
    ASSERT_EQ(curve.KeyCount(), 3);
    EXPECT_EQ(curve.GetKeys()[1].time, 0.2f) << "keys are put in time order";
    // Evaluated exactly at a key, the curve gives that key's value, whatever the tangents are.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 3);
    GameObject* copy = runtime.Instantiate(*gun);
    EXPECT_EQ(copy->GetComponent<Kick>()->curve, curve);
}
