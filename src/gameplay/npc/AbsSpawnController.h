#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Logger.h"
#include "core/types/EnumValues.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/scene/GameObject.h"
#include "framework/fsm/CrFSMMachine.h"
#include "gameplay/npc/AbsSpawnItem.h"

/// A spawn item driven by a state machine over the values of `T` (value 0 is the first current state, never
/// entered until a change asks for it). The concrete controller creates `fsmMachine` when it wakes and starts
/// "MainLoopC" on itself; each state's enter, exit, pause, continue and update go to the virtual operations
/// below. There are three ways of changing state: an interrupt, a queued change and a reset, which abandons
/// whatever the machine is doing.
template <class T>
class AbsSpawnController : public AbsSpawnItem {
public:
    /// The navigation groups that the controllers select for their agents.
    static constexpr std::uint8_t GROUP_WALK = 0;
    static constexpr std::uint8_t GROUP_RUN = 1;
    static constexpr std::uint8_t GROUP_CAR = 2;
    static constexpr std::uint8_t GROUP_SNEAK = 3;
    static constexpr std::uint8_t GROUP_RUNSLOW = 4;

    class ControllerFSMState;

    class ControllerFSMMachine : public CrFSMMachine<AbsSpawnController, T> {
    public:
        explicit ControllerFSMMachine(AbsSpawnController* target_) : CrFSMMachine<AbsSpawnController, T>(target_) {
            Init();
        }

    protected:
        /// One state per value of `T` in value order; the first becomes current without being entered.
        void Init() override {
            CrFSMMachine<AbsSpawnController, T>::Init();
            for (T value : EnumValues<T>::values) {
                this->states.push_back(std::make_shared<ControllerFSMState>(this->target, value, this));
            }
            if (!this->states.empty()) this->currentState = this->states.front();
        }
    };

    class ControllerFSMState : public CrFSMState<AbsSpawnController, T> {
    public:
        using CrFSMState<AbsSpawnController, T>::CrFSMState;
        void Update() override { this->target->StateUpdate(*this); }

    protected:
        engine::Routine Enter() override { return Forward(this->target, this, CrSlot::Enter); }
        engine::Routine Exit() override { return Forward(this->target, this, CrSlot::Exit); }
        engine::Routine Pause() override { return Forward(this->target, this, CrSlot::Pause); }
        engine::Routine Continue() override { return Forward(this->target, this, CrSlot::Continue); }

    private:
        // The controller's routine is asked for only when the machine first steps the slot, never on a rewind.
        static engine::Routine Forward(AbsSpawnController* controller, ControllerFSMState* state, CrSlot slot) {
            engine::Routine inner = controller->StateRoutine(slot, *state);
            while (inner.Step()) co_yield inner.Current();
        }
    };

    std::unique_ptr<ControllerFSMMachine> fsmMachine;

    virtual void InterruptState(T fsmEnum, Args messageParams = {}) {
        Machine().InterruptState(fsmEnum, std::move(messageParams));
    }
    virtual void ChangeState(T fsmEnum, Args messageParams = {}) {
        Machine().ChangeState(fsmEnum, std::move(messageParams));
    }
    /// Abandons the main loop with the state routine it was running, empties both queues, starts a new main
    /// loop and queues the change, which that loop serves in this frame's routine pass.
    virtual void ResetState(T fsmEnum, Args messageParams = {}) {
        ControllerFSMMachine& machine = Machine();
        this->StopRoutine("MainLoopC");
        machine.waitForChangeStates.clear();
        machine.waitForInterruptStates.clear();
        machine.changingState = nullptr;
        machine.interruptingState = nullptr;
        this->StartRoutine(MainLoopC(), "MainLoopC");
        machine.ChangeState(fsmEnum, std::move(messageParams));
    }

    /// Runs the machine: one step of it per step of this routine.
    virtual engine::Routine MainLoopC() { return LoopOf(Machine().MainLoop()); }

    virtual engine::Routine StateEnter(ControllerFSMState&) { co_return; }
    virtual engine::Routine StateExit(ControllerFSMState&) { co_return; }
    virtual engine::Routine StatePause(ControllerFSMState&) { co_return; }
    virtual engine::Routine StateContinue(ControllerFSMState&) { co_return; }
    virtual void StateUpdate(ControllerFSMState&) {}

    /// Plays a clip, from its start when `replay` is set.
    virtual void Play(std::string_view name, bool replay) {
        engine::Animation* animation = GetAnimation();
        if (!animation) return;
        if (replay) animation->Stop(name);
        animation->Play(name);
    }
    /// Cross-fades to a clip; a failure is logged and changes nothing.
    virtual void CrossFade(std::string_view name, float fadeLength) {
        try {
            if (engine::Animation* animation = GetAnimation()) animation->CrossFade(name, fadeLength);
        } catch (const std::exception& error) {
            Logger::E(error);
        }
    }
    /// The clip's length in seconds; 0, logged, when it cannot be read.
    virtual float AnimLength(std::string_view name) {
        try {
            engine::Animation* animation = GetAnimation();
            if (!animation) throw std::runtime_error("no animation on " + GetGameObject()->GetName());
            const auto state = animation->GetState(name);
            if (!state) throw std::runtime_error("no clip " + std::string(name) + " on " + GetGameObject()->GetName());
            return state->GetLength();
        } catch (const std::exception& error) {
            Logger::E(error);
        }
        return 0;
    }

    /// The item's clip player, or none.
    engine::Animation* GetAnimation() {
        if (!animation)
            animation =
                engine::Ref<engine::Animation>(this->GetGameObject()->template GetComponent<engine::Animation>());
        return animation ? animation.Get() : nullptr;
    }

protected:
    /// The machine; a state operation before it exists throws.
    ControllerFSMMachine& Machine() {
        if (!fsmMachine) throw std::logic_error("the state machine of " + SpawnId() + " is not made yet");
        return *fsmMachine;
    }

private:
    static engine::Routine LoopOf(engine::Routine loop) {
        while (loop.Step()) co_yield loop.Current();
    }

    engine::Routine StateRoutine(CrSlot slot, ControllerFSMState& state) {
        switch (slot) {
            case CrSlot::Enter: return StateEnter(state);
            case CrSlot::Exit: return StateExit(state);
            case CrSlot::Pause: return StatePause(state);
            case CrSlot::Continue: break;
        }
        return StateContinue(state);
    }

    engine::Ref<engine::Animation> animation;
};
