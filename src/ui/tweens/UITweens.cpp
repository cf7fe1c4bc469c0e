#include "ui/tweens/UITweens.h"

#include "engine/render/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"

using engine::Vec2;
using engine::Vec3;

void TweenAlphas::Reflect(engine::TypeBuilder<TweenAlphas>& type) {
    type.Base<engine::Tweener>()
        .Field("alpha1", &TweenAlphas::alpha1)
        .Field("alpha2", &TweenAlphas::alpha2)
        .Field("from", &TweenAlphas::from)
        .Field("to", &TweenAlphas::to)
        .Field("dur", &TweenAlphas::dur);
}

void TweenAlphas::OnCreate() {
    style = engine::TweenStyle::PingPong;
    duration = dur;
}

void TweenAlphas::SetOffset(float value) {
    alpha = value;
    for (const auto& s : alpha1) {
        if (s) s->SetAlpha(value);
    }
    for (const auto& s : alpha2) {
        if (s) s->SetAlpha(1 - value);
    }
}

void TweenAnchor::Reflect(engine::TypeBuilder<TweenAnchor>& type) {
    type.Base<engine::Tweener>().Field("from", &TweenAnchor::from).Field("to", &TweenAnchor::to);
}
void TweenAnchor::OnCreate() {
    anchor = GetComponent<engine::Anchor>();
}
void TweenAnchor::OnActivated() {
    // The anchor must keep placing while the offset moves.
    if (anchor) anchor->runOnlyOnce = false;
}
Vec2 TweenAnchor::GetOffset() const {
    return anchor ? anchor->relativeOffset : Vec2(0);
}
void TweenAnchor::SetOffset(Vec2 value) {
    if (anchor) anchor->relativeOffset = value;
}

void TweenCameraPosition::Reflect(engine::TypeBuilder<TweenCameraPosition>& type) {
    type.Base<engine::Tweener>()
        .Field("mCamera", &TweenCameraPosition::mCamera)
        .Field("mBoxCollider", &TweenCameraPosition::mBoxCollider)
        .Field("from", &TweenCameraPosition::from)
        .Field("to", &TweenCameraPosition::to);
}
void TweenCameraPosition::OnCreate() {
    mCamera = GetComponent<engine::Camera>();
    if (!mBoxCollider) mBoxCollider = GetComponent<engine::WidgetCollider>();
}
Vec3 TweenCameraPosition::GetOffset() const {
    if (!mCamera || !mBoxCollider) return Vec3(0);
    const Vec2 size = mBoxCollider->LocalRect().width > 0
                          ? Vec2(mBoxCollider->LocalRect().width, mBoxCollider->LocalRect().height)
                          : Vec2(1);
    const Vec3 p = mCamera->GetTransform()->GetLocalPosition();
    return {-p.x / size.x, -p.y / size.y, p.z};
}
void TweenCameraPosition::SetOffset(Vec3 value) {
    if (!mCamera || !mBoxCollider) return;
    const engine::Rect box = mBoxCollider->LocalRect();
    engine::Transform* t = mCamera->GetTransform();
    t->SetLocalPosition({-box.width * value.x, -box.height * value.y, t->GetLocalPosition().z});
}

void TweenCameraScale::Reflect(engine::TypeBuilder<TweenCameraScale>& type) {
    type.Base<engine::Tweener>().Field("from", &TweenCameraScale::from).Field("to", &TweenCameraScale::to);
}
void TweenCameraScale::OnCreate() {
    mCamera = GetComponent<engine::Camera>();
}
float TweenCameraScale::GetOffset() const {
    return mCamera && mCamera->orthographicSize > 0 ? 1 / mCamera->orthographicSize : 0.0f;
}
void TweenCameraScale::SetOffset(float value) {
    if (mCamera) mCamera->orthographicSize = value > 0 ? 1 / value : 0.0f;
}

void TweenProgress::Reflect(engine::TypeBuilder<TweenProgress>& type) {
    type.Base<engine::Tweener>().Field("from", &TweenProgress::from).Field("to", &TweenProgress::to);
}
void TweenProgress::OnCreate() {
    sprite = GetComponent<engine::Sprite>();
}
float TweenProgress::GetOffset() const {
    return sprite ? sprite->fillAmount : 0.0f;
}
void TweenProgress::SetOffset(float value) {
    if (sprite) sprite->fillAmount = value;
}

void TweenSprite::Reflect(engine::TypeBuilder<TweenSprite>& type) {
    type.Base<engine::Tweener>()
        .Field("target", &TweenSprite::target)
        .Field("from", &TweenSprite::from)
        .Field("to", &TweenSprite::to);
}
void TweenSprite::OnUpdate(float f, bool isFinished) {
    if (target) target->spriteName = f < 0.5f && !isFinished ? from : to;
}

void TweenStretch::Reflect(engine::TypeBuilder<TweenStretch>& type) {
    type.Base<engine::Tweener>().Field("from", &TweenStretch::from).Field("to", &TweenStretch::to);
}
void TweenStretch::OnCreate() {
    stretch = GetComponent<engine::Stretch>();
}
void TweenStretch::OnActivated() {
    if (stretch) stretch->runOnlyOnce = false;
}
Vec2 TweenStretch::GetOffset() const {
    return stretch ? stretch->relativeSize : Vec2(0);
}
void TweenStretch::SetOffset(Vec2 value) {
    if (stretch) stretch->relativeSize = value;
}

void TweenStretchRelative::Reflect(engine::TypeBuilder<TweenStretchRelative>& type) {
    type.Base<engine::Tweener>().Field("from", &TweenStretchRelative::from).Field("to", &TweenStretchRelative::to);
}
void TweenStretchRelative::OnStart() {
    stretch = GetComponent<engine::Stretch>();
    if (stretch) origRelativeSize = stretch->relativeSize;
}
void TweenStretchRelative::OnUpdate(float f, bool) {
    result = from * (1 - f) + to * f;
    temp = origRelativeSize * result;
    if (stretch) stretch->relativeSize = temp;
}

void TweenVector2::Reflect(engine::TypeBuilder<TweenVector2>& type) {
    type.Base<engine::Tweener>()
        .Field("from", &TweenVector2::from)
        .Field("to", &TweenVector2::to)
        .Property("value", &TweenVector2::GetValue, &TweenVector2::SetValue);
}

void ButtonTweenStretchRelative::OnCreate() {
    tween = GetComponent<TweenStretchRelative>();
    if (tween) {
        from = tween->from;
        to = tween->to;
    }
}

void ButtonTweenStretchRelative::OnPress(bool isPressed) {
    if (!IsEnabled() || !tween) return;
    tween->from = isPressed ? from : to;
    tween->to = isPressed ? to : from;
    tween->ResetToBeginning();
    tween->SetEnabled(true);
}

void UIEffects::Reflect(engine::TypeBuilder<UIEffects>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
}

void UIEffects::OnCreate() {
    SingletonScript::OnCreate();
    selfTransform = engine::Ref<engine::Transform>(Component::GetTransform());
}

void UIEffects::CopySettings(const engine::Tweener& source, engine::Tweener& target) {
    target.style = source.style;
    target.animationCurve = source.animationCurve;
    target.ignoreTimeScale = source.ignoreTimeScale;
    target.delay = source.delay;
    target.duration = source.duration;
    target.tweenGroup = source.tweenGroup;
    // "from" and "to" by name, so any kind of tweener with such fields is copied whole.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().OfObject(source);
    if (!type) return;
    for (const char* name : {"from", "to"}) {
        if (const engine::FieldInfo* field = type->FindField(name)) {
            type->SetValue(dynamic_cast<void*>(&target), *field,
                           type->GetValue(dynamic_cast<const void*>(&source), *field));
        }
    }
}

void FlashSprite::Reflect(engine::TypeBuilder<FlashSprite>& type) {
    type.Base<engine::Script>().Field("mUvStart", &FlashSprite::mUvStart).Field("mUvSpeed", &FlashSprite::mUvSpeed);
}

void FlashSprite::OnCreate() {
    sprite = GetComponent<engine::Sprite>();
    if (sprite) {
        if (!sprite->material) sprite->material = std::make_shared<engine::Material>(kShader);
        mat = sprite->material;
    }
    mUvAdd = 0;
    mIsPlaying = true;
}

void FlashSprite::OnFrame() {
    engine::Sprite* target = sprite.TryGet();
    if (!mIsPlaying || !target || !target->IsEnabled() || !mat) return;
    mUvAdd += mUvSpeed * engine::Time::UnscaledDeltaTime();
    mat->SetFloat("_FlashOffset", mUvStart + mUvAdd);
    if (const engine::AtlasSprite* entry = target->GetAtlasSprite()) mat->SetVector("_FlashRect", entry->uv);
}
