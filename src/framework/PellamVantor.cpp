/*
 * Turns typed calls into named actions sent through the router that Init registers under IRouter.
 * Arguments travel as a positional list, so the action name, the order and the types must match
 * what the action's handler expects; the compiler does not check them. Calls that need an answer
 * use RouteWithResult, and those whose answer may be missing take it as an engine::Value and test
 * it before converting.
 */
#include "framework/PellamVantor.h"

#include "framework/router/RouterDefault.h"

// Goes through TryInstance and does nothing when that gives no instance.
void detail::ForgetInGameRouter(const IProvider& provider) {
    if (PellamVantor* vantor = PellamVantor::TryInstance()) vantor->Router().ForgetProvider(provider);
}

void PellamVantor::Init() {
    Register<IRouter, RouterDefault>(std::make_shared<RouterDefault>());
}

void PellamVantor::SceneLoadAsync(const std::string& targetSceneName, const std::string& loadingScene,
                                  const std::shared_ptr<ISceneParam>& sceneParam) {
    // A null parameter is sent as an empty Value, not as a Value holding a null pointer, so the
    // list keeps three entries either way.
    Router().Route("ACTION_SCENE_LOAD_ASYNC",
                   {targetSceneName, loadingScene, sceneParam ? engine::Value(sceneParam) : engine::Value()});
}

void PellamVantor::SceneSetSceneParam(const std::string& sceneName, const std::shared_ptr<ISceneParam>& sceneParam) {
    Router().Route("ACTION_SCENE_SET_PARAM", {sceneName, sceneParam ? engine::Value(sceneParam) : engine::Value()});
}

void PellamVantor::SceneRegister(ISceneManager::OnStart onStart, ISceneManager::OnProgress onProgress,
                                 ISceneManager::OnFinish onFinish) {
    Router().Route("ACTION_SCENE_REGISTER", {std::move(onStart), std::move(onProgress), std::move(onFinish)});
}

// Takes the callbacks in the same order as SceneRegister: start, progress, finish.
void PellamVantor::SceneUnregister(ISceneManager::OnStart onStart, ISceneManager::OnProgress onProgress,
                                   ISceneManager::OnFinish onFinish) {
    Router().Route("ACTION_SCENE_UNREGISTER", {std::move(onStart), std::move(onProgress), std::move(onFinish)});
}

bool PellamVantor::SceneIsLoading() {
    return Router().RouteWithResult<bool>("ACTION_SCENE_IS_LOADING");
}

std::string PellamVantor::SceneGetTarget() {
    const engine::Value target = Router().RouteWithResult<engine::Value>("ACTION_SCENE_GET_TARGET");
    // As is reached only with a value present; no target gives an empty string.
    return target.IsEmpty() ? std::string() : target.As<std::string>();
}

// The caller's list is itself the argument list, not one argument inside another list.
void PellamVantor::UILast(const Args& messages) {
    Router().Route("ACTION_UI_LAST", messages);
}

engine::Value PellamVantor::UICurrent(const Args& messages) {
    return Router().RouteWithResult<engine::Value>("ACTION_UI_CURRENT", messages);
}

std::shared_ptr<TimeProvider::Timer> PellamVantor::GetTimer(const std::string& key) {
    return Router().RouteWithResult<std::shared_ptr<TimeProvider::Timer>>(TimeProvider::ACTION_TIMER_GET_TIMER, {key});
}

std::optional<TimeProvider::BgTimer> PellamVantor::GetBgTimer(const std::string& key) {
    const engine::Value timer = Router().RouteWithResult<engine::Value>(TimeProvider::ACTION_TIMER_GET_BGTIMER, {key});
    // An empty answer becomes nullopt, so callers must test the result before reading the timer.
    if (timer.IsEmpty()) return std::nullopt;
    return timer.As<TimeProvider::BgTimer>();
}

void PellamVantor::SetTimeScale(float timeScale) {
    Router().Route(TimeProvider::ACTION_TIMER_SET_TIMESCALE, {timeScale});
}

void PellamVantor::SetFixedDeltaTime(float fixedDeltaTime) {
    Router().Route(TimeProvider::ACTION_TIMER_SET_FIXEDDELTA, {fixedDeltaTime});
}

void PellamVantor::StartListening(const std::string& expressionStr, OnTrigger onTrigger) {
    Router().Route("GAMECONTEXT_EXP_STARTLISTENING", {expressionStr, std::move(onTrigger)});
}

// Sends the same pair as StartListening, expression first and then the callback.
void PellamVantor::StopListening(const std::string& expressionStr, OnTrigger onTrigger) {
    Router().Route("GAMECONTEXT_EXP_STOPLISTENING", {expressionStr, std::move(onTrigger)});
}
