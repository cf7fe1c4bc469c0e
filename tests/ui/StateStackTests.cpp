/*
 * Checks the rules by which the interface moves from one screen to the next: the order of
 * callbacks and steps, which requests are dropped, and how each screen remembers its way back.
 * Probe screens write every step to the shared journal and can be told to wait some frames, which
 * keeps a screen busy for as long as a test needs. Steps without a wait finish inside the call, so
 * many checks need no frame at all. The last test lets a step fail and expects the stack to stay
 * usable.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/scene/Time.h"
#include "ui/UiFixture.h"
#include "ui/states/UIManager.h"

namespace {

/// A screen that notes what happens to it; its in step can be told to wait some frames.
class Probe : public AbsCoroutineUIState {
public:
    explicit Probe(std::string name) : name(std::move(name)) {}
    std::string Key() const override { return name; }
    void Prepare() override {}

    engine::Routine PushInStep(std::shared_ptr<IUIState>, UIMessages) override { return Step("push in", inFrames); }
    engine::Routine PushOutStep(std::shared_ptr<IUIState>, UIMessages) override { return Step("push out", outFrames); }
    engine::Routine PopInStep(std::shared_ptr<IUIState>, UIMessages) override { return Step("pop in", inFrames); }
    engine::Routine PopOutStep(std::shared_ptr<IUIState>, UIMessages) override { return Step("pop out", outFrames); }

    int inFrames = 0;
    int outFrames = 0;

private:
    // The text is taken by value because a coroutine outlives the call that made it, and a
    // reference to the caller's temporary would dangle after the first wait. With 0 frames the
    // body ends without a pause.
    engine::Routine Step(std::string what, int frames) {
        journal.push_back(name + " " + what);
        for (int i = 0; i < frames; ++i) co_yield nullptr;
    }
    std::string name;
};

class Manager : public AbsUIManager<Manager> {
public:
    void Init() override {
        for (const char* name : {"Main", "Shop", "Info", "Upgrade"})
            stack.uiStates[name] = std::make_shared<Probe>(name);
    }
    // The cast is unchecked and holds because Init fills the stack with probes, so the key has to
    // be one of its four names.
    Probe& At(const std::string& key) { return static_cast<Probe&>(*GetState(key)); }
};

// The text is copied into the callback, which may run some frames after the caller's string is
// gone.
UICallback Note(const std::string& what) {
    return [what] { journal.push_back(what); };
}

class StateStackTest : public UiTest {
protected:
    // The base class is built first, so the scene runtime already exists when the manager is asked
    // for.
    Manager& manager = Manager::Instance();
    // The key of a missing current state throws, hence the check before it.
    std::string Current() const { return manager.CurrentState() ? manager.CurrentStateKey() : "none"; }
    std::string Last(const std::string& key) {
        auto last = manager.GetState(key)->GetLastState();
        return last ? last->Key() : "none";
    }
};

}  // namespace

TEST_F(StateStackTest, AParallelMoveRunsBothSidesInOrderInsideTheCall) {
    manager.Next("Main");
    EXPECT_EQ(Last("Main"), "none") << "the first move has no state to come from";
    journal.clear();
    // With true neither side waits for the other, but the leaving side still goes first. No step
    // waits a frame here, so all six lines are written when the call returns.
    manager.Next("Shop", Note("onLastStart"), Note("onLastFinish"), Note("onStart"), Note("onFinish"), true, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"onLastStart", "Main push out", "onLastFinish", "onStart",
                                                 "Shop push in", "onFinish"}));
    EXPECT_EQ(Current(), "Shop");
    EXPECT_EQ(Last("Shop"), "Main");
}

TEST_F(StateStackTest, ASequentialMoveEntersOnlyOnceTheOldStateHasLeft) {
    manager.Next("Main");
    manager.At("Main").outFrames = 2;
    journal.clear();
    // With false the old state stays current until its two waiting frames have passed, so Shop is
    // not current yet after the call.
    manager.Next("Shop", Note("onLastStart"), Note("onLastFinish"), Note("onStart"), Note("onFinish"), false, {});
    EXPECT_EQ(Current(), "Main");
    manager.Next("Info");  // Dropped: the current state is busy.
    runtime.RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"onLastStart", "Main push out", "onLastFinish", "onStart",
                                                 "Shop push in", "onFinish"}));
    EXPECT_EQ(Current(), "Shop");
}

TEST_F(StateStackTest, RequestsAreDroppedWhileLockedBusyOrPointless) {
    manager.Next("Main");
    manager.SetLocked(true);
    manager.Next("Shop");
    manager.Last("");
    manager.SetLocked(false);
    runtime.RunFrame();
    EXPECT_EQ(Current(), "Main") << "nothing is replayed after the lock";

    journal.clear();
    manager.Next("Main");
    EXPECT_TRUE(journal.empty()) << "a move to the current state runs nothing";

    // Shop becomes current at once and then spends three frames on its in step, during which it
    // counts as busy. Four frames outlast that.
    manager.At("Shop").inFrames = 3;
    manager.Next("Shop");
    manager.Next("Info");
    EXPECT_EQ(Current(), "Shop") << "dropped while the in step waits";
    runtime.RunFrames(4);
    manager.Next("Info");
    EXPECT_EQ(Current(), "Info");

    // Upgrade is current and free here while Info is still leaving, so it is the target that holds
    // up the move.
    manager.At("Info").outFrames = 3;
    manager.Next("Upgrade");
    manager.Last("Info");
    EXPECT_EQ(Current(), "Upgrade") << "dropped while the target still plays its out step";
    // An unknown name changes nothing: the way back taken below is still that of Upgrade.
    manager.Next("Nowhere");
    runtime.RunFrames(4);
    manager.Last("");
    EXPECT_EQ(Current(), "Info") << "Upgrade's way back";
}

TEST_F(StateStackTest, TheWayBackNeverBouncesOrCircles) {
    manager.Next("Main");
    manager.Next("Shop");
    manager.Next("Info");
    EXPECT_EQ(Last("Info"), "Shop");
    manager.Last("");
    EXPECT_EQ(Current(), "Shop");
    EXPECT_EQ(Last("Shop"), "Main") << "going back leaves the way back as it was";
    manager.Next("Info");
    // Info already goes back to Shop. If Shop now took Info as its way back, the two would send
    // the player to and fro and Main could not be reached.
    manager.Next("Shop");
    EXPECT_EQ(Last("Shop"), "Main") << "forward again to a screen that goes back here keeps its way back";

    // Shop, player info, upgrade, shop again: the shop keeps its way back to the main screen.
    manager.Next("Info");
    manager.Next("Upgrade");
    // Upgrade goes back to Info and Info to Shop, so taking Upgrade as the way back of Shop would
    // close a ring of three.
    manager.Next("Shop");
    EXPECT_EQ(Last("Shop"), "Main");
    // The limit of four turns keeps a ring from hanging the test; the check after the loop fails
    // instead.
    for (int i = 0; i < 4 && Current() != "Main"; ++i) manager.Last("");
    EXPECT_EQ(Current(), "Main");
    manager.Last("");
    EXPECT_EQ(Current(), "Main") << "no way back from the main screen";
}

TEST_F(StateStackTest, OnlyStackStatesCanBeAWayBack) {
    // A complete state with empty bodies that lacks the base class of the probes, so the refusal
    // can only come from its type.
    class Foreign : public IUIState {
    public:
        void Prepare() override {}
        std::shared_ptr<IUIState> GetLastState() const override { return nullptr; }
        void SetLastState(std::shared_ptr<IUIState>) override {}
        bool IsAvailable() const override { return true; }
        void SetAvailable(bool) override {}
        std::string Key() const override { return "Foreign"; }
        void PushIn(std::shared_ptr<IUIState>, UICallback, UICallback, UIMessages) override {}
        void PushOut(std::shared_ptr<IUIState>, UICallback, UICallback, UIMessages) override {}
        void PopIn(std::shared_ptr<IUIState>, UICallback, UICallback, UIMessages) override {}
        void PopOut(std::shared_ptr<IUIState>, UICallback, UICallback, UIMessages) override {}
    };
    EXPECT_THROW(manager.GetState("Main")->SetLastState(std::make_shared<Foreign>()), std::invalid_argument);
    // Asking for a state by name has not made it current, so there is still no key to give.
    EXPECT_THROW(manager.CurrentStateKey(), std::logic_error);
}

namespace {

class Broken : public Probe {
public:
    Broken() : Probe("Broken") {}
    engine::Routine PushInStep(std::shared_ptr<IUIState>, UIMessages) override { return FailC(); }

private:
    static engine::Routine FailC() {
        // The wait puts the failure after a pause, when the step is resumed, and not at its very
        // start.
        co_yield nullptr;
        throw std::runtime_error("a missing widget");
    }
};

}  // namespace

TEST_F(StateStackTest, AFailingTransitionIsLoggedAndDoesNotLockTheInterface) {
    LogCapture log;
    manager.Next("Main");
    auto broken = std::make_shared<Broken>();
    manager.Next(broken, {}, {}, {}, {}, true, {});
    runtime.RunFrames(2);
    // If the failed state stayed busy, the move to Shop below would be dropped like any other
    // request made during a transition.
    EXPECT_TRUE(broken->IsAvailable());
    EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty());
    manager.Next("Shop");
    EXPECT_EQ(Current(), "Shop");
}
