#pragma once

#include <memory>
#include <string>

#include "core/types/EnumValues.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "framework/fsm/CrFSMMachine.h"
#include "framework/items/AbsItem.h"

/// A controller whose states are the values of the enumeration `T`, written as overrides of `StateEnter`,
/// `StateExit`, `StatePause`, `StateContinue` (routines) and `StateUpdate`, which receive the state object: its
/// `enumValue` says which state it is and its `messageParams` carry the request's arguments. Creation builds the
/// machine, one state per value of `T` (as `AllEnumValues<T>` gives them), and starts "MainLoopC" on this
/// component, which runs the machine once a frame. No state is current until the first `ChangeState`.
template <class T>
class AbsFSMController : public AbsController {
public:
    class ControllerFSMState;

    class ControllerFSMMachine : public CrFSMMachine<AbsFSMController, T> {
    public:
        explicit ControllerFSMMachine(AbsFSMController* target_) : CrFSMMachine<AbsFSMController, T>(target_) {
            Init();
        }

    protected:
        /// One state per value of `T`, in ascending order of value.
        void Init() override {
            CrFSMMachine<AbsFSMController, T>::Init();
            for (T value : AllEnumValues<T>()) {
                this->states.push_back(std::make_shared<ControllerFSMState>(this->target, value, this));
            }
        }
    };

    class ControllerFSMState : public CrFSMState<AbsFSMController, T> {
    public:
        using CrFSMState<AbsFSMController, T>::CrFSMState;
        void Update() override { this->target->StateUpdate(*this); }

    protected:
        // Each asks the controller for its routine only when the machine first steps it, never on a rewind.
        engine::Routine Enter() override { return Forward(CrSlot::Enter); }
        engine::Routine Exit() override { return Forward(CrSlot::Exit); }
        engine::Routine Pause() override { return Forward(CrSlot::Pause); }
        engine::Routine Continue() override { return Forward(CrSlot::Continue); }

    private:
        engine::Routine Forward(CrSlot slot) {
            engine::Routine inner = this->target->StateRoutine(slot, *this);
            while (inner.Step()) co_yield inner.Current();
        }
    };

    std::unique_ptr<ControllerFSMMachine> fsmMachine;

    /// Caches the item's parts, builds the machine and starts "MainLoopC".
    void OnCreate() override {
        AbsController::OnCreate();
        fsmMachine = std::make_unique<ControllerFSMMachine>(this);
        StartRoutine(MainLoopC(), "MainLoopC");
    }

    virtual void InterruptState(T fsmEnum, Args messageParams = {}) {
        fsmMachine->InterruptState(fsmEnum, std::move(messageParams));
    }
    virtual void ChangeState(T fsmEnum, Args messageParams = {}) {
        fsmMachine->ChangeState(fsmEnum, std::move(messageParams));
    }
    /// Goes back to the last state, asking the machine directly, past any filter of `ChangeState`.
    virtual void LastState() { fsmMachine->ChangeState(fsmMachine->LastEnum(), {}); }

    /// Runs the machine: a step of it per step of this routine.
    virtual engine::Routine MainLoopC() {
        engine::Routine loop = fsmMachine->MainLoop();
        while (loop.Step()) co_yield loop.Current();
    }

    virtual engine::Routine StateEnter(ControllerFSMState&) { co_return; }
    virtual engine::Routine StateExit(ControllerFSMState&) { co_return; }
    virtual engine::Routine StatePause(ControllerFSMState&) { co_return; }
    virtual engine::Routine StateContinue(ControllerFSMState&) { co_return; }
    virtual void StateUpdate(ControllerFSMState&) {}

    // The object's clips; a missing animation or clip does nothing and has no length.
    void AnimPlay(const std::string& name) {
        if (Speed(name, 1)) this->_animation->Play(name);
    }
    void AnimPlayInv(const std::string& name) {
        if (Speed(name, -1)) this->_animation->Play(name);
    }
    void AnimStop(const std::string& name) {
        if (this->_animation && this->_animation->FindState(name)) this->_animation->Stop(name);
    }
    void AnimCrossFade(const std::string& name, float fadeLength, float speed) {
        if (Speed(name, speed)) this->_animation->CrossFade(name, fadeLength);
    }
    void AnimCrossFadeInv(const std::string& name, float fadeLength, float speed) {
        if (Speed(name, -speed)) this->_animation->CrossFade(name, fadeLength);
    }
    float AnimLength(const std::string& name) {
        const auto state = this->_animation ? this->_animation->FindState(name) : nullptr;
        return state ? state->GetLength() : 0;
    }

private:
    /// Sets the clip's speed; false when there is no such clip.
    bool Speed(const std::string& name, float speed) {
        const auto state = this->_animation ? this->_animation->FindState(name) : nullptr;
        if (state) state->SetSpeed(speed);
        return state != nullptr;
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
};
