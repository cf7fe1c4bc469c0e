/*
 * Holds small scene components that fit widgets to the screen, move a pressed button, switch
 * toggles and show a camera's picture in a widget. Each does its setup in OnCreate or OnStart and
 * then reacts to events or to direct calls. The toggles work as a pair of classes: a group
 * collects its child toggles, and a clicked toggle reports back to the group, which turns off the
 * others.
 */
#include "ui/helpers/UIHelpers.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/scene/Camera.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/UiSystem.h"
#include "engine/widgets/Widget.h"

void UIStretcher::Reflect(engine::TypeBuilder<UIStretcher>& type) {
    type.Base<engine::Script>()
        .Field("scaleType", &UIStretcher::scaleType)
        .Field("uiCamera", &UIStretcher::uiCamera)
        .Field("runOnlyOnce", &UIStretcher::runOnlyOnce)
        .Field("width", &UIStretcher::width)
        .Field("height", &UIStretcher::height)
        .Field("relativeSize", &UIStretcher::relativeSize)
        .Field("container", &UIStretcher::container)
        .Property("Scale", &UIStretcher::GetScale, &UIStretcher::SetScale);
}

// The design size is not a reflected field and is set here, before Set divides by it.
void UIStretcher::OnCreate() {
    origScreenWidth = 800;
    origScreenHeight = 480;
    Set();
    if (runOnlyOnce) SetEnabled(false);
}

// On a 1280 x 720 screen the ratios are 1.6 and 1.5, so Min settles on Height. A 400 x 240 widget
// then gets 1.5 * 400 / 1280 = 0.46875 and 240 / 480 = 0.5, which is 600 x 360 pixels: both sides
// scaled by 1.5.
engine::Vec2 UIStretcher::GetRelativeSize() {
    const engine::Vec2 screen = engine::UiSystem::ScreenSize();
    const float w = screen.x, h = screen.y;
    const float ow = float(origScreenWidth), oh = float(origScreenHeight);
    // The choice overwrites the field, so later calls keep the same axis even if the screen size
    // changes. Equal ratios give Height.
    if (scaleType == ScaleType::Min) scaleType = w / ow < h / oh ? ScaleType::Width : ScaleType::Height;
    switch (scaleType) {
        case ScaleType::Width: return {float(width) / ow, (w / ow) * float(height) / h};
        case ScaleType::Height: return {(h / oh) * float(width) / w, float(height) / oh};
        case ScaleType::Both:
        case ScaleType::Min: return {float(width) / ow, float(height) / oh};
    }
    return {};
}

void UIStretcher::Set() {
    engine::Stretch* stretch = GetGameObject()->GetComponent<engine::Stretch>();
    if (!stretch) stretch = GetGameObject()->AddComponent<engine::Stretch>();
    uiStretch = engine::Ref<engine::Stretch>(stretch);
    stretch->style = engine::StretchStyle::Both;
    stretch->runOnlyOnce = runOnlyOnce;
    // A computed size is a fraction of the whole screen, so no container may apply; the configured
    // size is taken with the configured container, if there is one.
    if (scale) {
        stretch->relativeSize = GetRelativeSize();
        stretch->container = nullptr;
    } else {
        stretch->relativeSize = relativeSize;
        engine::GameObject* holder = container.TryGet();
        stretch->container = engine::Ref<engine::Widget>(holder ? holder->GetComponent<engine::Widget>() : nullptr);
    }
}

void NinePatchScale::Reflect(engine::TypeBuilder<NinePatchScale>& type) {
    type.Base<engine::Script>()
        .Field("leftPx", &NinePatchScale::leftPx)
        .Field("rightPx", &NinePatchScale::rightPx)
        .Field("topPx", &NinePatchScale::topPx)
        .Field("bottomPx", &NinePatchScale::bottomPx)
        .Field("parentWidget", &NinePatchScale::parentWidget)
        .Field("widget", &NinePatchScale::widget);
}

void NinePatchScale::OnStart() {
    if (!widget || !parentWidget) return;
    // A parent 300 wide with margins of 10 and 20 gives a width of 270.
    widget->width = parentWidget->width - float(leftPx) - float(rightPx);
    widget->height = parentWidget->height - float(topPx) - float(bottomPx);
}

void UIAnchorButton::Reflect(engine::TypeBuilder<UIAnchorButton>& type) {
    type.Base<engine::Script>()
        .Field("targetGo", &UIAnchorButton::targetGo)
        .Field("targetAnchor", &UIAnchorButton::targetAnchor)
        .Field("offset", &UIAnchorButton::offset);
}

void UIAnchorButton::OnStart() {
    if (!targetGo) targetGo = gameObject();
    if (!targetAnchor) targetAnchor = GetComponent<engine::Anchor>();
    // Both positions are captured once, so an anchor moved later goes back to these values at the
    // next press or release. With the default offset, (0.5, 0.5) becomes (0.52, 0.49) while
    // pressed.
    normalAnchor = targetAnchor ? targetAnchor->relativeOffset : engine::Vec2(0);
    pressedAnchor = normalAnchor + offset;
    engine::EventListener::Get(*targetGo).onPress.Add({this, &UIAnchorButton::OnGoPress});
}

void UIAnchorButton::OnGoPress(engine::GameObject*, bool pressed) {
    if (targetAnchor) targetAnchor->relativeOffset = pressed ? pressedAnchor : normalAnchor;
}

void WidgetToggle::Reflect(engine::TypeBuilder<WidgetToggle>& type) {
    type.Base<engine::Script>()
        .Field("on", &WidgetToggle::on)
        .Field("off", &WidgetToggle::off)
        .Field("isShow", &WidgetToggle::isShow)
        .Field("page", &WidgetToggle::page);
}

void WidgetToggle::OnCreate() {
    for (engine::WidgetCollider* button : GetGameObject()->GetComponentsInChildren<engine::WidgetCollider>()) {
        engine::GameObject* object = button->GetGameObject();
        engine::EventListener::Get(*object).onClick.Add({this, &WidgetToggle::ButtonClick});
        // The names are matched by substring and the last match wins, replacing a configured
        // object. The off object's name must therefore not contain "on" anywhere, and ButtonClick
        // relies on the same rule.
        if (object->GetName().find("on") != std::string::npos) on = engine::Ref<engine::GameObject>(object);
        if (object->GetName().find("off") != std::string::npos) off = engine::Ref<engine::GameObject>(object);
    }
    // A toggle starts out chosen; a single-choice group later turns off all but its first in
    // OnStart.
    Choose();
}

void WidgetToggle::Choose() {
    if (page) page->SetActiveRecursively(true);
    if (on) on->SetActive(true);
    if (off) off->SetActive(false);
}

void WidgetToggle::UnChoose() {
    if (page) page->SetActiveRecursively(false);
    if (on) on->SetActive(false);
    if (off) off->SetActive(true);
}

void WidgetToggle::SetGroup(WidgetToggleGroup* value) {
    group = engine::Ref<WidgetToggleGroup>(value);
}

void WidgetToggle::ButtonClick(engine::GameObject* button) {
    // With isShow set, clicks change nothing, but Choose and UnChoose still work when called from
    // code.
    if (isShow) return;
    const std::string& name = button->GetName();
    if (name.find("on") != std::string::npos) {
        // The group is not told, so its current toggle stays as it was even though this one is now
        // off.
        UnChoose();
    } else if (name.find("off") != std::string::npos) {
        Choose();
        if (group) group->Choose(this);
    }
}

void WidgetToggleGroup::Reflect(engine::TypeBuilder<WidgetToggleGroup>& type) {
    type.Base<engine::Script>().Field("isMultipleChoose", &WidgetToggleGroup::isMultipleChoose);
}

void WidgetToggleGroup::OnStart() {
    toggles.clear();
    for (WidgetToggle* toggle : GetGameObject()->GetComponentsInChildren<WidgetToggle>()) {
        toggle->SetGroup(this);
        toggles.emplace_back(toggle);
    }
    if (!toggles.empty()) Choose(toggles.front().TryGet());
}

// The others are turned off first, so a page shared by two toggles ends up visible. A null toggle
// turns all of them off in single-choice mode and clears current.
void WidgetToggleGroup::Choose(WidgetToggle* toggle) {
    if (!isMultipleChoose) {
        for (const auto& other : toggles) {
            if (WidgetToggle* t = other.TryGet(); t && t != toggle) t->UnChoose();
        }
    }
    current = engine::Ref<WidgetToggle>(toggle);
    if (toggle) toggle->Choose();
}

void UITextureCamera::Reflect(engine::TypeBuilder<UITextureCamera>& type) {
    type.Base<engine::Script>()
        .Field("renderCamera", &UITextureCamera::renderCamera)
        .Field("uiTexture", &UITextureCamera::uiTexture)
        .Field("width", &UITextureCamera::width)
        .Field("height", &UITextureCamera::height);
}

// The larger limit is tested first because a side of 1920 would also pass the test for 800. A 1280
// x 720 screen gives 0.9, which makes the default 400 x 240 texture 360 x 216.
float UITextureCamera::ScaleFor(engine::Vec2 screen) {
    if (screen.x >= 1920 || screen.y >= 1920) return 0.8f;
    if (screen.x >= 800 || screen.y >= 800) return 0.9f;
    return 1.0f;
}

void UITextureCamera::OnCreate() {
    if (!renderCamera) renderCamera = GetComponent<engine::Camera>();
    SetResolution(ScaleFor(engine::UiSystem::ScreenSize()));
}

void UITextureCamera::SetResolution(float percentage) {
    renderTexture = std::make_shared<engine::RenderTexture>(int(std::lround(float(width) * percentage)),
                                                            int(std::lround(float(height) * percentage)), 8,
                                                            engine::RenderTextureFormat::Rgb565);
    // Camera and widget must change together, or the widget would go on showing a texture the
    // camera no longer draws into.
    if (renderCamera) renderCamera->targetTexture = renderTexture;
    if (uiTexture) uiTexture->texture = renderTexture;
}

void UITextureCamera::OnDestroyed() {
    // The camera is released only if it still draws into this texture, so a target set by other
    // code is left in place.
    if (renderCamera && renderCamera->targetTexture == renderTexture) renderCamera->targetTexture = nullptr;
    renderTexture = nullptr;
}
