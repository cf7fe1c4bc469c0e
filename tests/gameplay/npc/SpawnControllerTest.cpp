/*
 * Steps a three-state controller through counted frames and compares the log its enter routines
 * write with the expected order of entries. The tests share one pattern: spawn a Stepper, call
 * Start to build the machine and its main loop, request states, run frames, then read the log. Two
 * tests skip Start, one of them to pin down how state requests fail without a machine.
 */
#include "gameplay/npc/AbsSpawnController.h"
#include "gameplay/npc/NpcFixture.h"

enum class Step { First = 0, Second = 1, Third = 2 };

template <>
struct EnumValues<Step> {
    static constexpr Step values[] = {Step::First, Step::Second, Step::Third};
};

namespace {

/// A controller whose states note their entry and how far their two-frame enter routines got.
class Stepper : public AbsSpawnController<Step> {
public:
    std::vector<std::string> log;

    void Start() {
        // The machine has to exist before any state request: ChangeState and ResetState throw
        // std::logic_error until then.
        fsmMachine = std::make_unique<ControllerFSMMachine>(this);
        StartRoutine(MainLoopC(), "MainLoopC");
    }

    // Each yield hands control back until a later frame, so an entry cut short leaves "enter" or
    // "half" in the log without its "done".
    engine::Routine StateEnter(ControllerFSMState& state) override {
        const std::string name = std::to_string(int(state.enumValue));
        log.push_back("enter " + name);
        co_yield nullptr;
        log.push_back("half " + name);
        co_yield nullptr;
        log.push_back("done " + name);
    }
};

using SpawnController = NpcTest;

TEST_F(SpawnController, TheFirstValueIsCurrentWithoutBeingEntered) {
    Stepper& stepper = Spawn<Stepper>("s", "");
    stepper.Start();
    runtime.RunFrames(2);
    EXPECT_EQ(stepper.fsmMachine->CurrentEnum(), Step::First);
    EXPECT_TRUE(stepper.log.empty());
}

TEST_F(SpawnController, TwoChangesInOneFrameEnterBothInTurn) {
    Stepper& stepper = Spawn<Stepper>("s", "");
    stepper.Start();
    runtime.RunFrames(1);
    stepper.ChangeState(Step::Second);
    stepper.ChangeState(Step::Third);
    runtime.RunFrames(8);
    // "done 1" comes before "enter 2": the second change waits for the first enter routine to
    // finish rather than cutting it off.
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"enter 1", "half 1", "done 1", "enter 2", "half 2", "done 2"}));
    EXPECT_EQ(stepper.fsmMachine->CurrentEnum(), Step::Third);
}

TEST_F(SpawnController, AResetDiscardsWhatWasQueuedAndServesItsChangeThisFrame) {
    Stepper& stepper = Spawn<Stepper>("s", "");
    stepper.Start();
    runtime.RunFrames(1);
    stepper.ChangeState(Step::Second);
    stepper.ResetState(Step::Third);
    // ResetState itself enters nothing; the entry comes with the next frame run.
    EXPECT_TRUE(stepper.log.empty());
    runtime.RunFrames(1);
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"enter 2"})) << "entered in the frame of the reset";
    runtime.RunFrames(5);
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"enter 2", "half 2", "done 2"}));
}

TEST_F(SpawnController, AResetToTheCurrentStateEntersItAgainFromTheStart) {
    Stepper& stepper = Spawn<Stepper>("s", "");
    stepper.Start();
    stepper.ResetState(Step::Second);
    runtime.RunFrames(2);
    // Two frames stop the routine at its second yield, so the next reset lands mid-entry.
    ASSERT_EQ(stepper.log, (std::vector<std::string>{"enter 1", "half 1"}));
    stepper.ResetState(Step::Second);
    runtime.RunFrames(4);
    // Two "enter 1" but one "done 1": the first run was abandoned, not resumed.
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"enter 1", "half 1", "enter 1", "half 1", "done 1"}));
}

TEST_F(SpawnController, StateOperationsBeforeTheMachineExistFail) {
    Stepper& stepper = Spawn<Stepper>("s", "");
    EXPECT_THROW(stepper.ChangeState(Step::Second), std::logic_error);
    EXPECT_THROW(stepper.ResetState(Step::Second), std::logic_error);
}

TEST_F(SpawnController, AMissingClipHasLengthZeroAndLogsOnce) {
    Stepper& stepper = Spawn<Stepper>("s", "");
    stepper.GetGameObject()->AddComponent<engine::Animation>();
    EXPECT_EQ(stepper.AnimLength("npc_M_nothing"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "npc_M_nothing"), 1);
    stepper.CrossFade("npc_M_nothing", 0.3f);  // Logged, nothing else.
    // The count is cumulative: one error from AnimLength plus one from CrossFade.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "npc_M_nothing"), 2);
}

}  // namespace
