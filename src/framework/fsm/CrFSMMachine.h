#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/fsm/CrFSMState.h"
#include "framework/fsm/CrFSMUtils.h"

/// A state machine whose states enter, leave, pause and continue through resumable routines.
///
/// Requests only queue a state and rewind routines; `MainLoop`, which the owner runs on one of its scripts,
/// serves them. Each pass serves at most one interrupt (pause the state in hand, run the interrupting state's
/// enter and exit, continue the state in hand) and then at most one change (exit the current state, make the
/// requested one current, enter it), and calls the current state's `Update` when nothing waits. A routine that
/// an interrupt or a cancelled change overtakes is stepped once more and abandoned. The queues and the states
/// under way are public: controllers cancel requests by emptying them.
template <class TTarget, class TEnum>
class CrFSMMachine {
    static_assert(std::is_enum_v<TEnum>, "TEnum must be an enumerated type");

public:
    using State = CrFSMState<TTarget, TEnum>;
    using StatePtr = std::shared_ptr<State>;

    CrFSMMachine() : CrFSMMachine(nullptr) {}
    /// A subclass that registers states calls its own `Init` from its constructor.
    explicit CrFSMMachine(TTarget* target_) : target(target_) { CrFSMMachine::Init(); }
    virtual ~CrFSMMachine() = default;
    CrFSMMachine(const CrFSMMachine&) = delete;
    CrFSMMachine& operator=(const CrFSMMachine&) = delete;

    /// The main loop runs while this is set.
    bool running = true;
    std::deque<StatePtr> waitForChangeStates;
    /// The change under way: taken from the queue and not yet finished.
    StatePtr changingState;
    std::deque<StatePtr> waitForInterruptStates;
    StatePtr interruptingState;

    StatePtr Current() const { return currentState; }
    void Current(StatePtr state) { currentState = std::move(state); }
    /// The current state's value, or the enumeration's zero value when there is none.
    TEnum CurrentEnum() const { return currentState ? currentState->enumValue : TEnum{}; }
    StatePtr Last() const { return lastState; }
    void Last(StatePtr state) { lastState = std::move(state); }
    TEnum LastEnum() const { return lastState ? lastState->enumValue : TEnum{}; }

    /// Appends a state unless it is listed already.
    virtual void AddState(const StatePtr& state) {
        if (state && std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
    }
    virtual void AddState(const std::vector<StatePtr>& added) {
        for (const StatePtr& state : added) AddState(state);
    }
    virtual void RemoveState(TEnum enumValue) { RemoveState(FindState(enumValue)); }
    virtual void RemoveState(const StatePtr& state) {
        const auto it = std::find(states.begin(), states.end(), state);
        if (it != states.end()) states.erase(it);
    }
    /// The first listed state of this value, or none.
    virtual StatePtr FindState(TEnum enumValue) const {
        for (const StatePtr& state : states) {
            if (state->enumValue == enumValue) return state;
        }
        return nullptr;
    }

    /// Queues a change to the state with its arguments and rewinds its enter routine; rewinds the current
    /// state's exit routine in any case, so an exit under way starts again at its next step.
    virtual void ChangeState(TEnum enumValue, Args messageParams = {}) {
        const StatePtr state = FindState(enumValue);
        if (state && (CanChangeDuplicate() || !Contains(waitForChangeStates, state))) {
            waitForChangeStates.push_back(state);
            state->SetMessage(std::move(messageParams));
            state->Rewind(CrSlot::Enter);
        }
        if (currentState) currentState->Rewind(CrSlot::Exit);
    }
    /// Queues changes to each state in turn, keeping their earlier arguments.
    virtual void ChangeState(const std::vector<TEnum>& enumValues) {
        for (TEnum enumValue : enumValues) {
            const StatePtr state = FindState(enumValue);
            if (state && (CanChangeDuplicate() || !Contains(waitForChangeStates, state))) {
                waitForChangeStates.push_back(state);
                state->Rewind(CrSlot::Enter);
            }
        }
    }
    /// Queues an interrupt by the state with its arguments and rewinds its enter and exit routines; rewinds the
    /// pause and continue routines of a change under way.
    virtual void InterruptState(TEnum enumValue, Args messageParams = {}) {
        const StatePtr state = FindState(enumValue);
        if (state && (CanInterruptDuplicate() || !Contains(waitForInterruptStates, state))) {
            waitForInterruptStates.push_back(state);
            state->SetMessage(std::move(messageParams));
            state->Rewind(CrSlot::Enter);
            state->Rewind(CrSlot::Exit);
        }
        if (changingState) {
            changingState->Rewind(CrSlot::Pause);
            changingState->Rewind(CrSlot::Continue);
        }
    }

    virtual bool CanInterrupt() { return !waitForInterruptStates.empty() || interruptingState != nullptr; }
    virtual bool CanChange() { return (!waitForChangeStates.empty() || changingState != nullptr) && !CanInterrupt(); }
    virtual bool CanUpdate() { return currentState != nullptr && !CanChange() && !CanInterrupt(); }
    /// Whether a state may wait in the change queue more than once.
    virtual bool CanChangeDuplicate() { return true; }
    virtual bool CanInterruptDuplicate() { return true; }

    /// A new routine that runs the machine; the owner keeps one at a time scheduled. It yields what the state
    /// routines yield, and nothing (a frame) after each pass, or runs the next pass at once after a skip.
    virtual engine::Routine MainLoop() { return Loop(); }

protected:
    /// Empties the state list.
    virtual void Init() { states.clear(); }

    TTarget* target = nullptr;
    std::vector<StatePtr> states;
    StatePtr currentState;
    StatePtr lastState;

private:
    using Condition = bool (CrFSMMachine::*)();

    static bool Contains(const std::deque<StatePtr>& queue, const StatePtr& state) {
        return std::find(queue.begin(), queue.end(), state) != queue.end();
    }

    /// Steps a state's slot, read afresh each time so that a rewind takes effect at once. Returns true with
    /// the value to wait on while the routine yields and the condition holds; otherwise rewinds the slot and
    /// returns false. A skip marker is stepped over at once.
    bool StepSlot(const StatePtr& state, CrSlot slot, Condition condition, engine::Value& waitOn) {
        for (;;) {
            engine::Routine routine = state->Cr(slot);
            if (routine.Step() && (this->*condition)()) {
                if (CrFSMUtils::IsSkip(routine.Current())) {
                    skip = true;
                    continue;
                }
                waitOn = routine.Current();
                return true;
            }
            state->Rewind(slot);
            return false;
        }
    }

    engine::Routine Loop() {
        engine::Value waitOn;
        while (running) {
            skip = false;
            if (CanInterrupt()) {
                if (!interruptingState && !waitForInterruptStates.empty()) {
                    interruptingState = waitForInterruptStates.front();
                    waitForInterruptStates.pop_front();
                }
                if (const StatePtr interrupting = interruptingState) {
                    if (const StatePtr held = changingState ? changingState : currentState) {
                        held->next = interrupting;
                        while (StepSlot(held, CrSlot::Pause, &CrFSMMachine::CanInterrupt, waitOn)) co_yield waitOn;
                    }
                    while (StepSlot(interrupting, CrSlot::Enter, &CrFSMMachine::CanInterrupt, waitOn)) {
                        co_yield waitOn;
                    }
                    while (StepSlot(interrupting, CrSlot::Exit, &CrFSMMachine::CanInterrupt, waitOn)) {
                        co_yield waitOn;
                    }
                    if (const StatePtr held = changingState ? changingState : currentState) {
                        while (StepSlot(held, CrSlot::Continue, &CrFSMMachine::CanInterrupt, waitOn)) {
                            co_yield waitOn;
                        }
                    }
                }
                interruptingState = nullptr;
            }
            if (CanChange()) {
                if (!changingState && !waitForChangeStates.empty()) {
                    changingState = waitForChangeStates.front();
                    waitForChangeStates.pop_front();
                }
                if (changingState) {
                    if (const StatePtr leaving = currentState) {
                        leaving->next = changingState;
                        while (StepSlot(leaving, CrSlot::Exit, &CrFSMMachine::CanChange, waitOn)) co_yield waitOn;
                    }
                    // Cancelled meanwhile, from outside or by an interrupt: the requested state is not entered.
                    if (CanChange() && changingState) {
                        lastState = currentState;
                        changingState->previous = currentState;
                        currentState = changingState;
                        const StatePtr entering = currentState;
                        while (StepSlot(entering, CrSlot::Enter, &CrFSMMachine::CanChange, waitOn)) {
                            co_yield waitOn;
                        }
                    }
                }
                changingState = nullptr;
            }
            if (CanUpdate()) currentState->Update();
            if (!skip) co_yield nullptr;
        }
    }

    bool skip = false;
};
