/*
 * Keeps each screen's way back and runs its transitions between the start and finish callbacks. In
 * a coroutine state, PushIn and its siblings hand the handler a routine built in two layers: the
 * screen's own step, wrapped by InC or OutC. A normal state does the same work through Run, inside
 * the call. In both, the screen is unavailable while its step runs, which is what makes
 * UIStateStack::Move refuse requests that touch it.
 */
#include "ui/states/UIState.h"

#include <stdexcept>

#include "core/Logger.h"
#include "core/handler/Handler.h"

void AbsUIState::SetLastState(std::shared_ptr<IUIState> state) {
    if (!state) {
        lastState = nullptr;
        return;
    }
    // lastState is typed as AbsUIState, so the cast has to succeed before anything is stored; when
    // it throws, the old value is still in place.
    auto base = std::dynamic_pointer_cast<AbsUIState>(state);
    if (!base) throw std::invalid_argument("LastState holds only AbsUIState objects, not " + state->Key());
    lastState = std::move(base);
}

bool AbsUIState::IsInBackChain(const IUIState* state) const {
    // A chain that loops (made by hand through SetLastState) ends once a state comes round again.
    std::vector<const IUIState*> seen;
    // The walk starts at this state, so a state is in its own chain. With A going back to B and B
    // to A, a search for C visits A and B, meets A again and answers false.
    for (const IUIState* s = this; s; s = s->GetLastState().get()) {
        if (s == state) return true;
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) return false;
        seen.push_back(s);
    }
    return false;
}

void AbsUIState::ApplyLastStateRule(const std::shared_ptr<IUIState>& from) {
    // When a screen is entered by going back, the one being left usually has this one as its
    // LastState, so the rule changes nothing.
    if (!from || from->GetLastState().get() == this) return;
    // Going forward to a screen that the way back already passes through keeps its own way back, so that
    // the back key always ends at the main screen instead of circling.
    if (const auto* back = dynamic_cast<const AbsUIState*>(from.get()); back && back->IsInBackChain(this)) return;
    SetLastState(from);
}

namespace {

void Call(const UICallback& callback) {
    // Calling an empty std::function throws std::bad_function_call, so an omitted callback has to
    // be skipped.
    if (callback) callback();
}

// Steps a screen's transition step once. An error in it is logged as one and ends the step, so that the
// screen becomes available again instead of locking the interface for good.
bool StepGuarded(engine::Routine& step, const std::string& key) {
    try {
        return step.Step();
    } catch (const std::exception& e) {
        Logger::E("the transition of " + key + " failed: " + e.what());
        // False looks like a finished step to the loops in InC and OutC, so the finish callback
        // still runs and a sequential move still reaches its new screen.
        return false;
    }
}

}  // namespace

// Everything is taken by value because the coroutine outlives the call that made it; references to
// the caller's arguments would dangle after the first wait.
engine::Routine AbsCoroutineUIState::InC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                         engine::Routine step) {
    Call(onStart);
    ApplyLastStateRule(state);
    SetAvailable(false);
    while (StepGuarded(step, Key())) co_yield step.Current();
    // Availability returns before onFinish, so the callback can itself request a move away from
    // this screen.
    SetAvailable(true);
    Call(onFinish);
}

// Leaving takes no state and leaves the way back untouched. In a sequential move onFinish is the
// continuation that enters the next screen, so it must come last.
engine::Routine AbsCoroutineUIState::OutC(UICallback onStart, UICallback onFinish, engine::Routine step) {
    Call(onStart);
    SetAvailable(false);
    while (StepGuarded(step, Key())) co_yield step.Current();
    SetAvailable(true);
    Call(onFinish);
}

engine::Routine AbsCoroutineUIState::PushInC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                             UIMessages messages) {
    // The step is made in a statement of its own because state is used twice: copied here, then
    // moved into InC. Within one call the order of arguments is not fixed, and the step could
    // receive an emptied pointer.
    engine::Routine step = PushInStep(state, std::move(messages));
    return InC(std::move(state), std::move(onStart), std::move(onFinish), std::move(step));
}

engine::Routine AbsCoroutineUIState::PopInC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                            UIMessages messages) {
    engine::Routine step = PopInStep(state, std::move(messages));
    return InC(std::move(state), std::move(onStart), std::move(onFinish), std::move(step));
}

engine::Routine AbsCoroutineUIState::PushOutC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                              UIMessages messages) {
    // OutC does not need the state, so it can be moved straight into the step.
    return OutC(std::move(onStart), std::move(onFinish), PushOutStep(std::move(state), std::move(messages)));
}

engine::Routine AbsCoroutineUIState::PopOutC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                             UIMessages messages) {
    return OutC(std::move(onStart), std::move(onFinish), PopOutStep(std::move(state), std::move(messages)));
}

void AbsCoroutineUIState::PushIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                 UIMessages messages) {
    // The handler steps the routine from here on, so the transition may still be running when this
    // returns.
    Handler::Instance().StartCoroutineCustom(
        PushInC(std::move(state), std::move(onStart), std::move(onFinish), std::move(messages)));
}

void AbsCoroutineUIState::PushOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                  UIMessages messages) {
    Handler::Instance().StartCoroutineCustom(
        PushOutC(std::move(state), std::move(onStart), std::move(onFinish), std::move(messages)));
}

void AbsCoroutineUIState::PopIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                UIMessages messages) {
    Handler::Instance().StartCoroutineCustom(
        PopInC(std::move(state), std::move(onStart), std::move(onFinish), std::move(messages)));
}

void AbsCoroutineUIState::PopOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                 UIMessages messages) {
    Handler::Instance().StartCoroutineCustom(
        PopOutC(std::move(state), std::move(onStart), std::move(onFinish), std::move(messages)));
}

// The whole transition is over when this returns, including onFinish. In a sequential move the
// next screen's entry is therefore nested inside the old one's PushOut or PopOut.
void AbsNormalUIState::Run(const std::shared_ptr<IUIState>& state, const UICallback& onStart,
                           const UICallback& onFinish, bool lastStateRule, const std::function<void()>& step) {
    Call(onStart);
    SetAvailable(false);
    if (lastStateRule) ApplyLastStateRule(state);
    step();
    SetAvailable(true);
    Call(onFinish);
}

void AbsNormalUIState::PushIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                              UIMessages messages) {
    // Capturing by reference is fine because Run calls the step before it returns. Only this entry
    // passes true, so only a forward move changes the way back.
    Run(state, onStart, onFinish, true, [&] { PushInStep(state, std::move(messages)); });
}

void AbsNormalUIState::PushOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                               UIMessages messages) {
    Run(state, onStart, onFinish, false, [&] { PushOutStep(state, std::move(messages)); });
}

void AbsNormalUIState::PopIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                             UIMessages messages) {
    // Going back passes false, so the screen keeps the LastState it had.
    Run(state, onStart, onFinish, false, [&] { PopInStep(state, std::move(messages)); });
}

void AbsNormalUIState::PopOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                              UIMessages messages) {
    Run(state, onStart, onFinish, false, [&] { PopOutStep(state, std::move(messages)); });
}
