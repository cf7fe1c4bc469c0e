/*
 * Runs the tutorial overlay and the behaviour common to its steps. The manager is a single scene
 * object whose parts are switched on by Show() and the hint calls, and off by Hide(). A step's
 * OnStart locks the back key and hooks OnFrame; Copy() lays a working duplicate of a control on
 * the overlay and routes its taps to OnClick; OnEnd takes hook and copy away and reports the step.
 * StopTutorial() ends a step early, and Abandon() lets go of one whose scene is coming down.
 * Screens are reached by name through GetState, FindControl and CallScreen.
 */
#include "missions/tutorials/RoduzaTutorial.h"

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "core/types/TypeName.h"
#include "data/context/GameContext.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"
#include "ui/tweens/UITweens.h"

#include <typeinfo>

namespace {

engine::Ref<RoduzaTutorialManager> sInstance;
using ClickListener = decltype(WidgetClick::onClick)::Listener;

// An empty reference is passed over. A manager that Instance() had to create may have no overlay
// parts, and Show and Hide must still work on it.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.TryGet()) live->SetActiveRecursively(active);
}

template <class T>
void Enable(const engine::Ref<T>& component, bool enabled) {
    if (T* live = component.TryGet()) live->SetEnabled(enabled);
}

}  // namespace

RoduzaTutorialManager& RoduzaTutorialManager::Instance() {
    if (RoduzaTutorialManager* live = sInstance.TryGet()) return *live;
    const std::string name = "RoduzaTutorialManager";
    engine::GameObject* object = engine::SceneRuntime::Get().Find(name);
    if (!object) object = engine::GameObject::Create(name).Get();
    auto* manager = object->GetComponent<RoduzaTutorialManager>();
    if (!manager) manager = object->AddComponent<RoduzaTutorialManager>();
    sInstance = engine::Ref<RoduzaTutorialManager>(manager);
    return *manager;
}

RoduzaTutorialManager* RoduzaTutorialManager::TryInstance() {
    return sInstance.TryGet();
}

void RoduzaTutorialManager::OnCreate() {
    if (RoduzaTutorialManager* live = sInstance.TryGet(); !live || live == this) {
        sInstance = engine::Ref<RoduzaTutorialManager>(this);
    } else {
        engine::SceneRuntime::Get().Destroy(this);
    }
    Hide();
}

void RoduzaTutorialManager::OnDestroyed() {
    // A step cut off by the scene's end must not keep the back key or its frame hook.
    if (auto* running = dynamic_cast<AbsRoduzaTutorial*>(currentTutorial); running && !running->IsDone()) {
        // Abandon rather than EndTutorial, because OnEnd would count the step as completed and
        // report it.
        running->Abandon();
    }
    // A duplicate that is destroyed must not clear the reference to the manager still in use.
    if (sInstance.TryGet() == this) sInstance = {};
}

void RoduzaTutorialManager::StopTutorial() {
    if (!currentTutorial) return;
    // The mark makes MissionLessonStep::NextTutorial() return no successor, so it is up only
    // during this one call. It must come down on an exception too, or later steps would end
    // without handing over.
    stopping = true;
    try {
        currentTutorial->EndTutorial();
    } catch (...) {
        stopping = false;
        throw;
    }
    stopping = false;
}

void RoduzaTutorialManager::Show() {
    if (engine::Panel* live = panel.TryGet()) live->GetGameObject()->SetActiveRecursively(true);
    Enable(panel, true);
    Enable(blackBg, true);
    // Activating the panel recursively can wake the hints below it, so they are put out
    // afterwards. A step therefore calls Show() first and then the hints it wants.
    HideText();
    HideGuide();
    HideDrag();
    HideZoom();
}

void RoduzaTutorialManager::Hide() {
    if (engine::Panel* live = panel.TryGet()) live->GetGameObject()->SetActiveRecursively(false);
    Enable(panel, false);
    Enable(blackBg, false);
    Enable(target, false);
    HideText();
    HideGuide();
    HideDrag();
    HideZoom();
}

void RoduzaTutorialManager::ShowText(const std::string& text) {
    Enable(label, true);
    Enable(labelBg, true);
    if (engine::Label* live = label.TryGet()) live->SetText(text);
}

void RoduzaTutorialManager::HideText() {
    Enable(label, false);
    Enable(labelBg, false);
}

void RoduzaTutorialManager::ShowGuide(engine::GameObject* go, float zRotate) {
    engine::GameObject* arrowRoot = guide.TryGet();
    if (!arrowRoot) return;
    arrowRoot->SetActiveRecursively(true);
    const engine::Ref<engine::Widget> pointed(go ? go->GetComponent<engine::Widget>() : nullptr);
    if (engine::GameObject* arrow = arrowRoot->FindChild("guide_arrow")) {
        if (auto* tween = arrow->GetComponent<TweenAnchor>()) {
            // Only exactly -135 takes the first case: to is (0.4, 0.6) and from becomes (0.4 -
            // 0.2, 0.6 + 0.2) = (0.2, 0.8). Any other angle gives (0.6, 0.4) and (0.8, 0.2), the
            // mirrored line.
            tween->to = zRotate == -135 ? engine::Vec2(0.4f, 0.6f) : engine::Vec2(0.6f, 0.4f);
            // The arrow bobs along its own line, from further out toward the control.
            tween->from = tween->to + (tween->to - engine::Vec2(0.5f)) * 2.0f;
        }
        // The arrow measures its bob across the control it points at.
        if (auto* bob = arrow->GetComponent<engine::Anchor>()) bob->container = pointed;
        engine::Transform* turn = arrow->GetTransform();
        const engine::Vec3 euler = turn->GetLocalEulerAngles();
        turn->SetLocalEulerAngles(engine::Vec3(euler.x, euler.y, zRotate));
    }
    if (auto* anchor = arrowRoot->GetComponent<engine::Anchor>()) anchor->container = pointed;
}

void RoduzaTutorialManager::HideGuide() {
    SetActive(guide, false);
}

void RoduzaTutorialManager::ShowDrag() {
    SetActive(guideDrag, true);
}

void RoduzaTutorialManager::HideDrag() {
    SetActive(guideDrag, false);
}

void RoduzaTutorialManager::ShowZoom() {
    SetActive(guideZoom, true);
}

void RoduzaTutorialManager::HideZoom() {
    SetActive(guideZoom, false);
}

void RoduzaTutorialManager::Reflect(engine::TypeBuilder<RoduzaTutorialManager>& type) {
    type.Base<AbsTutorialManager>()
        .Field("panel", &RoduzaTutorialManager::panel)
        .Field("blackBg", &RoduzaTutorialManager::blackBg)
        .Field("target", &RoduzaTutorialManager::target)
        .Field("label", &RoduzaTutorialManager::label)
        .Field("labelBg", &RoduzaTutorialManager::labelBg)
        .Field("guide", &RoduzaTutorialManager::guide)
        .Field("guideDrag", &RoduzaTutorialManager::guideDrag)
        .Field("guideZoom", &RoduzaTutorialManager::guideZoom);
}

void AbsRoduzaTutorial::HoldBack(bool held) const {
    if (WidgetManager* ui = WidgetManager::TryInstance()) ui->lockBack = held;
}

void AbsRoduzaTutorial::OnStart() {
    HoldBack(true);
    Handler& handler = Handler::Instance();
    handler.AddUpdateAction(Handler::Action(this, &AbsRoduzaTutorial::OnFrame));
    // typeid on the object gives the running step's own class, not this base. The lambda keeps the
    // name by value, so the delayed report does not need the step to be alive.
    const std::string name = SimpleTypeName(typeid(*this));
    handler.HandleDelay(Handler::Action([name] { AnalyticsLogger::Instance().Tutorial_Start(name); }), 0.3f, true);
}

void AbsRoduzaTutorial::OnEnd() {
    Handler& handler = Handler::Instance();
    handler.RemoveUpdateAction(Handler::Action(this, &AbsRoduzaTutorial::OnFrame));
    if (GetGroup() == GROUP_INDEPENDENT) HoldBack(false);
    if (engine::GameObject* copy = copyGo.TryGet()) {
        for (WidgetClick* click : copy->GetComponentsInChildren<WidgetClick>(true)) {
            click->onClick.Remove(ClickListener(this, &AbsRoduzaTutorial::OnClick));
        }
        engine::SceneRuntime::Get().Destroy(copy);
        copyGo = {};
        copySource = {};
    }
    GameContext& context = GameContext::Instance();
    // Counts steps, not lessons: playing the first mission's zoom, aim and fire through adds 3.
    context.st_complete_tutorial(context.st_complete_tutorial() + 1);
    const std::string name = SimpleTypeName(typeid(*this));
    handler.HandleDelay(Handler::Action([name] { AnalyticsLogger::Instance().Tutorial_Complete(name); }), 0.5f, true);
}

// Undoes the frame hook and the back lock alone: no count, no report, and the copy is not
// destroyed here. Unlike OnEnd, it frees the back key for every group. A step with further hooks
// removes them in its override.
void AbsRoduzaTutorial::Abandon() {
    if (Handler* handler = Handler::TryInstance()) {
        handler->RemoveUpdateAction(Handler::Action(this, &AbsRoduzaTutorial::OnFrame));
    }
    HoldBack(false);
}

void AbsRoduzaTutorial::OnFrame() {
    // Held anew each frame, so a screen that clears lockBack while the step runs frees the key for
    // a frame at most.
    HoldBack(true);
    // A dialog that is still popping in when the step starts moves its control after the copy was laid.
    engine::GameObject* copy = copyGo.TryGet();
    engine::GameObject* source = copySource.TryGet();
    if (copy && source) copy->GetTransform()->SetPosition(source->GetTransform()->GetPosition());
}

void AbsRoduzaTutorial::EndTutorial() {
    AbsTutorial::EndTutorial();
    if (callback) callback();
}

std::string AbsRoduzaTutorial::Key() const {
    const int group = GetGroup();
    // Group 1 gives "T_1" for every step in the group, while an independent step keeps the key it
    // has from the base.
    return group == GROUP_INDEPENDENT ? AbsTutorial::Key() : "T_" + std::to_string(group);
}

bool AbsRoduzaTutorial::IsDone() const {
    return engine::PlayerPrefs::GetInt(Key()) == 1;
}

void AbsRoduzaTutorial::IsDone(bool done) {
    engine::PlayerPrefs::SetInt(Key(), done ? 1 : 0);
}

// The source must not be null. A step holds one copy: a second call would overwrite copyGo, and
// OnEnd would then clean up only the later one.
engine::GameObject* AbsRoduzaTutorial::Copy(engine::GameObject* source) {
    RoduzaTutorialManager& manager = Manager();
    engine::Transform* layer = manager.panel ? manager.panel->GetTransform() : manager.GetTransform();
    engine::GameObject* copy = engine::SceneRuntime::Get().Instantiate(*source, layer);
    copyGo = engine::Ref<engine::GameObject>(copy);
    copySource = engine::Ref<engine::GameObject>(source);
    // Steps recognise a tap by the object's name, so the copy must carry the source's.
    copy->SetName(source->GetName());
    engine::Transform* transform = copy->GetTransform();
    transform->SetLocalScale(engine::Vec3(1));
    // The copy lies right over the control; one that anchors itself to the screen is placed by its anchor.
    transform->SetPosition(source->GetTransform()->GetPosition());
    for (WidgetClick* click : copy->GetComponentsInChildren<WidgetClick>(true)) {
        // The copy answers the step alone, never the screen whose handlers came along with it.
        click->ClearListener();
        click->onClick.Add(ClickListener(this, &AbsRoduzaTutorial::OnClick));
    }
    return copy;
}

// Null when the lookup throws, which is logged, and when the state is of another type, which is
// not.
std::shared_ptr<AbsWidgetState> AbsRoduzaTutorial::GetState(const std::string& key) {
    try {
        return std::dynamic_pointer_cast<AbsWidgetState>(WidgetManager::Instance().GetState(key));
    } catch (const std::exception& error) {
        Logger::E("tutorial: no screen " + key + ": " + error.what());
        return nullptr;
    }
}

// An empty path gives the holder's root itself. quiet silences the message here, but a screen that
// GetState fails to get is still logged there.
engine::GameObject* AbsRoduzaTutorial::FindControl(const std::string& screen, const std::string& holder,
                                                   const std::string& path, bool quiet) {
    const std::shared_ptr<AbsWidgetState> state = GetState(screen);
    const std::shared_ptr<WidgetCompHolder> parts = state ? state->GetCompHolder(holder) : nullptr;
    engine::GameObject* root = parts ? parts->go.TryGet() : nullptr;
    engine::GameObject* found = root ? (path.empty() ? root : root->FindChild(path)) : nullptr;
    if (!found && !quiet) Logger::E("tutorial: " + screen + " has nothing at " + holder + "/" + path);
    return found;
}

void AbsRoduzaTutorial::CallScreen(const std::string& screen, const std::string& method,
                                   std::vector<engine::Value> args) {
    const std::shared_ptr<AbsWidgetState> state = GetState(screen);
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(screen);
    if (!state || !type) {
        Logger::E("tutorial: cannot call " + screen + "." + method);
        return;
    }
    // The cast to void* gives the address of the complete object, which can differ from that of
    // its AbsWidgetState part. The method is invoked on that address as the type named by screen,
    // so that type has to be the state's own class.
    type->Invoke(dynamic_cast<void*>(state.get()), method, args);
}

void AbsRoduzaTutorial::Later(float seconds, std::function<void()> action) {
    Handler::Action delayed = [action = std::move(action)] { action(); };
    if (auto* owner = dynamic_cast<RoduzaTutorialManager*>(tutorialManager)) {
        delayed = Handler::Action::Owned(owner, [action = std::move(delayed)] { action(); });
    }
    // The last argument makes the delay run in real seconds. The aim step leaves the time scale at
    // 0, and on the game's clock the hold-breath step's end after 0.2 seconds would never come.
    Handler::Instance().HandleDelay(std::move(delayed), seconds, true);
}
