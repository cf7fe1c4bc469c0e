/*
 * Turns pointer calls into looks, values and events for buttons, bars and sliders. A button's
 * pointer handlers choose a look and pass it to the virtual ShowLook, which sets up a colour blend
 * that OnFrame then advances, or swaps a sprite name in the image variant. Bars send each new
 * value through SetValue, which clamps and snaps it, lays out the parts with Apply and raises
 * onChange. Sliders only translate presses and drags into such values. OnCreate records the
 * resting colour, scale and bar length that the later calculations start from.
 */
#include "engine/widgets/Controls.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/UiSystem.h"
#include "engine/widgets/Widget.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Base<Script>()
        .Field("tweenTarget", &Button::tweenTarget)
        .Field("hover", &Button::hover)
        .Field("pressed", &Button::pressed)
        .Field("disabledColor", &Button::disabledColor)
        .Field("duration", &Button::duration)
        .Field("pressedScale", &Button::pressedScale)
        .Property("isEnabled", &Button::IsButtonEnabled, &Button::SetButtonEnabled);
}

Widget* Button::Target() const {
    if (Widget* w = tweenTarget.TryGet()) return w;
    return GetGameObject()->GetComponent<Widget>();
}

// The collider's state is the button's enabled state, so a button without a collider counts as
// disabled.
bool Button::IsButtonEnabled() const {
    const auto* collider = GetGameObject()->GetComponent<WidgetCollider>();
    return collider && collider->IsEnabled();
}

void Button::SetButtonEnabled(bool on) {
    if (auto* collider = GetGameObject()->GetComponent<WidgetCollider>()) collider->SetEnabled(on);
    // Before OnCreate the resting colour and scale are not yet recorded, so no look can be worked
    // out; OnCreate picks the look from the collider instead.
    if (!IsCreated()) return;
    over = false;
    ShowLook(on ? Look::Normal : Look::Disabled);
}

void Button::OnCreate() {
    if (Widget* w = Target()) normal = w->color;
    baseScale = GetTransform()->GetLocalScale();
    shownFrom = shownTo = normal;
    ShowLook(IsButtonEnabled() ? Look::Normal : Look::Disabled);
    blend = 1;
}

// Starts the blend from the colour on screen now, not from the previous look's tint, so a change
// halfway through a blend does not jump. The scale, in contrast, changes at once, and is taken
// from baseScale so that repeated presses do not add up.
void Button::ShowLook(Look next) {
    look = next;
    Widget* w = Target();
    if (!w) return;
    shownFrom = w->color;
    // Indexed by Look, so the order must match the enumeration: Normal, Hover, Pressed, Disabled.
    const Color tints[] = {normal, hover, pressed, disabledColor};
    shownTo = tints[int(next)] * Color{1, 1, 1, 1};
    shownTo.a = normal.a;
    blend = duration > 0 ? 0.0f : 1.0f;
    const float s = next == Look::Pressed ? pressedScale : 1.0f;
    GetTransform()->SetLocalScale(baseScale * s);
}

void Button::OnFrame() {
    if (blend >= 1) return;
    // With a duration of 0.12, a frame of 0.03 seconds moves the blend on by a quarter. The early
    // return above also keeps a duration of 0 away from this division, since ShowLook then sets
    // blend to 1.
    blend = std::min(1.0f, blend + Time::UnscaledDeltaTime() / duration);
    if (Widget* w = Target()) {
        const float k = blend;
        // Alpha is left as the widget has it, so a fade driven from elsewhere goes on during the
        // blend.
        w->color = {shownFrom.r + (shownTo.r - shownFrom.r) * k, shownFrom.g + (shownTo.g - shownFrom.g) * k,
                    shownFrom.b + (shownTo.b - shownFrom.b) * k, w->color.a};
    }
}

void Button::OnPointerPress(bool down) {
    if (!IsButtonEnabled()) return;
    ShowLook(down ? Look::Pressed : over ? Look::Hover : Look::Normal);
}

void Button::OnPointerHover(bool isOver) {
    // Recorded even while pressed, when the look must not change, so that the release can choose
    // between Hover and Normal.
    over = isOver;
    if (!IsButtonEnabled() || look == Look::Pressed) return;
    ShowLook(isOver ? Look::Hover : Look::Normal);
}

void Button::OnPointerClick() {
    if (IsButtonEnabled()) onClick(GetGameObject());
}

void ImageButton::Reflect(TypeBuilder<ImageButton>& type) {
    type.Base<Button>()
        .Field("target", &ImageButton::target)
        .Field("normalSprite", &ImageButton::normalSprite)
        .Field("hoverSprite", &ImageButton::hoverSprite)
        .Field("pressedSprite", &ImageButton::pressedSprite)
        .Field("disabledSprite", &ImageButton::disabledSprite);
}

// Replaces the tinting entirely: blend stays at 1, so the inherited OnFrame does nothing, and the
// scale is left alone.
void ImageButton::ShowLook(Look next) {
    look = next;
    Sprite* sprite = target.TryGet();
    if (!sprite) sprite = GetGameObject()->GetComponent<Sprite>();
    if (!sprite) return;
    const std::string* names[] = {&normalSprite, &hoverSprite, &pressedSprite, &disabledSprite};
    // A look without a sprite of its own falls back to the normal one; if that is empty too, the
    // sprite keeps its present name.
    const std::string& chosen = names[int(next)]->empty() ? normalSprite : *names[int(next)];
    if (!chosen.empty()) sprite->spriteName = chosen;
}

void ProgressBar::Reflect(TypeBuilder<ProgressBar>& type) {
    type.Base<Script>()
        .Field("background", &ProgressBar::background)
        .Field("foreground", &ProgressBar::foreground)
        .Field("thumb", &ProgressBar::thumb)
        .Field("direction", &ProgressBar::direction)
        .Field("numberOfSteps", &ProgressBar::numberOfSteps)
        .Property("value", &ProgressBar::GetValue, &ProgressBar::SetValue);
}

void ProgressBar::SetValue(float v) {
    v = Clamp01(v);
    // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1: for 0.6, 0.6 * 4 = 2.4 rounds to 2, and
    // 2 / 4 = 0.5.
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    // Compared after snapping, so a move within the same step raises no event.
    if (v == value) return;
    value = v;
    Apply();
    if (IsCreated()) onChange(value);
}

void ProgressBar::OnCreate() {
    // The foreground's length as laid out stands for a value of 1. It must be read before the
    // first Apply with a known length, which overwrites it; until then the -1 keeps Apply from
    // resizing the widget.
    if (Widget* fg = foreground.TryGet()) fullLength = Horizontal() ? fg->width : fg->height;
    Apply();
}

void ProgressBar::Apply() {
    Widget* fg = foreground.TryGet();
    if (auto* sprite = dynamic_cast<Sprite*>(fg); sprite && sprite->type == SpriteType::Filled) {
        sprite->fillDirection = Horizontal() ? FillDirection::Horizontal : FillDirection::Vertical;
        sprite->invert = Inverted();
        sprite->fillAmount = value;
    } else if (fg && fullLength >= 0) {
        (Horizontal() ? fg->width : fg->height) = fullLength * value;
    }
    Widget* track = background.TryGet() ? background.TryGet() : fg;
    if (Transform* t = thumb.TryGet(); t && track) {
        // The thumb sits at the value along the track, in the track's parent space.
        const Rect r = track->LocalRect();
        const Vec3 origin = track->GetTransform()->GetLocalPosition();
        // With r.x at -100, a width of 200 and a value of 0.25, the thumb lands 50 left of the
        // track's origin; inverted, k is 0.75 and it lands 50 to the right.
        const float k = Inverted() ? 1 - value : value;
        Vec3 p = t->GetLocalPosition();
        if (Horizontal())
            p.x = origin.x + r.x + r.width * k;
        else
            p.y = origin.y + r.y + r.height * k;
        t->SetLocalPosition(p);
    }
}

void Slider::Reflect(TypeBuilder<Slider>& type) {
    type.Base<ProgressBar>();
}

Widget* Slider::Track() const {
    if (Widget* w = background.TryGet()) return w;
    if (Widget* w = foreground.TryGet()) return w;
    return GetGameObject()->GetComponent<Widget>();
}

void Slider::OnPointerPress(bool down) {
    UiInput& input = UiSystem::Get().Input();
    Widget* track = Track();
    // A key or wheel works the slider by dragging it, not by jumping to where it stands.
    if (!down || !track || input.FromBinding()) return;
    UiRoot* root = FindRoot(*track->GetGameObject());
    if (!root) return;
    const Rect r = track->RootRect();
    const Vec2 p = root->ScreenToRoot(input.CurrentPosition());
    // The pointer and the rectangle are both in root space here. The minimum length of 1 prevents
    // a division by zero on a collapsed track, and SetValue clamps a press beyond the ends.
    float k = Horizontal() ? (p.x - r.x) / std::max(1.0f, r.width) : (p.y - r.y) / std::max(1.0f, r.height);
    SetValue(Inverted() ? 1 - k : k);
}

void Slider::OnPointerDrag(Vec2 drag) {
    Widget* track = Track();
    UiRoot* root = track ? FindRoot(*track->GetGameObject()) : nullptr;
    if (!root) return;
    const Rect r = track->RootRect();
    // Dividing by the root's scale brings the drag into the track's units: 30 pixels at scale 1.5
    // are 20 units, which move a track 200 long by 0.1.
    const Vec2 d = drag / root->Scale();
    float k = Horizontal() ? d.x / std::max(1.0f, r.width) : d.y / std::max(1.0f, r.height);
    SetValue(value + (Inverted() ? -k : k));
}

}  // namespace engine
