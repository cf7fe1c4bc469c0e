/*
 * Tests the coroutine state machine without a scene: its main loop is stepped by hand, and each
 * step stands for one frame. States run scripted enter, exit, pause and continue routines and
 * journal every stage, so a test can place a request in the middle of a transition and compare
 * what follows frame by frame. ChangeState queues a change that leaves the current state, while
 * InterruptState pauses it, runs another state through and continues it. Some tests also reach
 * into the machine's queue and changingState to cancel a change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/fsm/CrFSMMachine.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

enum class S { None, A, B, C };

const char* NameOf(S s) {
    static const char* const names[] = {"None", "A", "B", "C"};
    return names[int(s)];
}

/// How a state's routine runs: the frames it waits, and whether it ends on a skip or an error.
struct Script {
    int frames = 0;
    bool skipAtEnd = false;
    bool throws = false;
};

/// What the states act on: their scripts and the journal of what they did.
struct Stage {
    std::map<std::pair<S, std::string>, Script> scripts;
    std::vector<std::string> journal;
};

/// A state that journals every step of its routines ("A exit 0" while it waits, "A exit end" at its end).
class JournalState : public CrFSMState<Stage, S> {
public:
    using CrFSMState::CrFSMState;
    void Update() override { target->journal.push_back(std::string(NameOf(enumValue)) + " update"); }

protected:
    engine::Routine Enter() override { return Run("enter"); }
    engine::Routine Exit() override { return Run("exit"); }
    engine::Routine Pause() override { return Run("pause"); }
    engine::Routine Continue() override { return Run("continue"); }

private:
    // The slot is taken by value because the coroutine outlives the call; a reference to the
    // caller's temporary would dangle after the first wait.
    engine::Routine Run(std::string slot) {
        const std::string name = std::string(NameOf(enumValue)) + " " + slot;
        // A slot without a script gets a default one here and runs to its end without waiting. The
        // copy keeps a running routine on the script it began with; a change to the map counts
        // from the next run.
        const Script script = target->scripts[{enumValue, slot}];
        for (int i = 0; i < script.frames; ++i) {
            target->journal.push_back(name + " " + std::to_string(i));
            // With frames at 2 the journal gets step 0 in the first frame, step 1 in the second
            // and the end in the third.
            co_yield nullptr;
        }
        if (script.throws) throw std::runtime_error(name + " failed");
        target->journal.push_back(name + " end");
        if (script.skipAtEnd) co_yield CrFSMUtils::CR_SKIP;
    }
};

class Machine : public CrFSMMachine<Stage, S> {
public:
    explicit Machine(Stage* stage) : CrFSMMachine(stage) {
        for (S s : {S::None, S::A, S::B, S::C}) AddState(std::make_shared<JournalState>(stage, s, this));
    }
};

/// A machine over four journalling states, its main loop stepped by hand: one step is one frame.
class StateMachine : public ::testing::Test {
protected:
    /// Runs the loop to its next wait and returns what the states did meanwhile.
    std::vector<std::string> Frame() {
        loop.Step();
        // Hands out the journal and leaves it empty, so each comparison covers a single frame.
        return std::exchange(stage.journal, {});
    }
    void Waits(S s, const std::string& slot, int frames) { stage.scripts[{s, slot}].frames = frames; }
    /// Makes A current, and lets it settle.
    void StartInA() {
        machine.ChangeState(S::A);
        Frame();
    }

    Stage stage;
    Machine machine{&stage};
    // Declared last because the loop runs on the machine, which points to the stage. Members are
    // destroyed in reverse, so the loop goes first.
    engine::Routine loop = machine.MainLoop();
};

}  // namespace

TEST_F(StateMachine, TheFirstChangeExitsNothingAndUpdatesFollowOnIdlePasses) {
    EXPECT_EQ(machine.CurrentEnum(), S::None);
    EXPECT_EQ(machine.LastEnum(), S::None);
    EXPECT_THAT(Frame(), IsEmpty());
    machine.ChangeState(S::B, {7});
    // Entering takes no wait here, so the first update follows in the same frame.
    EXPECT_THAT(Frame(), ElementsAre("B enter end", "B update"));
    EXPECT_EQ(machine.CurrentEnum(), S::B);
    // Nothing was left, so there is no last state, although LastEnum() still reads None.
    EXPECT_EQ(machine.Last(), nullptr);
    EXPECT_EQ(machine.Current()->previous.lock(), nullptr);
    EXPECT_EQ(machine.Current()->messageParams, Args{7});
    EXPECT_THAT(Frame(), ElementsAre("B update"));
}

TEST_F(StateMachine, ChangingToTheCurrentStateExitsAndEntersItAgain) {
    StartInA();
    machine.ChangeState(S::A);
    EXPECT_THAT(Frame(), ElementsAre("A exit end", "A enter end", "A update"));
    // After a change to itself the state is current, last and its own previous one.
    EXPECT_EQ(machine.Last(), machine.Current());
    EXPECT_EQ(machine.Current()->previous.lock(), machine.Current());
}

TEST_F(StateMachine, ATwiceRequestedStateIsEnteredTwiceOnePassEach) {
    StartInA();
    machine.ChangeState(S::B);
    machine.ChangeState(S::B);
    // No update of B here: a second request is still queued, and updates run only on a pass with
    // no change to make. Each frame takes one change from the queue.
    EXPECT_THAT(Frame(), ElementsAre("A exit end", "B enter end"));
    EXPECT_THAT(Frame(), ElementsAre("B exit end", "B enter end", "B update"));
    EXPECT_EQ(machine.LastEnum(), S::B);
    EXPECT_EQ(machine.FindState(S::A)->next.lock(), machine.FindState(S::B));
}

TEST_F(StateMachine, AChangeDuringAnExitRestartsTheExitAndWaitsItsTurn) {
    StartInA();
    Waits(S::A, "exit", 2);
    machine.ChangeState(S::B);
    EXPECT_THAT(Frame(), ElementsAre("A exit 0"));
    // The new request rewinds the running exit, so step 0 appears twice. It does not replace B: B
    // is entered first, then left for C in the next frame without an update.
    machine.ChangeState(S::C);
    EXPECT_THAT(Frame(), ElementsAre("A exit 0"));
    EXPECT_THAT(Frame(), ElementsAre("A exit 1"));
    EXPECT_THAT(Frame(), ElementsAre("A exit end", "B enter end"));
    EXPECT_THAT(Frame(), ElementsAre("B exit end", "C enter end", "C update"));
    EXPECT_EQ(machine.LastEnum(), S::B);
}

TEST_F(StateMachine, AnInterruptDuringAnExitDropsTheChange) {
    StartInA();
    Waits(S::A, "exit", 2);
    machine.ChangeState(S::B);
    EXPECT_THAT(Frame(), ElementsAre("A exit 0"));
    // Unlike a change, an interrupt does not rewind the exit; step 1 still runs. The exit is then
    // given up before its end, the change to B is dropped, and A is paused and continued around C.
    machine.InterruptState(S::C);
    EXPECT_THAT(Frame(), ElementsAre("A exit 1"));
    EXPECT_THAT(Frame(), ElementsAre("A pause end", "C enter end", "C exit end", "A continue end", "A update"));
    EXPECT_EQ(machine.CurrentEnum(), S::A);
    EXPECT_THAT(machine.waitForChangeStates, IsEmpty());
    EXPECT_EQ(machine.FindState(S::A)->next.lock(), machine.FindState(S::C));
}

TEST_F(StateMachine, AnInterruptDuringAnEnterLeavesTheNewStateCurrent) {
    StartInA();
    Waits(S::B, "enter", 2);
    machine.ChangeState(S::B);
    EXPECT_THAT(Frame(), ElementsAre("A exit end", "B enter 0"));
    machine.InterruptState(S::C);
    // The enter routine runs one more step and is then cut off, so its end is never journalled. B
    // had become current when its enter began and stays so.
    EXPECT_THAT(Frame(), ElementsAre("B enter 1"));
    EXPECT_EQ(machine.CurrentEnum(), S::B);
    EXPECT_EQ(machine.LastEnum(), S::A);
    EXPECT_THAT(Frame(), ElementsAre("B pause end", "C enter end", "C exit end", "B continue end", "B update"));
    // The interrupting state does not count as the last one; that is still A, which B replaced.
    EXPECT_EQ(machine.LastEnum(), S::A);
}

TEST_F(StateMachine, ACancelledChangeLeavesTheOldStateCurrent) {
    StartInA();
    Waits(S::A, "exit", 2);
    machine.ChangeState(S::B);
    EXPECT_THAT(Frame(), ElementsAre("A exit 0"));
    // Cancelling takes both steps: the queue holds waiting requests, while changingState holds the
    // change already under way.
    machine.waitForChangeStates.clear();
    machine.changingState = nullptr;
    // The exit still takes the step that was due before the loop notices the cancellation and goes
    // back to updates.
    EXPECT_THAT(Frame(), ElementsAre("A exit 1", "A update"));
    EXPECT_EQ(machine.CurrentEnum(), S::A);
    // The abandoned exit was rewound: the next change runs it from its beginning.
    machine.ChangeState(S::B);
    EXPECT_THAT(Frame(), ElementsAre("A exit 0"));
}

TEST_F(StateMachine, ReRequestingTheInterruptingStateRestartsItAndRunsItOnceMore) {
    StartInA();
    Waits(S::C, "enter", 2);
    machine.InterruptState(S::C);
    EXPECT_THAT(Frame(), ElementsAre("A pause end", "C enter 0"));
    // Has two effects: the running enter of C starts over from step 0, without pausing A again,
    // and a second interruption is queued. After A continues, the next frame pauses it once more
    // for a full run of C.
    machine.InterruptState(S::C);
    EXPECT_THAT(Frame(), ElementsAre("C enter 0"));
    EXPECT_THAT(Frame(), ElementsAre("C enter 1"));
    EXPECT_THAT(Frame(), ElementsAre("C enter end", "C exit end", "A continue end"));
    EXPECT_THAT(Frame(), ElementsAre("A pause end", "C enter 0"));
    EXPECT_THAT(Frame(), ElementsAre("C enter 1"));
    EXPECT_THAT(Frame(), ElementsAre("C enter end", "C exit end", "A continue end", "A update"));
}

TEST_F(StateMachine, ASkipAtTheEndRunsAnotherPassInTheSameFrame) {
    StartInA();
    stage.scripts[{S::B, "enter"}].skipAtEnd = true;
    machine.ChangeState(S::B);
    // The second update comes from the extra pass: the skip does not end the frame, so the loop
    // goes round once more before it waits.
    EXPECT_THAT(Frame(), ElementsAre("A exit end", "B enter end", "B update", "B update"));
}

TEST_F(StateMachine, ARequestForAStateWithoutEntryQueuesNothingButStillRewinds) {
    machine.RemoveState(S::C);
    StartInA();
    Waits(S::A, "exit", 2);
    machine.ChangeState(S::B);
    EXPECT_THAT(Frame(), ElementsAre("A exit 0"));
    machine.ChangeState(S::C);
    // Zero, because C has no state to queue and B has already left the queue to be the change
    // under way. The exit of A is rewound all the same.
    EXPECT_EQ(machine.waitForChangeStates.size(), 0u);
    EXPECT_THAT(Frame(), ElementsAre("A exit 0"));
}

TEST_F(StateMachine, AnErrorInARoutineEndsTheLoopAndANewLoopGoesOn) {
    StartInA();
    stage.scripts[{S::B, "enter"}].throws = true;
    machine.ChangeState(S::B);
    EXPECT_THROW(loop.Step(), std::runtime_error);
    EXPECT_TRUE(loop.IsDone());
    // B is current even though its enter failed, since it was made current before the routine ran.
    EXPECT_EQ(machine.CurrentEnum(), S::B);
    // The failing step was taken without Frame(), so its journal, with the exit of A, has to be
    // cleared by hand.
    stage.journal.clear();
    stage.scripts[{S::B, "enter"}].throws = false;
    // A finished routine cannot be resumed. The machine keeps its states and the current one, so a
    // new loop goes on from B.
    loop = machine.MainLoop();
    machine.changingState = nullptr;
    machine.ChangeState(S::A);
    EXPECT_THAT(Frame(), ElementsAre("B exit end", "A enter end", "A update"));
}
