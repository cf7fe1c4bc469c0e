/*
 * Gives the screens their shared calls: navigation through the PellamVantor facade, hooks into
 * other parts of the game, delays, and the start of a mission. The hooks sit in one Services
 * object that GetServices hands out by reference; each wrapper tests its hook before calling it,
 * so one left unset gives a neutral answer rather than std::bad_function_call.
 */
#include "screens/bases/Screens.h"

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "engine/scene/Reflection.h"
#include "ui/states/UIState.h"

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "framework/scenes/SceneParams.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "ui/manager/WidgetManager.h"

// Built on the first call, so owners may install their hooks in whatever order start-up runs them.
Screens::Services& Screens::GetServices() {
    static Services services;
    return services;
}

void Screens::Next(const std::string& key, const Args& messages) {
    if (!engine::TypeRegistry::Get().Find(key)) {
        Logger::W("the screen " + key + " is not part of this build");
        return;
    }
    PellamVantor::Instance().Router().Route("ACTION_UI_NEXT", {key, engine::Value(messages)});
}

void Screens::Last(const Args& messages) {
    PellamVantor::Instance().UILast(messages);
}

std::string Screens::CurrentKey() {
    const engine::Value current = PellamVantor::Instance().UICurrent();
    // Two cases give the empty key: no current value, and a value that holds a null state.
    if (current.IsEmpty()) return {};
    const auto state = current.As<std::shared_ptr<IUIState>>();
    return state ? state->Key() : std::string();
}

void Screens::PlayEffect(const std::string& name) {
    if (const auto& hook = GetServices().playEffect) hook(name);
}

bool Screens::IsTutorialDone(const std::string& step) {
    if (const auto& hook = GetServices().isTutorialDone) return hook(step);
    // Without a hook, step "shop" reads the preference "T_shop"; a missing one counts as 0, and
    // only 1 means done.
    return GameContext::Instance().GetKvPref<int>("T_" + step, 0) == 1;
}

void Screens::StartTutorial(const std::string& step) {
    if (const auto& hook = GetServices().startTutorial) hook(step);
}

bool Screens::HasDailyBonus() {
    const auto& hook = GetServices().hasDailyBonus;
    return hook && hook();
}

void Screens::ClearDailyShow() {
    if (const auto& hook = GetServices().clearDailyShow) hook();
}

std::shared_ptr<FestivalInfo> Screens::AvailableFestival() {
    const auto& hook = GetServices().availableFestival;
    return hook ? hook() : nullptr;
}

std::string Screens::FestivalTimeStr(const FestivalInfo& festival) {
    const auto& hook = GetServices().festivalTimeStr;
    return hook ? hook(festival) : std::string();
}

void Screens::DelayReal(std::function<void()> action, float seconds) {
    Handler::Instance().HandleDelay(Handler::Action(std::move(action)), seconds, true);
}

void Screens::PayAndPlay(const std::shared_ptr<MissionInfo>& missionInfo) {
    const MissionInfo& mission = *missionInfo;
    // The energy is taken before anything is loaded; when CostEnergy refuses, the dialog opens and
    // no scene load, lock or analytics call follows.
    if (!GameData::Instance().CostEnergy(mission.energy_cost)) {
        Next("EnergyState");
        return;
    }
    auto param = std::make_shared<PlayingSceneParam>();
    param->missionInfo = missionInfo;
    Next("LoadingState");
    PellamVantor::Instance().SceneLoadAsync("Playing", "Loading", param);
    WidgetManager::Instance().SetLocked(true);
    // A mission started before but not yet done is still logged as a first start.
    if (mission.is_done)
        AnalyticsLogger::Instance().Mission_Retry_Start(mission.ID);
    else
        AnalyticsLogger::Instance().Mission_First_Start(mission.ID);
}
