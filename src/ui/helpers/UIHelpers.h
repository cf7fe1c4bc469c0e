#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/EnumNames.h"

namespace engine {
class Anchor;
class Camera;
class RenderTexture;
class TextureWidget;
class Stretch;
class UiRoot;
class Widget;
}  // namespace engine

/// Sizes a widget for the real screen from its size on the 800 x 480 design screen, through the stretch on
/// its object: by the width ratio, the height ratio, the smaller of the two (decided once) or each axis
/// by its own.
class UIStretcher : public engine::Script {
public:
    enum class ScaleType { Width = 0, Height = 1, Min = 2, Both = 3 };
    static void Reflect(engine::TypeBuilder<UIStretcher>& type);

    bool scale = true;
    ScaleType scaleType = ScaleType::Min;
    engine::Ref<engine::UiRoot> uiCamera;
    bool runOnlyOnce = false;
    int width = 0;
    int height = 0;
    int origScreenWidth = 800;
    int origScreenHeight = 480;
    engine::Ref<engine::Stretch> uiStretch;
    engine::Vec2 relativeSize{};
    engine::Ref<engine::GameObject> container;

    bool GetScale() const { return scale; }
    void SetScale(bool value) {
        scale = value;
        Set();
    }

    void OnCreate() override;
    void Set();
    /// The relative size for the current screen, in real pixels.
    engine::Vec2 GetRelativeSize();
};
template <>
struct engine::EnumNames<UIStretcher::ScaleType> {
    static constexpr std::pair<const char*, UIStretcher::ScaleType> values[] = {
        {"Width", UIStretcher::ScaleType::Width},
        {"Height", UIStretcher::ScaleType::Height},
        {"Min", UIStretcher::ScaleType::Min},
        {"Both", UIStretcher::ScaleType::Both}};
};

/// Sizes a widget to its parent widget less fixed margins, once, when it starts.
class NinePatchScale : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<NinePatchScale>& type);
    int leftPx = 0, rightPx = 0, topPx = 0, bottomPx = 0;
    engine::Ref<engine::Widget> parentWidget;
    engine::Ref<engine::Widget> widget;
    void OnStart() override;
};

/// Nudges an anchored widget while it is pressed, by default 2 % of the screen right and 1 % down.
class UIAnchorButton : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<UIAnchorButton>& type);
    engine::Ref<engine::GameObject> targetGo;
    engine::Ref<engine::Anchor> targetAnchor;
    engine::Vec2 normalAnchor{}, pressedAnchor{};
    engine::Vec2 offset{0.02f, -0.01f};
    void OnStart() override;
    void OnGoPress(engine::GameObject* go, bool pressed);
};

/// Makes a camera draw into a small render texture that a texture widget shows: the 3D views inside
/// screens. Smaller on large screens, and in 16-bit colour, to keep them cheap.
class UITextureCamera : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<UITextureCamera>& type);
    engine::Ref<engine::Camera> renderCamera;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Ref<engine::TextureWidget> uiTexture;
    int width = 400;
    int height = 240;

    void OnCreate() override;
    void OnDestroyed() override;
    /// A texture of `percentage` of the size, drawn into by the camera and shown by the widget.
    void SetResolution(float percentage);
    /// 0.8 at 1920 pixels and more on either side, 0.9 at 800 and more, else 1.
    static float ScaleFor(engine::Vec2 screen);
};

class WidgetToggleGroup;

/// An on/off button pair with an optional page shown while it is chosen.
class WidgetToggle : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<WidgetToggle>& type);
    engine::Ref<engine::GameObject> on;
    engine::Ref<engine::GameObject> off;
    bool isShow = false;
    engine::Ref<engine::GameObject> page;
    engine::Ref<WidgetToggleGroup> group;

    void OnCreate() override;
    void Choose();
    void UnChoose();
    void SetGroup(WidgetToggleGroup* value);
    void ButtonClick(engine::GameObject* button);
};

/// Toggles of which one is chosen (tabs with pages), unless several may be.
class WidgetToggleGroup : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<WidgetToggleGroup>& type);
    bool isMultipleChoose = false;
    std::vector<engine::Ref<WidgetToggle>> toggles;
    engine::Ref<WidgetToggle> current;

    void OnStart() override;
    void Choose(WidgetToggle* toggle);
    void UnChoose(WidgetToggle*) {}
};

/// A marker; `editable` is not read.
class FenraUITag : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<FenraUITag>& type) {
        type.Base<engine::Script>().Field("editable", &FenraUITag::editable);
    }
    bool editable = true;
};

/// An atlas by another name.
class UIAtlasGroup : public engine::Atlas {};
