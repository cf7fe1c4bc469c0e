/*
 * Declares a test script together with the machine, target and states it runs. The machine owns
 * the target and hands its states a plain pointer to it; the three states differ only in type and
 * enum value, and share their four routines.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/fsm/CrFSMMachine.h"

/// Runs a three-state machine through a queue of changes and one interrupt; each state routine logs three
/// numbered lines a second apart.
class CrFSMTest : public engine::Script {
public:
    enum class FSMTestEnum { State1 = 0, State2 = 1, State3 = 2 };

    class FSMTestTarget {
    public:
        void Method1();
        void Method2();
        void Method3();
    };

    class FSMMachineTest : public CrFSMMachine<FSMTestTarget, FSMTestEnum> {
    public:
        // During construction a virtual call stays in this class, so this Init runs and not an
        // override further down.
        FSMMachineTest() { Init(); }
        static FSMMachineTest& Instance();

    protected:
        void Init() override;

    private:
        // Sole owner of the object that the raw pointers in the machine and its states refer to.
        std::unique_ptr<FSMTestTarget> ownTarget;
    };

    class FSMTestState : public CrFSMState<FSMTestTarget, FSMTestEnum> {
    public:
        using CrFSMState::CrFSMState;
        void Update() override {}
        void SetMessage(Args) override {}

    protected:
        // The four steps differ only in the verb they hand to Lines, so the numbered states need
        // no code of their own.
        engine::Routine Enter() override { return Lines("Enter:"); }
        engine::Routine Exit() override { return Lines("Exit:"); }
        engine::Routine Pause() override { return Lines("Pause:"); }
        engine::Routine Continue() override { return Lines("Continue:"); }

    private:
        engine::Routine Lines(std::string verb);
    };
    class FSMTestState1 : public FSMTestState {
        using FSMTestState::FSMTestState;
    };
    class FSMTestState2 : public FSMTestState {
        using FSMTestState::FSMTestState;
    };
    class FSMTestState3 : public FSMTestState {
        using FSMTestState::FSMTestState;
    };

    void OnStart() override;
    engine::Routine Interrupt();

    static void Reflect(engine::TypeBuilder<CrFSMTest>& type);
};
