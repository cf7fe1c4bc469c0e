#pragma once

#include "engine/widgets/EnumNames.h"

#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class TextureBase;

/// One corner of interface geometry, in the interface's own units (virtual pixels, y up).
struct UiVertex {
    Vec2 position{};
    Vec2 uv{};
    Color color;
};

/// The triangles a widget draws with one texture, as quads of four corners each (bottom left, top left,
/// top right, bottom right).
struct UiGeometry {
    std::shared_ptr<TextureBase> texture;
    std::vector<UiVertex> vertices;

    void Clear() { vertices.clear(); }
    bool IsEmpty() const { return vertices.empty(); }
    /// A quad over `rect` showing `uv` (u0, v0, u1, v1: bottom left and top right).
    void AddQuad(const Rect& rect, Vec4 uv, const Color& color);
    /// Four corners given in order; a degenerate quad stands for a triangle.
    void AddCorners(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color);
};

/// A sprite's border in the sprite's own pixels: left, bottom, right, top.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

/// Nine quads: corners keep their size, edges stretch along one axis, the centre along both. `border` is in
/// the units of `rect` (the sprite's pixels scaled to the widget); when the rectangle is smaller than the
/// two borders together, both shrink alike so the corners meet. The centre is left out unless `fillCenter`.
void AddSliced(UiGeometry& geometry, const Rect& rect, Vec4 uv, SliceBorder border, SliceBorder uvBorder,
               const Color& color, bool fillCenter = true);

enum class FillDirection { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillDirection> {
    static constexpr std::pair<const char*, FillDirection> values[] = {
        std::pair{"Horizontal", FillDirection::Horizontal}, std::pair{"Vertical", FillDirection::Vertical},
        std::pair{"Radial360", FillDirection::Radial360}};
};

/// The part of a sprite that a fill amount shows: a bar cut across one axis, or a ring swept clockwise
/// from the top (`invert` runs bars from the far end and rings counter-clockwise).
void AddFilled(UiGeometry& geometry, const Rect& rect, Vec4 uv, FillDirection direction, float amount, bool invert,
               const Color& color);

}  // namespace engine
