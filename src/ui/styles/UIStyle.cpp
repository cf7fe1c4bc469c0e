#include "ui/styles/UIStyle.h"

#include "core/Logger.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/Widget.h"

void UIImageButtonName::Reflect(engine::TypeBuilder<UIImageButtonName>& type) {
    type.Base<AbsUIKV>()
        .Field("normalSprite", &UIImageButtonName::normalSprite)
        .Field("hoverSprite", &UIImageButtonName::hoverSprite)
        .Field("pressedSprite", &UIImageButtonName::pressedSprite)
        .Field("disabledSprite", &UIImageButtonName::disabledSprite);
}

UIStyleManager& UIStyleManager::Instance() {
    if (UIStyleManager* live = sInstance.TryGet()) return *live;
    engine::SceneRuntime& runtime = engine::SceneRuntime::Get();
    UIStyleManager* found = nullptr;
    if (engine::GameObject* object = runtime.Find(kName)) found = object->GetComponent<UIStyleManager>();
    if (!found) {
        const auto prefab = engine::Resources::Load<engine::GameObject>(kName);
        engine::GameObject* copy = prefab ? runtime.Instantiate(*prefab) : engine::GameObject::Create(kName).Get();
        copy->SetName(kName);
        found = copy->GetComponent<UIStyleManager>();
        if (!found) found = copy->AddComponent<UIStyleManager>();
    }
    sInstance = engine::Ref<UIStyleManager>(found);
    return *found;
}

void UIStyleManager::OnCreate() {
    Collect(uiColors);
    Collect(uiSpriteNames);
    Collect(uiGoNames);
}

engine::Color UIStyleManager::GetColor(const std::string& key) const {
    if (const UIColor* entry = GetUIKV(key, uiColors)) return entry->color;
    Logger::E("the style table has no colour \"" + key + "\"");
    return {};
}

std::string UIStyleManager::GetSpriteName(const std::string& key) const {
    const UISpriteName* entry = GetUIKV(key, uiSpriteNames);
    return entry ? entry->uiSpriteName : key;
}

std::string UIStyleManager::GetGoName(const std::string& key) const {
    const UIGoName* entry = GetUIKV(key, uiGoNames);
    return entry ? entry->goName : key;
}

void RunChanges(const std::vector<engine::Ref<AbsUIChange>>& changes) {
    for (const auto& change : changes) {
        if (AbsUIChange* c = change.TryGet()) c->Change();
    }
}

void UIColorChange::Reflect(engine::TypeBuilder<UIColorChange>& type) {
    type.Base<AbsUIChange>().Field("uiWidget", &UIColorChange::uiWidget).Field("uiColor", &UIColorChange::uiColor);
}
void UIColorChange::Change() {
    if (uiWidget && uiColor) uiWidget->color = uiColor->color;
}

void UIEnableChange::Reflect(engine::TypeBuilder<UIEnableChange>& type) {
    type.Base<AbsUIChange>()
        .Field("uiWidget", &UIEnableChange::uiWidget)
        .Field("enableValue", &UIEnableChange::enableValue);
}
void UIEnableChange::Change() {
    if (uiWidget) uiWidget->SetEnabled(enableValue);
}

void UIGoChange::Reflect(engine::TypeBuilder<UIGoChange>& type) {
    type.Base<AbsUIChange>().Field("go", &UIGoChange::go).Field("activeGo", &UIGoChange::activeGo);
}
void UIGoChange::Change() {
    if (go) go->SetActive(activeGo);
}

void UIImageButtonChange::Reflect(engine::TypeBuilder<UIImageButtonChange>& type) {
    type.Base<AbsUIChange>()
        .Field("uiImageButton", &UIImageButtonChange::uiImageButton)
        .Field("uiImageButtonName", &UIImageButtonChange::uiImageButtonName);
}
void UIImageButtonChange::Change() {
    engine::ImageButton* button = uiImageButton.TryGet();
    const UIImageButtonName* names = uiImageButtonName.TryGet();
    if (!button || !names) return;
    button->normalSprite = names->normalSprite;
    button->hoverSprite = names->hoverSprite;
    button->pressedSprite = names->pressedSprite;
    button->disabledSprite = names->disabledSprite;
    engine::Sprite* face =
        button->target ? button->target.TryGet() : button->GetGameObject()->GetComponent<engine::Sprite>();
    if (face) face->spriteName = names->normalSprite;
}

void UISpriteChange::Reflect(engine::TypeBuilder<UISpriteChange>& type) {
    type.Base<AbsUIChange>()
        .Field("uiSprite", &UISpriteChange::uiSprite)
        .Field("spriteName", &UISpriteChange::spriteName);
}
void UISpriteChange::Change() {
    if (uiSprite) uiSprite->spriteName = spriteName;
}

void UIChangeButton::Reflect(engine::TypeBuilder<UIChangeButton>& type) {
    type.Base<engine::Script>()
        .Field("targetGo", &UIChangeButton::targetGo)
        .Field("normalUIChanges", &UIChangeButton::normalUIChanges)
        .Field("pressedUIChanges", &UIChangeButton::pressedUIChanges);
}

void UIChangeButton::OnTargetPress(engine::GameObject*, bool state) {
    RunChanges(state ? pressedUIChanges : normalUIChanges);
}

void UIChangeButton::OnCreate() {
    if (engine::GameObject* target = targetGo.TryGet()) {
        engine::EventListener& listener = engine::EventListener::Get(*target);
        listener.onPress.Add({this, &UIChangeButton::OnTargetPress});
        listener.onHover.Add({this, &UIChangeButton::OnTargetPress});
    }
}

void UIChangeButton::OnActivated() {
    RunChanges(normalUIChanges);
}

void UIChangeButton::OnDestroyed() {
    if (engine::GameObject* target = targetGo.TryGet()) {
        if (auto* listener = target->GetComponent<engine::EventListener>()) {
            listener->onPress.Remove({this, &UIChangeButton::OnTargetPress});
            listener->onHover.Remove({this, &UIChangeButton::OnTargetPress});
        }
    }
}

void UISwitcher::SwitcherItem::Reflect(engine::TypeBuilder<SwitcherItem>& type) {
    type.Field("onUIChanges", &SwitcherItem::onUIChanges).Field("offUIChanges", &SwitcherItem::offUIChanges);
}

void UISwitcher::Reflect(engine::TypeBuilder<UISwitcher>& type) {
    type.Base<engine::Script>().Field("switcherItems", &UISwitcher::switcherItems);
}

void UISwitcher::Switch(int index) {
    for (std::size_t i = 0; i < switcherItems.size(); ++i) {
        RunChanges(int(i) == index ? switcherItems[i].onUIChanges : switcherItems[i].offUIChanges);
    }
}
