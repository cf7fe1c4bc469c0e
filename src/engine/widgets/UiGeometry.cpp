#include "engine/widgets/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Room for a whole quad at a time, doubling as a vector does: most pieces of a widget are a quad or nine.
void ReserveQuad(std::vector<UiVertex>& vertices) {
    if (vertices.capacity() - vertices.size() < 4) vertices.reserve(std::max(vertices.size() * 2, vertices.size() + 4));
}

}  // namespace

void UiGeometry::AddQuad(const Rect& rect, Vec4 uv, const Color& color) {
    ReserveQuad(vertices);
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    vertices.push_back({{x0, y0}, {uv.x, uv.y}, color});
    vertices.push_back({{x0, y1}, {uv.x, uv.w}, color});
    vertices.push_back({{x1, y1}, {uv.z, uv.w}, color});
    vertices.push_back({{x1, y0}, {uv.z, uv.y}, color});
}

void UiGeometry::AddCorners(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color) {
    ReserveQuad(vertices);
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
}

void AddSliced(UiGeometry& geometry, const Rect& rect, Vec4 uv, SliceBorder border, SliceBorder uvBorder,
               const Color& color, bool fillCenter) {
    // Borders wider than the rectangle shrink in proportion, so that small buttons keep round corners.
    const float horizontal = border.left + border.right;
    if (horizontal > rect.width && horizontal > 0) {
        const float k = rect.width / horizontal;
        border.left *= k;
        border.right *= k;
    }
    const float vertical = border.bottom + border.top;
    if (vertical > rect.height && vertical > 0) {
        const float k = rect.height / vertical;
        border.bottom *= k;
        border.top *= k;
    }
    const float xs[4] = {rect.x, rect.x + border.left, rect.x + rect.width - border.right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.bottom, rect.y + rect.height - border.top, rect.y + rect.height};
    const float us[4] = {uv.x, uv.x + uvBorder.left, uv.z - uvBorder.right, uv.z};
    const float vs[4] = {uv.y, uv.y + uvBorder.bottom, uv.w - uvBorder.top, uv.w};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            geometry.AddQuad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                             {us[column], vs[row], us[column + 1], vs[row + 1]}, color);
        }
    }
}

namespace {

// A point of the rectangle and its texture coordinate, from relative coordinates 0..1.
struct Mapper {
    Rect rect;
    Vec4 uv;
    Vec2 Position(Vec2 t) const { return {rect.x + rect.width * t.x, rect.y + rect.height * t.y}; }
    Vec2 Uv(Vec2 t) const { return {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y}; }
};

// Where the ray from the centre at `angle` (radians, clockwise from up) leaves the unit square, in 0..1.
Vec2 SquareEdge(float angle) {
    const Vec2 d(std::sin(angle), std::cos(angle));
    const float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * k;
}

// A pie slice from the centre between two angles, as quads of at most 45 degrees, so each stays convex.
void AddSweep(UiGeometry& geometry, const Mapper& map, float from, float to, const Color& color) {
    constexpr float kStep = 3.14159265f / 4;
    for (float a = from; a < to - 1e-5f;) {
        // Step to the next multiple of 45 degrees, where the square's corners and edge midpoints lie.
        const float next = std::min(to, (std::floor(a / kStep + 1e-4f) + 1) * kStep);
        const Vec2 c(0.5f), p0 = SquareEdge(a), p1 = SquareEdge(next);
        const Vec2 corners[4] = {map.Position(c), map.Position(p0), map.Position(p1), map.Position(p1)};
        const Vec2 uvs[4] = {map.Uv(c), map.Uv(p0), map.Uv(p1), map.Uv(p1)};
        geometry.AddCorners(corners, uvs, color);
        a = next;
    }
}

}  // namespace

void AddFilled(UiGeometry& geometry, const Rect& rect, Vec4 uv, FillDirection direction, float amount, bool invert,
               const Color& color) {
    amount = Clamp01(amount);
    if (amount <= 0) return;
    const Mapper map{rect, uv};
    switch (direction) {
        case FillDirection::Horizontal:
        case FillDirection::Vertical: {
            const bool across = direction == FillDirection::Horizontal;
            Vec2 t0(0), t1(1);
            float& lo = across ? t0.x : t0.y;
            float& hi = across ? t1.x : t1.y;
            if (invert)
                lo = 1 - amount;
            else
                hi = amount;
            const Vec2 a = map.Position(t0), b = map.Position(t1), ua = map.Uv(t0), ub = map.Uv(t1);
            geometry.AddQuad({a.x, a.y, b.x - a.x, b.y - a.y}, {ua.x, ua.y, ub.x, ub.y}, color);
            return;
        }
        case FillDirection::Radial360: {
            const float whole = 2 * 3.14159265f;
            const float sweep = whole * amount;
            if (!invert)
                AddSweep(geometry, map, 0, sweep, color);
            else
                AddSweep(geometry, map, whole - sweep, whole, color);
            return;
        }
    }
}

}  // namespace engine
