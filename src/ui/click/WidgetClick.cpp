/*
 * Passes a widget's input from the engine's listener to the shared action hub and then to the
 * widget's own handlers. OnCreate makes the connection, and each input handler first checks the
 * global switch. Clicks also share one static time stamp, so the debounce works across widgets.
 */
#include "ui/click/WidgetClick.h"

#include "engine/scene/Time.h"
#include "engine/widgets/UiInput.h"

void UIEvent::Reflect(engine::TypeBuilder<UIEvent>& type) {
    type.Base<engine::Script>().Field("uiAction", &UIEvent::uiAction).Field("actionValue", &UIEvent::actionValue);
}

void UIEvent::DoAction() {
    UIActionHandler::Instance().HandleAction(uiAction, actionValue, this);
}

void UIActionHandler::Reflect(engine::TypeBuilder<UIActionHandler>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
}

void WidgetClick::Reflect(engine::TypeBuilder<WidgetClick>& type) {
    // The fields uiAction and actionValue come with the base, so they are not listed again.
    type.Base<UIEvent>();
}

void WidgetClick::ClearListener() {
    onDrag.Clear();
    onClick.Clear();
    onOriginClick.Clear();
    onPress.Clear();
    onHover.Clear();
}

void WidgetClick::OnCreate() {
    engine::EventListener& listener = engine::EventListener::Get(*GetGameObject());
    listener.onClick.Add({this, &WidgetClick::OnButtonClick});
    listener.onPress.Add({this, &WidgetClick::OnButtonPressed});
    listener.onDrag.Add({this, &WidgetClick::OnButtonDrag});
    listener.onHover.Add({this, &WidgetClick::OnButtonHover});
}

void WidgetClick::OnButtonClick(engine::GameObject*) {
    if (!sIsEnable) return;
    const float now = engine::Time::RealTime();
    // A last click later than now was made on the clock of an earlier game in this process, which has ended.
    if (now >= sLastTime && now - sLastTime <= kDebounceSeconds) return;
    // Time and name are stored before any handler runs, so a handler that reads sLastClick finds
    // this click, and a further click raised from within a handler falls under the debounce.
    sLastTime = now;
    sLastClick = GetGameObject()->GetName();
    DoAction();
    if (!onClick.IsEmpty()) onClick(GetGameObject(), obj);
    if (!onOriginClick.IsEmpty()) onOriginClick(GetGameObject());
}

void WidgetClick::OnButtonPressed(engine::GameObject* button, bool state) {
    if (!sIsEnable) return;
    UIActionHandler::Instance().HandlePressed(button, state);
    onPress(button, state);
}

void WidgetClick::OnButtonHover(engine::GameObject* button, bool state) {
    // Hover goes to the widget's own handlers alone; the hub has no event for it.
    if (sIsEnable) onHover(button, state);
}

void WidgetClick::OnButtonDrag(engine::GameObject* go, engine::Vec2 drag) {
    if (!sIsEnable) return;
    UIActionHandler::Instance().HandleDrag(go, drag);
    onDrag(go, drag);
}
