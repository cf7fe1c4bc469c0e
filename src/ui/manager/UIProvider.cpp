/*
 * Three small router actions look up the UI manager through LiveManager() on each run and pass the
 * call's arguments on to it. NextAction unpacks its arguments, LastAction hands its list over
 * whole, and CurrentAction wraps the current state in a Value, which stays empty when there is no
 * manager or no screen.
 */
#include "ui/manager/UIProvider.h"

#include <string>

#include "framework/router/IAction.h"
#include "ui/manager/WidgetManager.h"

IUIManager* UIProvider::LiveManager() {
    return WidgetManager::TryInstance();
}

namespace {

class NextAction : public IAction_Void_0 {
public:
    void Act(const Args& data) override {
        IUIManager* manager = UIProvider::LiveManager();
        if (!manager) return;
        const std::string key = data.at(0).As<std::string>();
        UIMessages messages;
        // A second slot that is not itself a list is ignored, and the screen still opens, with no
        // messages.
        if (data.size() > 1 && data[1].Is<Args>()) messages = data[1].As<Args>();
        manager->Next(key, std::move(messages));
    }
};

class LastAction : public IAction_Void_0 {
public:
    void Act(const Args& data) override {
        // The empty key leaves the choice to WidgetManager::Last, which takes the current screen's
        // previous one.
        if (IUIManager* manager = UIProvider::LiveManager()) manager->Last(std::string(), data);
    }
};

class CurrentAction : public IAction_Result_0 {
public:
    engine::Value ActWithResult(const Args&) override {
        IUIManager* manager = UIProvider::LiveManager();
        auto current = manager ? manager->CurrentState() : nullptr;
        return current ? engine::Value(current) : engine::Value();
    }
};

}  // namespace

void UIProvider::RegisterActions() {
    RegisterAction(ACTION_UI_NEXT, std::make_shared<NextAction>());
    RegisterAction(ACTION_UI_LAST, std::make_shared<LastAction>());
    RegisterAction(ACTION_UI_CURRENT, std::make_shared<CurrentAction>());
}
