/*
 * Looks screens up by key and carries out the move from one to another. Move first drops requests
 * that cannot be served, then picks the push or pop pair by direction. A parallel move starts
 * leaving and entering in the same call; otherwise the entry waits inside the leaving screen's
 * finish callback, and currentState changes only then.
 */
#include "ui/states/UIManager.h"

std::shared_ptr<IUIState> UIStateStack::Find(const std::string& key) const {
    if (key.empty()) return nullptr;
    const auto it = uiStates.find(key);
    return it == uiStates.end() ? nullptr : it->second;
}

void UIStateStack::Move(const std::shared_ptr<IUIState>& target, const UICallback& onLastStart,
                        const UICallback& onLastFinish, const UICallback& onStart, const UICallback& onFinish,
                        bool isParallel, bool forward, const UIMessages& messages) {
    if (isLocked) return;
    if (target == currentState) return;
    // A screen in the middle of a transition is unavailable, so a second request during it is
    // dropped, not queued.
    if (currentState && !currentState->IsAvailable()) return;
    if (!target || !target->IsAvailable()) return;
    auto out = [forward](IUIState& s, std::shared_ptr<IUIState> other, UICallback a, UICallback b, UIMessages m) {
        if (forward)
            s.PushOut(std::move(other), std::move(a), std::move(b), std::move(m));
        else
            s.PopOut(std::move(other), std::move(a), std::move(b), std::move(m));
    };
    auto in = [forward](IUIState& s, std::shared_ptr<IUIState> other, UICallback a, UICallback b, UIMessages m) {
        if (forward)
            s.PushIn(std::move(other), std::move(a), std::move(b), std::move(m));
        else
            s.PopIn(std::move(other), std::move(a), std::move(b), std::move(m));
    };
    if (isParallel) {
        if (currentState) out(*currentState, target, onLastStart, onLastFinish, messages);
        std::shared_ptr<IUIState> previous = currentState;
        // Set before the entry starts, so code run by the new screen already sees itself as
        // current.
        currentState = target;
        in(*target, previous, onStart, onFinish, messages);
        return;
    }
    if (currentState) {
        // The new state goes in once the old one is out: whatever is current then is the one it leaves.
        UICallback continuation = [this, target, onLastFinish, onStart, onFinish, messages, in] {
            if (onLastFinish) onLastFinish();
            std::shared_ptr<IUIState> previous = currentState;
            currentState = target;
            in(*target, previous, onStart, onFinish, messages);
        };
        // The continuation takes the leaving screen's onFinish slot. It holds copies of the
        // target, callbacks and messages, since it may run long after Move has returned.
        out(*currentState, target, onLastStart, continuation, messages);
        return;
    }
    currentState = target;
    in(*target, nullptr, onStart, onFinish, messages);
}
