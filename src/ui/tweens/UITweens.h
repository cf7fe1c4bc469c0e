#pragma once

#include <string>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Tweener.h"
#include "engine/widgets/UiInput.h"

namespace engine {
class Anchor;
class Material;
class Camera;
class Sprite;
class Stretch;
class WidgetCollider;
}  // namespace engine

/// Cross-fades two groups of sprites back and forth: `alpha1` at the value, `alpha2` at one minus it.
class TweenAlphas : public engine::Tweener {
public:
    static void Reflect(engine::TypeBuilder<TweenAlphas>& type);
    std::vector<engine::Ref<engine::Sprite>> alpha1, alpha2;
    float from = 1, to = 0, alpha = 0, dur = 0.9f;
    float GetOffset() const { return alpha; }
    void SetOffset(float value);
    void OnCreate() override;
    void OnUpdate(float f, bool) override { SetOffset(from * (1 - f) + to * f); }
};

/// An anchor's relative offset.
class TweenAnchor : public engine::Tweener {
public:
    static void Reflect(engine::TypeBuilder<TweenAnchor>& type);
    engine::Vec2 from{}, to{};
    engine::Ref<engine::Anchor> anchor;
    engine::Vec2 GetOffset() const;
    void SetOffset(engine::Vec2 value);
    void OnCreate() override;
    void OnActivated() override;
    void OnUpdate(float f, bool) override { SetOffset(from * (1 - f) + to * f); }
};

/// Pans a camera across a panel, in units of the panel's box: (1, 0) is one box width toward negative x.
class TweenCameraPosition : public engine::Tweener {
public:
    static void Reflect(engine::TypeBuilder<TweenCameraPosition>& type);
    engine::Ref<engine::Camera> mCamera;
    engine::Ref<engine::WidgetCollider> mBoxCollider;
    engine::Vec3 from{}, to{};
    engine::Vec3 GetOffset() const;
    void SetOffset(engine::Vec3 value);
    void OnCreate() override;
    void OnUpdate(float f, bool) override { SetOffset(from * (1 - f) + to * f); }
};

/// A camera's zoom, as the inverse of its orthographic size (2 shows half as much as 1).
class TweenCameraScale : public engine::Tweener {
public:
    static void Reflect(engine::TypeBuilder<TweenCameraScale>& type);
    engine::Ref<engine::Camera> mCamera;
    float from = 1, to = 1;
    float GetOffset() const;
    void SetOffset(float value);
    void OnCreate() override;
    void OnUpdate(float f, bool) override { SetOffset(from * (1 - f) + to * f); }
};

/// A sprite's fill amount.
class TweenProgress : public engine::Tweener {
public:
    static void Reflect(engine::TypeBuilder<TweenProgress>& type);
    float from = 0, to = 1;
    engine::Ref<engine::Sprite> sprite;
    float GetOffset() const;
    void SetOffset(float value);
    void OnCreate() override;
    void OnUpdate(float f, bool) override { SetOffset(from * (1 - f) + to * f); }
};

/// Swaps a sprite at half time: `from` before, `to` from then on and whenever the tween has finished.
class TweenSprite : public engine::Tweener {
public:
    static void Reflect(engine::TypeBuilder<TweenSprite>& type);
    engine::Ref<engine::Sprite> target;
    std::string from, to;
    void OnUpdate(float f, bool isFinished) override;
};

/// A stretch's relative size.
class TweenStretch : public engine::Tweener {
public:
    static void Reflect(engine::TypeBuilder<TweenStretch>& type);
    engine::Vec2 from{}, to{};
    engine::Ref<engine::Stretch> stretch;
    engine::Vec2 GetOffset() const;
    void SetOffset(engine::Vec2 value);
    void OnCreate() override;
    void OnActivated() override;
    void OnUpdate(float f, bool) override { SetOffset(from * (1 - f) + to * f); }
};

/// A stretch's relative size as multiples of what it was when the tween started.
class TweenStretchRelative : public engine::Tweener {
public:
    static void Reflect(engine::TypeBuilder<TweenStretchRelative>& type);
    engine::Vec2 from{1, 1}, to{1, 1};
    engine::Ref<engine::Stretch> stretch;
    engine::Vec2 origRelativeSize{}, result{}, temp{};
    void OnStart() override;
    void OnUpdate(float f, bool) override;
};

/// A bare pair of numbers that other scripts read.
class TweenVector2 : public engine::Tweener {
public:
    static void Reflect(engine::TypeBuilder<TweenVector2>& type);
    engine::Vec2 from{}, to{}, current{};
    engine::Vec2 GetValue() const { return current; }
    void SetValue(engine::Vec2 value) { current = value; }
    void OnUpdate(float f, bool) override { current = from * (1 - f) + to * f; }
};

/// A button that grows while pressed and shrinks back when let go, through the stretch tween on its object.
class ButtonTweenStretchRelative : public engine::Script, public engine::PointerHandler {
public:
    static void Reflect(engine::TypeBuilder<ButtonTweenStretchRelative>& type) { type.Base<engine::Script>(); }
    engine::Ref<TweenStretchRelative> tween;
    engine::Vec2 from{}, to{};
    void OnCreate() override;
    void OnPress(bool isPressed);
    void OnPointerPress(bool pressed) override { OnPress(pressed); }
};

/// Sweeps a band of light across the sprite on its object through its material's "_FlashOffset", in real
/// time, until `PlayOnceAgain` starts it over; it rests while the sprite is switched off.
class FlashSprite : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<FlashSprite>& type);
    static constexpr const char* kShader = "UIFlash";

    float mUvStart = 0;
    float mUvSpeed = 0.5f;
    float mUvAdd = 0;
    bool mIsPlaying = false;
    std::shared_ptr<engine::Material> mat;
    engine::Ref<engine::Sprite> sprite;

    void OnCreate() override;
    void OnFrame() override;
    void PlayOnceAgain() {
        mIsPlaying = true;
        mUvAdd = 0;
    }
};

/// A library of tweener templates, its children, copied onto objects at run time.
class UIEffects : public SingletonScript<UIEffects> {
public:
    static void Reflect(engine::TypeBuilder<UIEffects>& type);
    engine::Ref<engine::Transform> selfTransform;

    void OnCreate() override;

    template <class T>
    T* GetEffect(const std::string& name) const {
        engine::GameObject* child = GetGameObject()->FindChild(name);
        return child ? child->GetComponent<T>() : nullptr;
    }
    /// Copies the template's settings and its "from" and "to" onto the target's tweener of that kind.
    template <class T>
    T* CopyTweener(const std::string& name, engine::GameObject& targetGo) {
        T* source = GetEffect<T>(name);
        if (!source) return nullptr;
        T* target = targetGo.GetComponent<T>();
        if (!target) target = targetGo.AddComponent<T>();
        CopySettings(*source, *target);
        return target;
    }
    template <class T>
    void RunTweener(const std::string& name, engine::GameObject& targetGo) {
        if (T* copy = CopyTweener<T>(name, targetGo)) {
            copy->ResetToBeginning();
            copy->SetEnabled(true);
        }
    }

private:
    static void CopySettings(const engine::Tweener& source, engine::Tweener& target);
};
