/*
 * Three small actions pass routed calls on to the UI manager, and the provider files one of each
 * under its key. They hold only a reference to the manager, and a router that has cached an action
 * keeps it after the provider has gone, so the manager must outlive both.
 */
#include "framework/providers/UIProvider.h"

#include "ui/states/UIManager.h"

namespace {

class AbsUIAction {
public:
    explicit AbsUIAction(IUIManager& uiManager) : uiManager(uiManager) {}
    IUIManager& uiManager;
};

/// [screen key, messages or none]: opens the screen of that key.
class NextStateAction : public IAction_Void_0, AbsUIAction {
public:
    using AbsUIAction::AbsUIAction;
    void Act(const Args& data) override {
        // The size is tested first, so a one-element array never has its second slot read.
        const bool hasMessages = data.size() > 1 && !data[1].IsEmpty();
        uiManager.Next(data.at(0).As<std::string>(), hasMessages ? data[1].As<UIMessages>() : UIMessages{});
    }
};

/// The whole array is the messages: goes back to the screen before.
class LastStateAction : public IAction_Void_0, AbsUIAction {
public:
    using AbsUIAction::AbsUIAction;
    void Act(const Args& data) override { uiManager.Last(std::string(), data); }
};

class CurrentStateAction : public IAction_Result_0, AbsUIAction {
public:
    using AbsUIAction::AbsUIAction;
    engine::Value ActWithResult(const Args&) override {
        auto state = uiManager.CurrentState();
        // `RouteWithResult` turns the empty `Value` into null for a pointer type.
        return state ? engine::Value(std::move(state)) : engine::Value();
    }
};

}  // namespace

void UIProvider::RegisterActions() {
    RegisterAction(ACTION_UI_NEXT, std::make_shared<NextStateAction>(uiManager));
    RegisterAction(ACTION_UI_LAST, std::make_shared<LastStateAction>(uiManager));
    RegisterAction(ACTION_UI_CURRENT, std::make_shared<CurrentStateAction>(uiManager));
}
