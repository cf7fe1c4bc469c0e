/*
 * Drives one shared state machine from a scene script and shows its order of work in the log.
 * OnStart starts the machine's main loop, queues six changes and starts a second routine that
 * interrupts the run; the state routines go through Lines, which spaces its output by waits.
 */
#include "devtools/scenes/CrFSMTest.h"

#include "core/Logger.h"

namespace {

std::string NameOf(CrFSMTest::FSMTestEnum value) {
    switch (value) {
        case CrFSMTest::FSMTestEnum::State1: return "State1";
        case CrFSMTest::FSMTestEnum::State2: return "State2";
        case CrFSMTest::FSMTestEnum::State3: break;
    }
    // Reached by State3, and by a value outside the enumeration.
    return "State3";
}

}  // namespace

void CrFSMTest::FSMTestTarget::Method1() {
    Logger::D("Method1");
}
void CrFSMTest::FSMTestTarget::Method2() {
    Logger::D("Method2");
}
void CrFSMTest::FSMTestTarget::Method3() {
    Logger::D("Method3");
}

CrFSMTest::FSMMachineTest& CrFSMTest::FSMMachineTest::Instance() {
    static FSMMachineTest instance;
    return instance;
}

void CrFSMTest::FSMMachineTest::Init() {
    CrFSMMachine::Init();
    ownTarget = std::make_unique<FSMTestTarget>();
    // The states below take this raw pointer, so it must be set before they are built; ownTarget
    // keeps the object alive.
    target = ownTarget.get();
    AddState(std::make_shared<FSMTestState1>(target, FSMTestEnum::State1, this));
    AddState(std::make_shared<FSMTestState2>(target, FSMTestEnum::State2, this));
    AddState(std::make_shared<FSMTestState3>(target, FSMTestEnum::State3, this));
    Current(FindState(FSMTestEnum::State1));
}

// The verb is taken by value because the coroutine resumes after the caller's temporary is gone.
// "Enter:" in State2 logs "Enter:State2:1", then the same with ":2" and ":3", over two seconds.
engine::Routine CrFSMTest::FSMTestState::Lines(std::string verb) {
    const std::string name = NameOf(enumValue);
    Logger::D(verb + name + ":1");
    co_yield engine::WaitSeconds{1};
    Logger::D(verb + name + ":2");
    co_yield engine::WaitSeconds{1};
    Logger::D(verb + name + ":3");
}

void CrFSMTest::OnStart() {
    FSMMachineTest& machine = FSMMachineTest::Instance();
    StartRoutine(machine.MainLoop());
    machine.ChangeState(std::vector<FSMTestEnum>{FSMTestEnum::State2, FSMTestEnum::State3, FSMTestEnum::State1,
                                                 FSMTestEnum::State2, FSMTestEnum::State3, FSMTestEnum::State1});
    StartRoutine(Interrupt());
}

engine::Routine CrFSMTest::Interrupt() {
    // Just past the two seconds that one run of Lines waits.
    co_yield engine::WaitSeconds{2.1f};
    FSMMachineTest& machine = FSMMachineTest::Instance();
    machine.InterruptState(FSMTestEnum::State3);
    co_yield engine::WaitSeconds{15};
    Logger::D(std::string("FSMMachineTest CanChange:") + (machine.CanChange() ? "True" : "False"));
}

void CrFSMTest::Reflect(engine::TypeBuilder<CrFSMTest>& type) {
    type.Base<engine::Script>();
}
