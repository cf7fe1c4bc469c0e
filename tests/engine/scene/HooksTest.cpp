#include <gtest/gtest.h>

#include <functional>

#include "SceneFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class Counter : public Script {
public:
    int frames = 0;
    int ticks = 0;
    void OnFrame() override { ++frames; }
    Routine TickC() {
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    }
    Routine WaitC(float seconds) {
        co_yield WaitSeconds{seconds};
        ++ticks;
    }
};

class SceneHooks : public SceneTest {
protected:
    void SetUp() override {
        RegisterType<Recorder>("Recorder");
        Recorder::journal.clear();
    }
};

}  // namespace

TEST_F(SceneHooks, AddingToAnActiveObjectCreatesAtOnceAndToAnInactiveOneAtActivation) {
    auto on = GameObject::Create("on");
    on->AddComponent<Recorder>();
    EXPECT_THAT(Recorder::journal, ElementsAre("on:create", "on:activated"));

    Recorder::journal.clear();
    auto off = GameObject::Create("off");
    off->SetActive(false);
    off->AddComponent<Recorder>();
    EXPECT_TRUE(Recorder::journal.empty());
    off->SetActive(true);
    EXPECT_THAT(Recorder::journal, ElementsAre("off:create", "off:activated"));
    runtime.RunFrame();
    EXPECT_THAT(Recorder::journal,
                ElementsAre("off:create", "off:activated", "on:start", "off:start", "on:frame", "off:frame"));
}

TEST_F(SceneHooks, ALoadedSceneIsWiredBeforeAnyCreateAndAllCreatesComeBeforeAnyStart) {
    runtime.SetSceneSource([](std::string_view, Scene& scene) {
        auto a = GameObject::CreateDetached("a");
        auto b = GameObject::CreateDetached("b");
        b->GetTransform()->SetParent(a->GetTransform());
        auto* ra = a->AddComponent<Recorder>();
        ra->target = Ref<GameObject>(b.get());
        b->AddComponent<Recorder>();
        scene.AddRoot(a);
        return true;
    });
    ASSERT_TRUE(runtime.LoadScene("S"));
    EXPECT_THAT(Recorder::journal, ElementsAre("a:create", "a:activated", "b:create", "b:activated"));
    runtime.RunFrame();
    EXPECT_EQ(Recorder::journal[4], "a:start");
    EXPECT_EQ(Recorder::journal[5], "b:start");
}

TEST_F(SceneHooks, DeactivatingEndsRoutinesForGoodWhileDisablingOnlyStopsFrames) {
    auto object = GameObject::Create("o");
    auto* counter = object->AddComponent<Counter>();
    counter->StartRoutine(counter->TickC());
    runtime.RunFrames(2);
    counter->SetEnabled(false);
    const int frames = counter->frames;
    const int ticks = counter->ticks;
    runtime.RunFrames(3);
    EXPECT_EQ(counter->frames, frames);
    EXPECT_EQ(counter->ticks, ticks + 3);

    object->SetActive(false);
    object->SetActive(true);
    runtime.RunFrames(3);
    EXPECT_EQ(counter->ticks, ticks + 3);
}

TEST_F(SceneHooks, ScaledWaitsStandStillAtTimeScaleZeroAndShortOnesCostAFrame) {
    auto* counter = GameObject::Create("o")->AddComponent<Counter>();
    counter->StartRoutine(counter->WaitC(0));
    EXPECT_EQ(counter->ticks, 0);
    runtime.RunFrame();
    EXPECT_EQ(counter->ticks, 1);

    Time::SetTimeScale(0);
    counter->StartRoutine(counter->WaitC(0.1f));
    runtime.RunFrames(30);
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_GT(counter->frames, 30);  // Frames go on.
    Time::SetTimeScale(1);
    runtime.RunFrames(4);
    EXPECT_EQ(counter->ticks, 2);
}

TEST_F(SceneHooks, ARoutineStartedBeforeTheRoutinePhaseIsSteppedAgainInTheSameFrame) {
    // Restarting a state machine from a hook must serve what was queued later in that same frame.
    auto* counter = GameObject::Create("o")->AddComponent<Counter>();
    counter->StartRoutine(counter->TickC());
    EXPECT_EQ(counter->ticks, 1);
    runtime.RunFrame();
    EXPECT_EQ(counter->ticks, 2);
}

TEST_F(SceneHooks, FindSeesActiveObjectsByNameAndInactiveOnesByPath) {
    auto root = GameObject::Create("root");
    auto child = GameObject::CreateDetached("odd: name");
    child->GetTransform()->SetParent(root->GetTransform());
    child->SetActive(false);
    EXPECT_EQ(runtime.Find("odd: name"), nullptr);
    EXPECT_EQ(runtime.Find("/root/odd: name"), child.get());
    child->SetActive(true);
    EXPECT_EQ(runtime.Find("odd: name"), child.get());
}

TEST_F(SceneHooks, MessagesReachMethodsByNameAndFailuresStayInTheirHook) {
    GameObject::Create("target")->AddComponent<Recorder>();
    Recorder::journal.clear();
    runtime.PostMessage("target", "Ping", {Value("hello")});
    runtime.PostMessage("target", "Ping", {Value(3)});  // No such overload: logged, nothing else.
    runtime.RunFrame();
    EXPECT_EQ(Recorder::journal.front(), "target:ping hello");
}

TEST_F(SceneHooks, ReparentingKeepsTheWorldPose) {
    auto a = GameObject::Create("a");
    a->GetTransform()->SetPosition({10, 0, 0});
    a->GetTransform()->SetEulerAngles({0, 90, 0});
    auto b = GameObject::Create("b");
    b->GetTransform()->SetPosition({1, 2, 3});
    b->GetTransform()->SetParent(a->GetTransform());
    const Vec3 p = b->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
}

namespace {

/// In its frame, switches other objects on or off, or destroys them.
class Switcher : public Script {
public:
    std::vector<GameObject*> switchOff, switchOn, destroy;
    void OnFrame() override {
        Recorder::journal.push_back(GetName() + ":frame");
        for (GameObject* o : switchOff) o->SetActive(false);
        for (GameObject* o : switchOn) o->SetActive(true);
        for (GameObject* o : destroy) SceneRuntime::Get().DestroyImmediate(o);
        switchOff.clear(), switchOn.clear(), destroy.clear();
    }
};

}  // namespace

TEST_F(SceneHooks, AFramePassSeesWhatEarlierScriptsSwitchedAndKeepsTheOrderOfCreation) {
    // Scripts hear their hooks in the order they were made, whatever was switched off and on between; one
    // switched on by an earlier script in the pass hears that pass, one switched off or destroyed does not.
    auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
    std::vector<GameObject*> people;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
        people.push_back(GameObject::Create(name).Get());
        people.back()->AddComponent<Recorder>();
    }
    runtime.RunFrame();
    const auto frames = [] {
        std::vector<std::string> seen;
        for (const auto& line : Recorder::journal)
            if (line.ends_with(":frame")) seen.push_back(line.substr(0, line.size() - 6));
        Recorder::journal.clear();
        return seen;
    };
    frames();

    // Off and on again before the switcher's turn: "b" keeps its place.
    people[1]->SetActive(false);
    people[1]->SetActive(true);
    switcher->switchOff = {people[2]};
    switcher->destroy = {people[3]};
    runtime.RunFrame();
    EXPECT_THAT(frames(), ElementsAre("switcher", "a", "b", "e", "f", "g", "h", "i", "j"));

    switcher->switchOn = {people[2]};
    // Most of the rest go, which makes the runtime tidy its lists at the end of the frame.
    switcher->destroy = {people[4], people[5], people[6], people[7], people[8]};
    runtime.RunFrame();
    EXPECT_THAT(frames(), ElementsAre("switcher", "a", "b", "c", "j"));

    people[0]->GetComponent<Recorder>()->SetEnabled(false);
    auto late = GameObject::Create("late");
    late->AddComponent<Recorder>();
    runtime.RunFrame();
    EXPECT_THAT(frames(), ElementsAre("switcher", "b", "c", "j", "late"));
    people[0]->GetComponent<Recorder>()->SetEnabled(true);
    people[2]->SetActive(false);
    people[2]->SetActive(true);
    runtime.RunFrame();
    EXPECT_THAT(frames(), ElementsAre("switcher", "a", "b", "c", "j", "late"));
}

TEST_F(SceneHooks, ATransformsVersionChangesBetweenTwoReadsWheneverItOrAnAncestorMoved) {
    // Systems that follow transforms read versions without asking for poses, so a transform that is already
    // stale must still tell below it when it or its parents move again after a read.
    auto root = GameObject::Create("root");
    auto middle = GameObject::Create("middle");
    auto leaf = GameObject::Create("leaf");
    Transform* r = root->GetTransform();
    Transform* m = middle->GetTransform();
    Transform* l = leaf->GetTransform();
    m->SetParent(r);
    l->SetParent(m);
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"the leaf", [&] { l->SetLocalPosition({1, 0, 0}); }},
        {"the root, the leaf being stale", [&] { r->SetLocalPosition({0, 1, 0}); }},
        {"the middle", [&] { m->SetLocalEulerAngles({0, 10, 0}); }},
        {"the middle twice and then the root",
         [&] {
             m->SetLocalEulerAngles({0, 20, 0});
             m->SetLocalEulerAngles({0, 30, 0});
             r->SetLocalScale({2, 2, 2});
         }},
        {"the root after the leaf's pose was read",
         [&] {
             (void)l->GetPosition();
             r->SetLocalPosition({0, 2, 0});
         }},
        {"the middle and the leaf posed together, the leaf first",
         [&] {
             const Vec3 step{0, 0, 1};
             const Quat turn = AngleAxis(40, kUp);
             Transform::SetLocalPoses({{.target = l, .position = &step}, {.target = m, .rotation = &turn}});
             const Vec3 p = l->GetPosition(), expected = m->TransformPoint(step);
             EXPECT_NEAR(glm::distance(p, expected), 0, 1e-4f);
         }},
        {"the root posed alone",
         [&] {
             const Vec3 scale{1, 1, 1};
             Transform::SetLocalPoses({{.target = r, .scale = &scale}});
         }},
        {"the leaf to another parent", [&] { l->SetParent(r); }},
        {"the middle, no longer above the leaf, and then the root",
         [&] {
             m->SetLocalPosition({5, 0, 0});
             r->SetLocalPosition({0, 3, 0});
         }},
    };
    std::uint64_t seen = l->GetVersion(), seenMoves = Transform::Moves();
    EXPECT_EQ(l->GetVersion(), seen);
    for (const auto& [what, move] : moves) {
        move();
        EXPECT_NE(l->GetVersion(), seen) << what;
        EXPECT_NE(Transform::Moves(), seenMoves) << what;
        seen = l->GetVersion();
        seenMoves = Transform::Moves();
    }
    (void)l->GetPosition();
    EXPECT_EQ(Transform::Moves(), seenMoves);
    // The leaf's pose, worked out before the last moves, follows its parent's.
    const Vec3 p = l->GetPosition(), expected = r->TransformPoint(l->GetLocalPosition());
    EXPECT_NEAR(p.x, expected.x, 1e-4);
    EXPECT_NEAR(p.y, expected.y, 1e-4);
    EXPECT_NEAR(p.z, expected.z, 1e-4);
}

namespace {

/// Counts one frame hook and leaves the others as they are.
class FrameOnly : public Script {
public:
    int heard = 0;
    void OnFrame() override { ++heard; }
};
class StepOnly : public Script {
public:
    int heard = 0;
    void OnPhysicsStep() override { ++heard; }
};
class LateOnly : public Script {
public:
    int heard = 0;
    void OnLateFrame() override { ++heard; }
};
/// Overrides by way of a class between it and the script.
class LateByBase : public LateOnly {};

}  // namespace

TEST_F(SceneHooks, AScriptHearsEveryFrameTheHooksItOverridesAfterTheOthersAreLeftOut) {
    // The runtime stops calling the hooks that a script leaves as the base has them; those it overrides it hears
    // every frame and step, also after being switched off and on again.
    auto object = GameObject::Create("hooks");
    auto* frame = object->AddComponent<FrameOnly>();
    auto* step = object->AddComponent<StepOnly>();
    auto* late = object->AddComponent<LateOnly>();
    auto* byBase = object->AddComponent<LateByBase>();
    for (int i = 0; i < 6; ++i) runtime.RunFrame();
    const int stepsBefore = step->heard;
    EXPECT_GE(stepsBefore, 6);
    object->SetActive(false);
    runtime.RunFrame();
    object->SetActive(true);
    late->SetEnabled(false);
    late->SetEnabled(true);
    for (int i = 0; i < 6; ++i) runtime.RunFrame();
    EXPECT_EQ(frame->heard, 12);
    EXPECT_EQ(late->heard, 12);
    EXPECT_EQ(byBase->heard, 12);
    // A step every 0.02 s: six frames of a thirtieth hold ten.
    EXPECT_NEAR(step->heard - stepsBefore, 10, 1);
}

namespace {

struct Marker {
    virtual ~Marker() = default;
    int mark = 7;
};
/// The marker lies before the script in memory, so it is found at an offset below the component's.
class MarkedFirst : public Marker, public Script {};
class MarkedLast : public Script, public Marker {};
class Plain : public Script {};

}  // namespace

TEST_F(SceneHooks, ComponentsAreFoundByEveryClassTheyHaveWhateverTheirLayout) {
    auto object = GameObject::Create("parts");
    auto* first = object->AddComponent<MarkedFirst>();
    auto* last = object->AddComponent<MarkedLast>();
    auto* plain = object->AddComponent<Plain>();
    // The first round casts; the others answer from what the first learnt.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(object->GetComponent<Marker>(), static_cast<Marker*>(first));
        const std::vector<Marker*> markers = object->GetComponents<Marker>();
        ASSERT_EQ(markers.size(), 2u);
        EXPECT_EQ(markers[1], static_cast<Marker*>(last));
        EXPECT_EQ(markers[0]->mark + markers[1]->mark, 14);
        EXPECT_EQ(object->GetComponent<MarkedLast>(), last);
        EXPECT_EQ(object->GetComponent<Plain>(), plain);
        EXPECT_EQ(CastComponent<Marker>(plain), nullptr);
        EXPECT_EQ(CastComponent<Script>(first), static_cast<Script*>(first));
    }
}
