/*
 * Checks the vertex lists built for sliced and partly filled sprites, without a window or runtime.
 * Each test calls AddSliced or AddFilled on an empty UiGeometry and then measures the result
 * through two helpers: one collects the distinct corner positions, the other sums the area of the
 * quads. The expected numbers thus describe the shape and do not depend on the order of the
 * vertices within the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/widgets/UiGeometry.h"

using namespace engine;

namespace {

// The distinct x and y positions of the corners, sorted.
std::pair<std::vector<float>, std::vector<float>> Lines(const UiGeometry& g) {
    // The sets merge equal floats exactly, so neighbouring quads must share the very same edge
    // value to count as one line.
    std::set<float> xs, ys;
    for (const UiVertex& v : g.vertices) {
        xs.insert(v.position.x);
        ys.insert(v.position.y);
    }
    return {{xs.begin(), xs.end()}, {ys.begin(), ys.end()}};
}

float Area(const UiGeometry& g) {
    float area = 0;
    // Adding 3 to q, instead of subtracting from the size, keeps the unsigned arithmetic from
    // wrapping on an empty list.
    for (std::size_t q = 0; q + 3 < g.vertices.size(); q += 4) {
        // Quads and the triangles made of degenerate quads, by the shoelace formula.
        float twice = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = g.vertices[q + std::size_t(i)].position,
                       b = g.vertices[q + std::size_t((i + 1) % 4)].position;
            // A repeated corner adds zero here, which is why a triangle stored as four vertices
            // comes out right.
            twice += a.x * b.y - b.x * a.y;
        }
        // The absolute value makes either winding count as positive.
        area += std::abs(twice) * 0.5f;
    }
    return area;
}

}  // namespace

TEST(NineSlice, CornersKeepTheirSizeAndShrinkTogetherWhenTooSmall) {
    const struct {
        Rect rect;
        // Order is left, low y, right, high y: {8, 4, 24, 12} on a rect from 10 to 210 gives x
        // lines at 18 and 186.
        SliceBorder border;
        bool fillCenter;
        std::vector<float> xs, ys;
        std::size_t quads;
    } cases[] = {
        {{0, 0, 200, 100}, {16, 16, 16, 16}, true, {0, 16, 184, 200}, {0, 16, 84, 100}, 9},
        {{0, 0, 200, 100}, {16, 16, 16, 16}, false, {0, 16, 184, 200}, {0, 16, 84, 100}, 8},
        {{10, 20, 200, 100}, {8, 4, 24, 12}, true, {10, 18, 186, 210}, {20, 24, 108, 120}, 9},
        // Narrower than both borders: they meet in the middle and the centre column vanishes.
        {{0, 0, 20, 100}, {16, 16, 16, 16}, true, {0, 10, 20}, {0, 16, 84, 100}, 6},
        {{0, 0, 200, 100}, {0, 0, 0, 0}, true, {0, 200}, {0, 100}, 1},
    };
    for (const auto& c : cases) {
        UiGeometry g;
        AddSliced(g, c.rect, {0, 0, 1, 1}, c.border, {0.25f, 0.25f, 0.25f, 0.25f}, Color{}, c.fillCenter);
        const auto [xs, ys] = Lines(g);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
        // Empty strips must add no quads. At width 20 the two borders of 16 scale by 20/32 to 10
        // each, leaving 2 columns by 3 rows, so 6 quads and 24 vertices.
        EXPECT_EQ(g.vertices.size(), c.quads * 4);
    }
}

TEST(NineSlice, TextureCoordinatesFollowTheBorderOfTheSprite) {
    UiGeometry g;
    // The border is given twice, in units of the rect and as a share of the texture. The second
    // sets these coordinates: 0.1 in from 0.5 and from 1.
    AddSliced(g, {0, 0, 300, 300}, {0.5f, 0.5f, 1, 1}, {20, 20, 20, 20}, {0.1f, 0.1f, 0.1f, 0.1f}, Color{});
    std::set<float> us;
    for (const UiVertex& v : g.vertices) us.insert(v.uv.x);
    EXPECT_EQ(std::vector<float>(us.begin(), us.end()), (std::vector<float>{0.5f, 0.6f, 0.9f, 1.0f}));
}

TEST(FilledSprite, BarsCutAcrossTheirAxisAndRingsSweepTheirShare) {
    const Rect rect{0, 0, 100, 50};
    const struct {
        FillDirection direction;
        float amount;
        bool invert;
        float area;
    } cases[] = {
        {FillDirection::Horizontal, 1, false, 5000},    {FillDirection::Horizontal, 0.3f, false, 1500},
        {FillDirection::Horizontal, 0.3f, true, 1500},  {FillDirection::Vertical, 0.5f, false, 2500},
        {FillDirection::Horizontal, 0, false, 0},       {FillDirection::Radial360, 1, false, 5000},
        {FillDirection::Radial360, 0.25f, false, 1250}, {FillDirection::Radial360, 0.5f, true, 2500},
        {FillDirection::Radial360, 0.125f, false, 625},
    };
    // The full rect is 100 x 50 = 5000. A ring of 0.125 must give 625, the triangle from the
    // centre to the top right corner, so the sweep is stretched to the rect: a true angle of 45
    // degrees would cover just 312.5.
    for (const auto& c : cases) {
        UiGeometry g;
        AddFilled(g, rect, {0, 0, 1, 1}, c.direction, c.amount, c.invert, Color{});
        EXPECT_NEAR(Area(g), c.area, 1.0f) << int(c.direction) << " " << c.amount;
    }
    UiGeometry bar;
    AddFilled(bar, rect, {0, 0, 1, 1}, FillDirection::Horizontal, 0.3f, true, Color{});
    const auto [xs, ys] = Lines(bar);
    EXPECT_FLOAT_EQ(xs.front(), 70);  // An inverted bar fills from its far end.
    // A quarter ring runs clockwise from the top: it covers the top right quarter.
    UiGeometry quarter;
    AddFilled(quarter, rect, {0, 0, 1, 1}, FillDirection::Radial360, 0.25f, false, Color{});
    // The centre is (50, 25) and y grows upwards, so the top right quarter has no corner below
    // either value.
    for (const UiVertex& v : quarter.vertices) {
        EXPECT_GE(v.position.x, 50 - 1e-3f);
        EXPECT_GE(v.position.y, 25 - 1e-3f);
    }
}
