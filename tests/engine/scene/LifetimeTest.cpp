/*
 * Checks what becomes of routines, delegates and references when the object behind them goes away.
 * Walker counts its steps and, if a flag is set, stops its routine or destroys its owner from
 * inside step two, while Recorder's journal shows whether a dead object was still called. The
 * tests set up objects, remove one and then run frames by hand to see what is left. The last test
 * turns to copying, where references inside a tree must follow the copy.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {

class Walker : public Script {
public:
    int steps = 0;
    bool stopSelf = false;
    bool destroyOwner = false;

    // Endless on purpose, so that steps stops growing only if something outside the loop ends the
    // routine.
    Routine WalkC() {
        for (;;) {
            ++steps;
            if (stopSelf && steps == 2) StopRoutine("WalkC");
            // No member is read between this call and the yield, so the rest of the step does not
            // touch the destroyed Walker.
            if (destroyOwner && steps == 2) SceneRuntime::Get().DestroyImmediate(GetGameObject());
            co_yield nullptr;
        }
    }
    static void Reflect(TypeBuilder<Walker>& type) { type.Base<Script>().Method("WalkC", &Walker::WalkC); }
};

class SceneLifetime : public SceneTest {
protected:
    void SetUp() override {
        RegisterType<Recorder>("Recorder");
        RegisterType<Walker>("Walker");
        // The journal is static and would otherwise carry entries over from an earlier test.
        Recorder::journal.clear();
    }
};

}  // namespace

TEST_F(SceneLifetime, ARoutineThatStopsItselfEndsAfterItsStep) {
    auto* walker = GameObject::Create("w")->AddComponent<Walker>();
    walker->stopSelf = true;
    walker->StartRoutine("WalkC");
    EXPECT_EQ(walker->steps, 1);  // Ran to its first wait inside the call.
    runtime.RunFrames(5);
    EXPECT_EQ(walker->steps, 2);
}

TEST_F(SceneLifetime, ARoutineThatDestroysItsOwnerFinishesItsStepSafely) {
    auto object = GameObject::Create("w");
    auto* walker = object->AddComponent<Walker>();
    walker->destroyOwner = true;
    walker->StartRoutine("WalkC");
    runtime.RunFrames(4);
    EXPECT_FALSE(object);
    EXPECT_THROW((void)object->GetName(), NullReference);
}

TEST_F(SceneLifetime, AnOwnerDestroyedInMidRoutineIsNeverResumed) {
    auto worker = GameObject::Create("worker");
    auto* walker = worker->AddComponent<Walker>();
    // Started on another object, as game code does with its shared handler.
    auto* host = GameObject::Create("host")->AddComponent<Walker>();
    // The routine's body uses the worker's Walker, but the host it runs on stays alive, so the
    // host's lifetime alone would not end it.
    host->StartRoutine(walker->WalkC());
    runtime.RunFrame();
    // Copied now because walker is a raw pointer, which must not be read once the worker is
    // destroyed.
    const int before = walker->steps;
    runtime.Destroy(worker.Get());
    runtime.RunFrames(3);
    EXPECT_FALSE(worker);
    EXPECT_EQ(before, 2);  // Its first step, and one in the frame it was started in.
}

TEST_F(SceneLifetime, ADelayedCallAfterItsSceneHasGoneIsSkippedOrThrowsNullReference) {
    runtime.SetSceneSource([](std::string_view name, Scene& scene) {
        if (name != "Next") return false;
        scene.AddRoot(GameObject::CreateDetached("fresh"));
        return true;
    });
    auto keeper = GameObject::Create("keeper");
    // The routine runs on this object, so it has to outlive the scene change for the delayed part
    // to be reached.
    keeper->KeepAcrossScenes();
    auto* host = keeper->AddComponent<Walker>();
    auto victim = GameObject::Create("victim");
    auto* recorder = victim->AddComponent<Recorder>();

    Delegate<void()> bound(recorder, &Recorder::OnFrame);
    bool threw = false;
    // Everything comes in as a parameter, since a coroutine keeps its parameters in its own frame
    // but not a lambda's captures.
    auto later = [](Delegate<void()> call, Ref<GameObject> object, bool* threw) -> Routine {
        co_yield WaitSeconds{0.5f};
        call();
        try {
            object->SetName("x");
        } catch (const NullReference&) {
            *threw = true;
        }
    };
    host->StartRoutine(later(bound, victim, &threw));
    ASSERT_TRUE(runtime.LoadScene("Next"));
    EXPECT_FALSE(victim);
    // Drops whatever the victim wrote while it was being removed, so that a later entry could come
    // only from the delegate.
    Recorder::journal.clear();
    // Thirty frames of 1/30 s make one second, well past the wait of 0.5 s.
    runtime.RunFrames(30);
    EXPECT_TRUE(threw);
    EXPECT_TRUE(Recorder::journal.empty());  // The dead delegate did nothing.
    EXPECT_NE(runtime.Find("fresh"), nullptr);
    EXPECT_NE(runtime.Find("keeper"), nullptr);
}

TEST_F(SceneLifetime, ALiveCopyPointsItsInnerReferencesIntoTheCopy) {
    auto root = GameObject::Create("root");
    auto child = GameObject::CreateDetached("child");
    child->GetTransform()->SetParent(root->GetTransform());
    auto outside = GameObject::Create("outside");
    auto* inner = root->AddComponent<Recorder>();
    // One reference points inside the tree to be copied, while the one on the child points outside
    // it.
    inner->target = Ref<GameObject>(child.get());
    inner->count = 7;
    auto* outer = child->AddComponent<Recorder>();
    outer->target = outside;

    GameObject* copy = runtime.Instantiate(*root);
    EXPECT_EQ(copy->GetName(), "root(Clone)");
    auto* copiedInner = copy->GetComponent<Recorder>();
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(copiedInner->count, 7);
    EXPECT_EQ(copiedInner->target.Get(), copy->FindChild("child"));
    EXPECT_EQ(copy->FindChild("child")->GetComponent<Recorder>()->target, outside);
    runtime.Destroy(root.Get());
    runtime.RunFrame();
    // Had the copy kept pointing at the original child, this reference would have died with the
    // original root.
    EXPECT_TRUE(copiedInner->target);
}
