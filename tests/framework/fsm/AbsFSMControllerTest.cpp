/*
 * Tests the controller component that owns a state machine and runs it on its own routine. A
 * request made through ChangeState or LastState is taken up in a later frame, when the machine
 * calls back into the controller's enter, exit and update methods; the test controllers record
 * these calls. The machine gets one state per enumeration value, from either an EnumValues
 * specialization or the type registry. A further test covers the animation helpers, which need an
 * Animation on the same object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/FrameworkFixture.h"
#include "framework/fsm/AbsFSMController.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

enum class Pose { None, Idle, Aim };
const char* NameOf(Pose p) {
    static const char* const names[] = {"None", "Idle", "Aim"};
    // The value is used as an index, so the names must follow the order of Pose, starting at zero
    // without gaps.
    return names[int(p)];
}

}  // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// that encloses its template. It lists the values for which the machine gets a state.
template <>
struct EnumValues<Pose> {
    static constexpr Pose values[] = {Pose::None, Pose::Idle, Pose::Aim};
};

namespace {

/// Notes its state calls; entering Aim takes a frame and carries the request's first argument.
class Shooter : public AbsFSMController<Pose> {
public:
    std::vector<std::string> journal;
    int updates = 0;

    /// Ignores a request for the state it is in, as the player's controller does.
    void ChangeState(Pose pose, Args messageParams = {}) override {
        // Current() is tested too because CurrentEnum() also reads None before any state was
        // entered; without it a first request for None would be dropped.
        if (fsmMachine->CurrentEnum() == pose && fsmMachine->Current()) return;
        AbsFSMController::ChangeState(pose, std::move(messageParams));
    }

    engine::Routine StateEnter(ControllerFSMState& state) override {
        journal.push_back(std::string("enter ") + NameOf(state.enumValue));
        if (state.enumValue == Pose::Aim) {
            co_yield nullptr;
            // Read after the wait, so the arguments must still be in the state a frame later. A
            // request for Aim has to carry a string first.
            journal.push_back("aimed at " + state.messageParams.at(0).As<std::string>());
        }
    }
    engine::Routine StateExit(ControllerFSMState& state) override {
        journal.push_back(std::string("exit ") + NameOf(state.enumValue));
        co_return;
    }
    void StateUpdate(ControllerFSMState&) override { ++updates; }
};

class Controllers : public FrameworkTest {
protected:
    // The base class is built first, so the runtime and the registered types are there when this
    // initializer adds the component. The scene holds the component; this is just a reference.
    Shooter& shooter = *GameObject::Create("Player")->AddComponent<Shooter>();
};

}  // namespace

TEST_F(Controllers, TheMachineRunsOnTheControllersOwnRoutineWithAStatePerValue) {
    runtime.RunFrames(2);
    EXPECT_EQ(shooter.fsmMachine->CurrentEnum(), Pose::None);
    // Without a request no state is entered, so there is none to update, although CurrentEnum()
    // reads None.
    EXPECT_EQ(shooter.updates, 0);
    for (Pose p : EnumValues<Pose>::values) EXPECT_EQ(shooter.fsmMachine->FindState(p)->enumValue, p);

    shooter.ChangeState(Pose::Idle);
    runtime.RunFrame();
    shooter.ChangeState(Pose::Aim, {std::string("the van")});
    // One frame takes up the change and begins entering Aim, the next finishes it, and the third
    // leaves room for updates.
    runtime.RunFrames(3);
    EXPECT_THAT(shooter.journal, ElementsAre("enter Idle", "exit Idle", "enter Aim", "aimed at the van"));
    EXPECT_EQ(shooter.fsmMachine->LastEnum(), Pose::Idle);
    EXPECT_GT(shooter.updates, 0);

    // Stopping the routine by its name stops the machine.
    shooter.StopRoutine("MainLoopC");
    // The request is accepted, but nobody steps the machine any more, so Aim stays current.
    shooter.ChangeState(Pose::Idle);
    runtime.RunFrames(2);
    EXPECT_EQ(shooter.fsmMachine->CurrentEnum(), Pose::Aim);
}

TEST_F(Controllers, LastStateGoesBackPastTheControllersFilter) {
    shooter.LastState();  // Nothing was current: the zero value's state.
    runtime.RunFrame();
    EXPECT_THAT(shooter.journal, ElementsAre("enter None"));
    shooter.ChangeState(Pose::Idle);
    runtime.RunFrame();
    shooter.LastState();
    runtime.RunFrame();
    EXPECT_EQ(shooter.fsmMachine->CurrentEnum(), Pose::None);
    // The last state is the one just left, so repeated calls swap between two states: Idle to
    // None, then None back to Idle.
    shooter.LastState();
    runtime.RunFrame();
    EXPECT_EQ(shooter.fsmMachine->CurrentEnum(), Pose::Idle);

    // The controller's own filter drops a request for the current state; the machine itself would not.
    shooter.journal.clear();
    shooter.ChangeState(Pose::Idle);
    runtime.RunFrame();
    // An empty journal shows that Idle was neither left nor entered again.
    EXPECT_TRUE(shooter.journal.empty());
}

TEST(ControllerClips, PlayingSetsTheClipsSpeedAndDirectionFirst) {
    // Without the fixture, the runtime and both sets of types have to be set up here before
    // components are added.
    engine::SceneRuntime runtime{{.simulatedClock = true}};
    RegisterCoreTypes();
    RegisterFrameworkTypes();
    engine::Ref<GameObject> object = GameObject::Create("Player");
    auto* animation = object->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("aim");
    clip->SetLength(2);
    animation->AddClip(clip);
    Shooter& shooter = *object->AddComponent<Shooter>();
    const auto state = animation->GetState("aim");

    shooter.AnimPlayInv("aim");
    EXPECT_EQ(state->GetSpeed(), -1);
    EXPECT_TRUE(animation->IsPlaying("aim"));
    // Speed belongs to the clip's state and outlasts a call, so forward play has to set it back
    // from -1 to 1.
    shooter.AnimPlay("aim");
    EXPECT_EQ(state->GetSpeed(), 1);
    // The inverse calls negate the speed they are given: 2 becomes -2.
    shooter.AnimCrossFadeInv("aim", 0.2f, 2);
    EXPECT_EQ(state->GetSpeed(), -2);
    shooter.AnimStop("aim");
    EXPECT_FALSE(animation->IsPlaying("aim"));
    EXPECT_EQ(shooter.AnimLength("aim"), 2);
    // An unknown clip has length 0 and is no error.
    EXPECT_EQ(shooter.AnimLength("wave"), 0);
    shooter.AnimPlay("wave");  // No such clip: nothing happens.
}

namespace {

// Known to the registry only, its enumerators described out of order.
enum class Stance { Down = 0, Crouched = 1, Standing = 4 };

class Guard : public AbsFSMController<Stance> {
public:
    std::vector<Stance> entered;
    engine::Routine StateEnter(ControllerFSMState& state) override {
        entered.push_back(state.enumValue);
        co_return;
    }
};

}  // namespace

TEST_F(Controllers, AnEnumerationOfTheRegistryGivesOneStatePerValue) {
    // Must come before the guard is created: the machine has its states as soon as the component
    // is added, as the lookups below run before any frame.
    engine::TypeBuilder<Stance>(engine::RegisterType<Stance>("Stance"))
        .Enumerator("Standing", Stance::Standing)
        .Enumerator("Down", Stance::Down)
        .Enumerator("Crouched", Stance::Crouched);
    // The values come out in ascending order, 0, 1, 4, whatever the order of registration.
    EXPECT_THAT(AllEnumValues<Stance>(), ElementsAre(Stance::Down, Stance::Crouched, Stance::Standing));
    EXPECT_THAT(AllEnumValues<Pose>(), ElementsAre(Pose::None, Pose::Idle, Pose::Aim));

    Guard& guard = *GameObject::Create("Guard")->AddComponent<Guard>();
    for (Stance s : {Stance::Down, Stance::Crouched, Stance::Standing}) {
        ASSERT_TRUE(guard.fsmMachine->FindState(s)) << int(s);
    }
    // 2 lies in the gap between Crouched and Standing. States exist for the listed values, not for
    // the range between them.
    EXPECT_FALSE(guard.fsmMachine->FindState(Stance(2)));
    guard.ChangeState(Stance::Standing);
    runtime.RunFrames(2);
    EXPECT_THAT(guard.entered, ElementsAre(Stance::Standing));
}
