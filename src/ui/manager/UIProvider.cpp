#include "ui/manager/UIProvider.h"

#include <string>

#include "framework/router/IAction.h"
#include "ui/states/UIManager.h"

namespace {

class NextAction : public IAction_Void_0 {
public:
    explicit NextAction(IUIManager& manager) : manager(manager) {}
    void Act(const Args& data) override {
        const std::string key = data.at(0).As<std::string>();
        UIMessages messages;
        if (data.size() > 1 && data[1].Is<Args>()) messages = data[1].As<Args>();
        manager.Next(key, std::move(messages));
    }
    IUIManager& manager;
};

class LastAction : public IAction_Void_0 {
public:
    explicit LastAction(IUIManager& manager) : manager(manager) {}
    void Act(const Args& data) override { manager.Last(std::string(), data); }
    IUIManager& manager;
};

class CurrentAction : public IAction_Result_0 {
public:
    explicit CurrentAction(IUIManager& manager) : manager(manager) {}
    engine::Value ActWithResult(const Args&) override {
        auto current = manager.CurrentState();
        return current ? engine::Value(current) : engine::Value();
    }
    IUIManager& manager;
};

}  // namespace

void UIProvider::RegisterActions() {
    RegisterAction(ACTION_UI_NEXT, std::make_shared<NextAction>(manager));
    RegisterAction(ACTION_UI_LAST, std::make_shared<LastAction>(manager));
    RegisterAction(ACTION_UI_CURRENT, std::make_shared<CurrentAction>(manager));
}
