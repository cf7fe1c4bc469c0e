#pragma once

#include <string>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Delegate.h"
#include "engine/base/Value.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/EnumNames.h"

/// What a widget's configured action is; the hub passes it on and no part of the game acts on a value.
enum class UIAction { Custom = 0, ShowPanel = 1, HidePanel = 2, ShowPopup = 3, HidePopup = 4, OpenScene = 5 };
template <>
struct engine::EnumNames<UIAction> {
    static constexpr std::pair<const char*, UIAction> values[] = {
        {"Custom", UIAction::Custom},       {"ShowPanel", UIAction::ShowPanel}, {"HidePanel", UIAction::HidePanel},
        {"ShowPopup", UIAction::ShowPopup}, {"HidePopup", UIAction::HidePopup}, {"OpenScene", UIAction::OpenScene}};
};

/// A widget's configured action, announced to the hub.
class UIEvent : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<UIEvent>& type);

    UIAction uiAction = UIAction::Custom;
    std::string actionValue;

    void DoAction();
};

/// The one place that hears every accepted click's action, and every press and drag, whoever owns the
/// screen: the click sound listens here.
class UIActionHandler : public SingletonScript<UIActionHandler> {
public:
    static void Reflect(engine::TypeBuilder<UIActionHandler>& type);

    engine::Event<UIAction, std::string, UIEvent*> onHandleAction;
    engine::Event<engine::GameObject*, bool> onPressed;
    engine::Event<engine::GameObject*, engine::Vec2> onDrag;

    void HandleAction(UIAction uiAction, const std::string& actionValue, UIEvent* uiEvent) {
        onHandleAction(uiAction, actionValue, uiEvent);
    }
    void HandlePressed(engine::GameObject* go, bool pressed) { onPressed(go, pressed); }
    void HandleDrag(engine::GameObject* go, engine::Vec2 drag) { onDrag(go, drag); }
};

/// The click component of every clickable widget: it drops all input while the interface is locked, and a
/// click within 0.1 s of real time after the last accepted one anywhere; it remembers the last clicked
/// object's name, announces the widget's action, then calls the game's handlers.
class WidgetClick : public UIEvent {
public:
    static void Reflect(engine::TypeBuilder<WidgetClick>& type);

    /// The global input switch; the lock sets it to the opposite of itself.
    static inline bool sIsEnable = true;
    /// Real time of the last accepted click, and its object's name.
    static inline float sLastTime = 0;
    static inline std::string sLastClick;
    static constexpr float kDebounceSeconds = 0.1f;

    /// Handed to `onClick`: a list row's index or record, for example.
    engine::Value obj;
    engine::Event<engine::GameObject*, engine::Value> onClick;
    engine::Event<engine::GameObject*> onOriginClick;
    engine::Event<engine::GameObject*, bool> onPress;
    engine::Event<engine::GameObject*, bool> onHover;
    engine::Event<engine::GameObject*, engine::Vec2> onDrag;

    /// Removes every handler of the five events; `obj` stays.
    void ClearListener();

    void OnButtonClick(engine::GameObject* button);
    void OnButtonPressed(engine::GameObject* button, bool state);
    void OnButtonHover(engine::GameObject* button, bool state);
    void OnButtonDrag(engine::GameObject* go, engine::Vec2 drag);

    void OnCreate() override;
};

/// Names of two scene objects of the interface.
struct UIUtils {
    static constexpr const char* UI = "_UI";
    static constexpr const char* GAMEOBJECTPOOL = "_GameObjectPool";
};
