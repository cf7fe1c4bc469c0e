#pragma once

#include "engine/widgets/EnumNames.h"

#include <vector>

#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/UiGeometry.h"

namespace engine {

class Material;
class UiRoot;

/// What a widget draws with in one frame: the screen's scale, so text and icons can be rasterised for the
/// real resolution.
struct UiFillContext {
    /// Real pixels per interface unit.
    float pixelsPerUnit = 1;
};

/// Something drawn on the interface: a rectangle of `width` x `height` interface units around its
/// transform, placed by `pivot` (0, 0 is the bottom left corner, 1, 1 the top right), tinted by `color`.
/// Widgets under one panel draw in increasing `depth`, then in hierarchy order. A widget's alpha also
/// fades the widgets below it in the hierarchy.
class Widget : public Script {
public:
    static void Reflect(TypeBuilder<Widget>& type);

    float width = 100;
    float height = 100;
    Vec2 pivot{0.5f, 0.5f};
    Color color;
    int depth = 0;
    /// Draws with this material's shader and values instead of the plain interface shader; the widget
    /// then draws in a batch of its own.
    std::shared_ptr<Material> material;

    Vec2 Size() const { return {width, height}; }
    void SetSize(Vec2 size) {
        width = size.x;
        height = size.y;
    }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    /// The rectangle in the widget's own transform space.
    Rect LocalRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }
    /// `color.a` times the alpha of the widgets and panels above it.
    float FinalAlpha() const;
    /// The rectangle in the space of the interface root, ignoring rotation.
    Rect RootRect() const;

    /// Appends what it draws this frame, in its own transform space; each entry has one texture.
    virtual void Fill(std::vector<UiGeometry>& out, const UiFillContext& context) = 0;

    /// Where it stood in the last frame's drawing order, for finding the topmost under a pointer; -1 when
    /// it was not drawn.
    int DrawOrder() const { return drawOrder; }
    /// The render queue of the interface draw call that held its first piece in the last frame; -1 when it
    /// drew nothing. Something drawn in the interface's camera at one less shows just behind it.
    int DrawCallQueue() const { return drawCallQueue; }

private:
    friend class UiRoot;
    int drawOrder = -1;
    int drawCallQueue = -1;
};

/// A widget that draws nothing: a container that other widgets anchor to and stretch within.
class WidgetContainer : public Widget {
public:
    static void Reflect(TypeBuilder<WidgetContainer>& type) { type.Base<Widget>(); }
    void Fill(std::vector<UiGeometry>&, const UiFillContext&) override {}
};

enum class PanelClipping { None, Clip };
template <>
struct EnumNames<PanelClipping> {
    static constexpr std::pair<const char*, PanelClipping> values[] = {std::pair{"None", PanelClipping::None},
                                                                       std::pair{"Clip", PanelClipping::Clip}};
};

/// A group of widgets drawn together: panels draw in increasing `depth`, each over the ones before; a
/// panel's `alpha` fades everything in it, and with clipping nothing of it shows outside `clipSize`
/// around `clipOffset` (in its own space), which also keeps pointers from reaching what is cut off.
class Panel : public Script {
public:
    static void Reflect(TypeBuilder<Panel>& type);

    int depth = 0;
    float alpha = 1;
    PanelClipping clipping = PanelClipping::None;
    Vec2 clipOffset{};
    Vec2 clipSize{300, 200};

    /// Alpha times the alpha of the panels above it.
    float FinalAlpha() const;
    /// The region it shows in the root's space, cut by the panels above it; none cuts nothing.
    Rect ClipRectInRoot() const;
    bool Clips() const { return clipping == PanelClipping::Clip; }
};

/// The transform matrix from an object's space to the space of its interface root (or the world, when it
/// has none).
Mat4 ToRootSpace(const GameObject& object);
UiRoot* FindRoot(const GameObject& object);

}  // namespace engine
