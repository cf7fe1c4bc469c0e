/*
 * Turns navigation requests, made by key or by state object, into calls of one UIStateStack. In
 * AbsUIManager the key overloads find the state through GetState and pass it to the state
 * overload, which calls UIStateStack::Move with the direction: forward for Next, backward for
 * Last. The lock, the current state and the map all live in the stack, so a change made through a
 * setter counts from the next request on. OnCreate runs the concrete manager's Init after the
 * singleton's own creation.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/singletons/SingletonScript.h"
#include "ui/states/UIState.h"

/// Screen navigation: the states by key, the current one, forward (`Next`) and backward (`Last`) moves, and
/// the lock that drops every request while it is set. Requests that cannot be served are dropped silently.
class IUIManager {
public:
    virtual ~IUIManager() = default;

    virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool value) = 0;
    virtual std::shared_ptr<IUIState> CurrentState() const = 0;
    // Replaces the current state directly: no transition runs, no callback is called and neither
    // the lock nor availability is checked.
    virtual void SetCurrentState(std::shared_ptr<IUIState> state) = 0;
    /// Fails with `std::logic_error` without a current state.
    virtual std::string CurrentStateKey() const = 0;
    // Gives null for an empty or unknown key.
    virtual std::shared_ptr<IUIState> GetState(const std::string& key) = 0;

    virtual void Next(const std::string& key, UIMessages messages = {}) = 0;
    virtual void Next(const std::string& key, UICallback onLastStart, UICallback onLastFinish, UICallback onStart,
                      UICallback onFinish, bool isParallel, UIMessages messages) = 0;
    // The overload the key forms end in. The onLast callbacks belong to the screen being left, the
    // other two to the one being entered.
    virtual void Next(std::shared_ptr<IUIState> state, UICallback onLastStart, UICallback onLastFinish,
                      UICallback onStart, UICallback onFinish, bool isParallel, UIMessages messages) = 0;
    /// With an empty key, back to the current state's `LastState`.
    virtual void Last(const std::string& key, UIMessages messages = {}) = 0;
    virtual void Last(const std::string& key, UICallback onLastStart, UICallback onLastFinish, UICallback onStart,
                      UICallback onFinish, bool isParallel, UIMessages messages) = 0;
    virtual void Last(std::shared_ptr<IUIState> state, UICallback onLastStart, UICallback onLastFinish,
                      UICallback onStart, UICallback onFinish, bool isParallel, UIMessages messages) = 0;
};

/// The state stack's work, shared by every manager.
class UIStateStack {
public:
    // Tested when a move is requested. A move already under way still completes, since the
    // continuation of a sequential one does not look at the lock again.
    bool isLocked = false;
    // Null until a first state is set or entered; Move then enters its target with no previous
    // state and skips the leaving half.
    std::shared_ptr<IUIState> currentState;
    // Shares ownership of the states, so a screen that is not current stays alive with its
    // remembered way back.
    std::map<std::string, std::shared_ptr<IUIState>> uiStates;

    std::shared_ptr<IUIState> Find(const std::string& key) const;
    /// The transition request: forward uses the push pair, backward the pop pair.
    void Move(const std::shared_ptr<IUIState>& target, const UICallback& onLastStart, const UICallback& onLastFinish,
              const UICallback& onStart, const UICallback& onFinish, bool isParallel, bool forward,
              const UIMessages& messages);
};

/// The manager base: a scene singleton that owns the stack. `T` is the concrete manager.
template <class T>
class AbsUIManager : public SingletonScript<T>, public IUIManager {
public:
    bool IsLocked() const override { return stack.isLocked; }
    void SetLocked(bool value) override { stack.isLocked = value; }
    std::shared_ptr<IUIState> CurrentState() const override { return stack.currentState; }
    void SetCurrentState(std::shared_ptr<IUIState> state) override { stack.currentState = std::move(state); }
    std::string CurrentStateKey() const override {
        if (!stack.currentState) throw std::logic_error("there is no current screen");
        return stack.currentState->Key();
    }
    std::shared_ptr<IUIState> GetState(const std::string& key) override { return stack.Find(key); }

    virtual void Init() = 0;

    void OnCreate() override {
        SingletonScript<T>::OnCreate();
        // Only the object that became the singleton instance is set up; a surplus one skips Init.
        if (this->IsInstance()) Init();
    }

    void Next(const std::string& key, UIMessages messages = {}) override {
        // The lock is tested before the lookup, so a locked manager does not call the virtual
        // GetState at all.
        if (IsLocked()) return;
        // The short form means a parallel move without callbacks. An unknown key ends here
        // quietly.
        if (auto state = GetState(key)) Next(state, {}, {}, {}, {}, true, std::move(messages));
    }
    void Next(const std::string& key, UICallback onLastStart, UICallback onLastFinish, UICallback onStart,
              UICallback onFinish, bool isParallel, UIMessages messages) override {
        if (IsLocked() || key.empty()) return;
        if (auto state = GetState(key)) {
            Next(state, std::move(onLastStart), std::move(onLastFinish), std::move(onStart), std::move(onFinish),
                 isParallel, std::move(messages));
        }
    }
    void Next(std::shared_ptr<IUIState> state, UICallback onLastStart, UICallback onLastFinish, UICallback onStart,
              UICallback onFinish, bool isParallel, UIMessages messages) override {
        // No lock test is needed here, because Move makes its own along with the null and
        // availability checks.
        stack.Move(state, onLastStart, onLastFinish, onStart, onFinish, isParallel, true, messages);
    }
    void Last(const std::string& key, UIMessages messages = {}) override {
        if (IsLocked()) return;
        std::shared_ptr<IUIState> target;
        if (key.empty()) {
            // Reads the way back that the current screen remembered when it was entered. On a
            // screen with none, such as the first one, target stays null and nothing happens.
            if (stack.currentState) target = stack.currentState->GetLastState();
        } else {
            target = GetState(key);
        }
        if (target) Last(target, {}, {}, {}, {}, true, std::move(messages));
    }
    void Last(const std::string& key, UICallback onLastStart, UICallback onLastFinish, UICallback onStart,
              UICallback onFinish, bool isParallel, UIMessages messages) override {
        // Unlike the short form, an empty key does nothing here; it does not stand for the
        // remembered state.
        if (IsLocked() || key.empty()) return;
        if (auto state = GetState(key)) {
            Last(state, std::move(onLastStart), std::move(onLastFinish), std::move(onStart), std::move(onFinish),
                 isParallel, std::move(messages));
        }
    }
    void Last(std::shared_ptr<IUIState> state, UICallback onLastStart, UICallback onLastFinish, UICallback onStart,
              UICallback onFinish, bool isParallel, UIMessages messages) override {
        // The only difference from Next is the false for forward, which selects PopOut and PopIn
        // in place of PushOut and PushIn.
        stack.Move(state, onLastStart, onLastFinish, onStart, onFinish, isParallel, false, messages);
    }

    /// The back key: a backward move when it was released this frame.
    virtual void OnBackKey() { Last(std::string(), UIMessages{}); }

protected:
    UIStateStack stack;
};
