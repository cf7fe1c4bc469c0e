/*
 * Plays key presses into a TestBehaviorTree and compares the lines it logs with the expected order
 * of evaluations, ticks and transitions. Posted key events wait for the next frame, the fixture
 * collects the log after each frame, and Fresh hands out what was added since it was last asked.
 * Each test therefore alternates between pressing, running frames and reading. Timing matters
 * throughout: the tree has idle frames at its start and does not look at keys while a tick or
 * transition holds its loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/SceneTestFixture.h"
#include "devtools/scenes/BehaviorTreeTestScene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

using engine::Key;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TreeScene : public SceneTest {
protected:
    TreeScene() {
        engine::InputSystem::EnsureInstalled();
        // Input state is static and outlives a test, so a key left down by an earlier one would be
        // seen by this tree.
        engine::Input::Reset();
        tree = engine::GameObject::Create("tree")->AddComponent<TestBehaviorTree>();
        Frames(4);  // Past the runner's three idle frames.
        // Drops the lines of the start-up, so a test body begins with nothing unread.
        Fresh();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.RunFrame();
            Collect();
        }
    }
    /// The keys go down before the next frame and up before the one after it.
    void Press(std::initializer_list<Key> keys) {
        for (const Key key : keys) engine::Input::Post(engine::KeyEvent{key, true});
        Frames(1);
        // These releases are only queued. They take effect in the next frame, which the caller has
        // to run before pressing the same key again.
        for (const Key key : keys) engine::Input::Post(engine::KeyEvent{key, false});
    }
    /// The tree's lines written since the last call.
    std::vector<std::string> Fresh() {
        std::vector<std::string> found;
        // `read` is a position in the fixture's `timed` list. Code that clears `timed` must set it
        // back to 0, or new lines stay hidden until the list has grown past the old position.
        for (; read < timed.size(); ++read) found.push_back(Message(timed[read].text));
        return found;
    }

    TestBehaviorTree* tree = nullptr;
    std::size_t read = 0;
};

}  // namespace

TEST_F(TreeScene, TheCreationLineComesFirstAndTheIdleFramesSeeNoKey) {
    runtime.Destroy(tree->GetGameObject());
    Frames(1);
    timed.clear();
    read = 0;
    auto* late = engine::GameObject::Create("late")->AddComponent<TestBehaviorTree>();
    (void)late;
    Collect();
    // Moves past the creation line just collected, so the emptiness check below covers the idle
    // frames alone. The line itself stays in `timed` for the last check.
    Fresh();
    Press({Key::Digit1});  // The new tree's first idle frame.
    Frames(2);
    EXPECT_THAT(Fresh(), IsEmpty()) << "nothing is evaluated in the three idle frames";
    ASSERT_FALSE(timed.empty());
    EXPECT_EQ(Message(timed[0].text), "TestBehaviorTree OnCreate");
}

TEST_F(TreeScene, PressingOneTicksTheFirstLeafOnceAndAHeldKeyDoesNotRepeat) {
    Fresh();
    engine::Input::Post(engine::KeyEvent{Key::Digit1, true});  // Held from here on.
    Frames(1);
    // Starting a leaf while none is current logs its evaluation twice before the first tick. A
    // press of the leaf that is already current, at the end of this test, logs it once.
    EXPECT_THAT(Fresh(), ElementsAre("Evaluate:Alpha1:True", "Evaluate:Alpha1:True", "Tick1:Alpha1"));
    Frames(1);
    EXPECT_THAT(Fresh(), ElementsAre("Tick2:Alpha1"));
    Run(3);
    EXPECT_THAT(Fresh(), ElementsAre("Tick3:Alpha1"));
    Run(3.2f);
    EXPECT_THAT(Fresh(), IsEmpty());
    engine::Input::Post(engine::KeyEvent{Key::Digit1, false});
    // Gives the release a frame of its own, so that the press below is a new key-down.
    Frames(1);
    // Pressed again with the first leaf still current and its tick over: evaluated, nothing restarts.
    Press({Key::Digit1});
    Frames(3);
    EXPECT_THAT(Fresh(), ElementsAre("Evaluate:Alpha1:True"));
}

TEST_F(TreeScene, TheFirstLeafInOrderWinsAndOtherDigitsChangeNothing) {
    struct Case {
        const char* name;
        std::initializer_list<Key> keys;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"1 and 2 together",
         {Key::Digit1, Key::Digit2},
         {"Evaluate:Alpha1:True", "Evaluate:Alpha1:True", "Tick1:Alpha1"}},
        {"3 picks the first of its two leaves",
         {Key::Digit3},
         {"Evaluate:Alpha3:True", "Evaluate:Alpha3:True", "Tick1:Alpha3"}},
        {"4 to 9 and 0",
         {Key::Digit4, Key::Digit5, Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9, Key::Digit0},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Input::Reset();
        // A new tree for each case, since a leaf left current by the case before would answer a
        // different digit with a transition instead of a tick.
        runtime.Destroy(tree->GetGameObject());
        tree = engine::GameObject::Create("tree")->AddComponent<TestBehaviorTree>();
        Frames(4);
        Fresh();
        Press(c.keys);
        EXPECT_EQ(Fresh(), c.lines);
        // No frame has run since the press and the release is still queued, so the flags must
        // already be down when the frame of the press ends.
        EXPECT_FALSE(tree->input.key1 || tree->input.key4 || tree->input.key0);
    }
}

TEST_F(TreeScene, SwitchingLeavesStepsTheTransitionOncePerPressAndKeysInAWaitAreNotSeen) {
    Press({Key::Digit1});
    Run(6.2f);  // The first leaf's tick runs to its end; the leaf stays current.
    EXPECT_THAT(Fresh(), ElementsAre("Evaluate:Alpha1:True", "Evaluate:Alpha1:True", "Tick1:Alpha1", "Tick2:Alpha1",
                                     "Tick3:Alpha1"));
    Press({Key::Digit2});
    // Going from leaf 1 to leaf 2 takes four presses that are seen: three step the old leaf's
    // transition, and the fourth starts the new leaf's ticks.
    EXPECT_THAT(Fresh(), ElementsAre("Evaluate:Alpha2:True", "Transition1:Alpha1"));
    Frames(1);
    Press({Key::Digit2});
    EXPECT_THAT(Fresh(), ElementsAre("Evaluate:Alpha2:True", "Transition2:Alpha1"));
    // The loop waits out the transition's 3 s: a press meanwhile is not seen.
    Run(1);
    Press({Key::Digit2});
    // With the 1 s and the frame of the press before it, this passes the 3 s wait that began at
    // Transition2.
    Run(2.2f);
    EXPECT_THAT(Fresh(), IsEmpty());
    Press({Key::Digit2});
    EXPECT_THAT(Fresh(), ElementsAre("Evaluate:Alpha2:True", "Transition3:Alpha1"));
    Run(3.2f);
    Press({Key::Digit2});
    EXPECT_THAT(Fresh(), ElementsAre("Evaluate:Alpha2:True", "Evaluate:Alpha2:True", "Tick1:Alpha2"));
}
