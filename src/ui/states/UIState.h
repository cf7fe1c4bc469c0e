#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Routine.h"

/// The messages a screen is opened with: its parameters, such as the mission to show.
using UIMessages = std::vector<engine::Value>;
/// A transition's optional callback.
using UICallback = std::function<void()>;

/// A screen as the navigation stack sees it: entered and left in four ways, remembering where it was entered
/// from. States are shared objects; the manager holds them by key.
class IUIState : public std::enable_shared_from_this<IUIState> {
public:
    virtual ~IUIState() = default;

    /// A preparation hook that nothing calls.
    virtual void Prepare() = 0;
    virtual std::shared_ptr<IUIState> GetLastState() const = 0;
    /// Fails with `std::invalid_argument` for a state that is not an `AbsUIState`.
    virtual void SetLastState(std::shared_ptr<IUIState> state) = 0;
    virtual bool IsAvailable() const = 0;
    virtual void SetAvailable(bool value) = 0;
    virtual std::string Key() const = 0;

    /// Entering because of a forward move; `state` was current before (may be none).
    virtual void PushIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                        UIMessages messages) = 0;
    /// Leaving because of a forward move; `state` becomes current.
    virtual void PushOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                         UIMessages messages) = 0;
    virtual void PopIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                       UIMessages messages) = 0;
    virtual void PopOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                        UIMessages messages) = 0;
};

/// The state base: `lastState` and `isAvailable`.
class AbsUIState : public IUIState {
public:
    std::shared_ptr<IUIState> GetLastState() const override { return lastState; }
    void SetLastState(std::shared_ptr<IUIState> state) override;
    bool IsAvailable() const override { return isAvailable; }
    void SetAvailable(bool value) override { isAvailable = value; }

    /// Whether `state` can be reached from this one by going back, this one included.
    bool IsInBackChain(const IUIState* state) const;

protected:
    /// Remembers `from` as the state to go back to, unless it already goes back to this one, or this one is
    /// already on `from`'s way back, which would make the way back a loop.
    void ApplyLastStateRule(const std::shared_ptr<IUIState>& from);

    std::shared_ptr<AbsUIState> lastState;
    bool isAvailable = true;
};

/// A state whose transitions are routines stepped by the shared handler, so a screen can animate and wait
/// before a transition ends. Each step runs at once up to its first wait.
class AbsCoroutineUIState : public AbsUIState {
public:
    void PushIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish, UIMessages messages) override;
    void PushOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                 UIMessages messages) override;
    void PopIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish, UIMessages messages) override;
    void PopOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish, UIMessages messages) override;

    /// The screen's own steps.
    virtual engine::Routine PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) = 0;
    virtual engine::Routine PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) = 0;
    virtual engine::Routine PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) = 0;
    virtual engine::Routine PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) = 0;

    /// The routines that wrap the steps with the callbacks, the availability and the LastState rule.
    virtual engine::Routine PushInC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                    UIMessages messages);
    virtual engine::Routine PushOutC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                     UIMessages messages);
    virtual engine::Routine PopInC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                   UIMessages messages);
    virtual engine::Routine PopOutC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                                    UIMessages messages);

private:
    engine::Routine InC(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish, engine::Routine step);
    engine::Routine OutC(UICallback onStart, UICallback onFinish, engine::Routine step);
};

/// A state whose transitions run whole inside the call. No screen of the game uses it.
class AbsNormalUIState : public AbsUIState {
public:
    void PushIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish, UIMessages messages) override;
    void PushOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish,
                 UIMessages messages) override;
    void PopIn(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish, UIMessages messages) override;
    void PopOut(std::shared_ptr<IUIState> state, UICallback onStart, UICallback onFinish, UIMessages messages) override;

    virtual void PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) = 0;
    virtual void PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) = 0;
    virtual void PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) = 0;
    virtual void PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) = 0;

private:
    void Run(const std::shared_ptr<IUIState>& state, const UICallback& onStart, const UICallback& onFinish,
             bool lastStateRule, const std::function<void()>& step);
};
