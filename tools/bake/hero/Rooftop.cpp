/*
 * Builds the rooftop scene as one mesh with one material, out of boxes, cylinders, frustums and
 * spheres whose colours come from the given look or are shaded from it, apart from a few fixed
 * ones. MakeRooftop hands a single MeshBuilder to Deck, Parapet and Clutter in turn, and Clutter
 * places the larger props through helpers of their own. Paint, smoothing and the pushed placement
 * are state of that shared builder, so each helper paints before it adds shapes, and those that
 * turn smoothing on end with Flat.
 */
#include "bake/hero/Rooftop.h"

#include <algorithm>
#include <cmath>

#include "bake/kit/model/MeshBuilder.h"
#include "bake/kit/model/Shapes.h"

namespace hero {
namespace {

using bake::Color;
using bake::MeshBuilder;
using bake::Vec3;

// The roof: the hero near its back, its front parapet ahead of him.
constexpr float kRoofMinX = -8, kRoofMaxX = 8, kRoofMinZ = -7, kRoofMaxZ = 10;
// Clutter sets the sandbags off this thickness, while the seams in Deck stop at a literal 0.3, so
// the two have to change together.
constexpr float kParapetHeight = 0.95f, kParapetThickness = 0.3f;
// How far below the roof the streets are: the tower stands over the roofs of the old town round it.
constexpr float kStreetY = -kRooftopHeight;

// A factor above 1 lightens, and the clamp keeps a channel in range: 0.9 at 1.2 gives 1, not 1.08.
// Alpha passes through unscaled.
Color Shade(Color c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

void Deck(MeshBuilder& b, const RooftopLook& look) {
    b.Paint(look.deck);
    bake::BoxBetween(b, {kRoofMinX, -0.4f, kRoofMinZ}, {kRoofMaxX, 0, kRoofMaxZ});
    // The seams between the roof's slabs, and a patch of fresh tar.
    b.Paint(look.slabLine);
    // The seams stand 0.006 above the deck so as not to lie in its plane. They run from x = -6 to
    // 6, leaving out the roof's edges.
    for (float x = kRoofMinX + 2; x < kRoofMaxX; x += 2)
        bake::BoxBetween(b, {x - 0.03f, 0, kRoofMinZ + 0.3f}, {x + 0.03f, 0.006f, kRoofMaxZ - 0.3f});
    for (float z = kRoofMinZ + 2; z < kRoofMaxZ; z += 2)
        bake::BoxBetween(b, {kRoofMinX + 0.3f, 0, z - 0.03f}, {kRoofMaxX - 0.3f, 0.006f, z + 0.03f});
    b.Paint(Shade(look.slabLine, 0.8f));
    // At 0.008 the patch tops the seams, so the one at x = -2 disappears beneath it.
    bake::BoxBetween(b, {-3.4f, 0, 3.1f}, {-1.2f, 0.008f, 4.4f});
}

void Parapet(MeshBuilder& b, const RooftopLook& look) {
    const float h = kParapetHeight, t = kParapetThickness;
    const Vec3 walls[4][2] = {{{kRoofMinX, 0, kRoofMaxZ - t}, {kRoofMaxX, h, kRoofMaxZ}},
                              {{kRoofMinX, 0, kRoofMinZ}, {kRoofMaxX, h, kRoofMinZ + t}},
                              {{kRoofMinX, 0, kRoofMinZ}, {kRoofMinX + t, h, kRoofMaxZ}},
                              {{kRoofMaxX - t, 0, kRoofMinZ}, {kRoofMaxX, h, kRoofMaxZ}}};
    for (const auto& wall : walls) {
        b.Paint(look.parapet);
        bake::BoxBetween(b, wall[0], wall[1]);
        b.Paint(look.capstone);
        // Subtracting the wall's own base height puts the capstone's underside at h whatever that
        // base is; it then spans 0.95 to 1.02.
        bake::BoxBetween(b, wall[0] + Vec3(-0.04f, h, -0.04f) - Vec3(0, wall[0].y, 0),
                         Vec3(wall[1].x + 0.04f, h + 0.07f, wall[1].z + 0.04f), 0.01f);
    }
    // The building's face below the parapet, so that the roof reads as the top of a tower.
    b.Paint(Shade(look.parapet, 0.75f));
    // The top meets the underside of the deck's slab at -0.4, so both values must move together.
    bake::BoxBetween(b, {kRoofMinX, kStreetY, kRoofMinZ}, {kRoofMaxX, -0.4f, kRoofMaxZ});
}

// The origin is the middle of the unit's base and the turn is in degrees. At 90 the slatted -x
// side comes to face +z.
void AirConditioner(MeshBuilder& b, const RooftopLook& look, Vec3 at, float turn) {
    auto place = b.Push(at, glm::angleAxis(glm::radians(turn), Vec3(0, 1, 0)));
    b.Paint(look.metal);
    bake::BoxBetween(b, {-0.9f, 0, -0.6f}, {0.9f, 1.1f, 0.6f}, 0.03f);
    b.Paint(Shade(look.metal, 0.55f));
    for (float x : {-0.45f, 0.45f}) {
        auto fan = b.Push(Vec3(x, 1.1f, 0));
        bake::Cylinder(b, 0.36f, 0.03f, 20);
    }
    b.Paint(Shade(look.metal, 0.8f));
    for (float y = 0.15f; y < 1.0f; y += 0.12f) bake::BoxBetween(b, {-0.92f, y, -0.5f}, {-0.9f, y + 0.04f, 0.5f});
    b.Paint(Shade(look.metal, 0.4f));
    bake::BoxBetween(b, {-0.95f, -0.01f, -0.65f}, {0.95f, 0.08f, 0.65f});
}

void WaterTank(MeshBuilder& b, const RooftopLook& look, Vec3 at) {
    auto place = b.Push(at);
    b.Paint(Shade(look.metal, 0.5f));
    for (float x : {-0.8f, 0.8f})
        for (float z : {-0.8f, 0.8f}) bake::BoxBetween(b, {x - 0.06f, 0, z - 0.06f}, {x + 0.06f, 1.6f, z + 0.06f});
    b.Paint(look.tank).Smooth(50);
    {
        // The tank rests on the 1.6 legs and is 2.2 high, which is why its roof starts at 3.8.
        auto body = b.Push(Vec3(0, 1.6f, 0));
        bake::Cylinder(b, 1.15f, 2.2f, 28);
    }
    {
        auto roof = b.Push(Vec3(0, 3.8f, 0));
        bake::Frustum(b, 1.22f, 0.1f, 0.55f, 28);
    }
    b.Paint(Shade(look.tank, 0.7f));
    for (float y : {2.1f, 2.9f, 3.6f}) {
        auto hoop = b.Push(Vec3(0, y, 0));
        bake::Cylinder(b, 1.17f, 0.05f, 28);
    }
    b.Flat();
}

void StairHut(MeshBuilder& b, const RooftopLook& look, Vec3 at) {
    auto place = b.Push(at);
    b.Paint(look.hut);
    bake::BoxBetween(b, {-1.4f, 0, -1.2f}, {1.4f, 2.7f, 1.2f});
    b.Paint(look.capstone);
    bake::BoxBetween(b, {-1.5f, 2.7f, -1.3f}, {1.5f, 2.85f, 1.3f});
    // The door faces the hero's side of the roof.
    b.Paint(Shade(look.metal, 0.7f));
    bake::BoxBetween(b, {-0.5f, 0, 1.2f}, {0.5f, 2.1f, 1.25f});
    b.Paint(Shade(look.metal, 1.2f));
    bake::BoxBetween(b, {0.3f, 1.0f, 1.25f}, {0.38f, 1.06f, 1.3f});
    b.Paint(look.litWindow);
    bake::BoxBetween(b, {-0.3f, 2.2f, 1.2f}, {0.3f, 2.5f, 1.23f});
}

void Clutter(MeshBuilder& b, const RooftopLook& look) {
    AirConditioner(b, look, {-5.2f, 0, -3.5f}, 0);
    AirConditioner(b, look, {5.6f, 0, 6.2f}, 90);
    WaterTank(b, look, {-5.3f, 0, 6.0f});
    StairHut(b, look, {4.6f, 0, -4.4f});
    // Vent pipes with their caps, and an aerial mast with guy bars.
    b.Paint(Shade(look.metal, 0.9f)).Smooth(50);
    for (const Vec3 at : {Vec3(6.9f, 0, 1.2f), Vec3(6.9f, 0, 1.8f), Vec3(-6.8f, 0, 1.5f)}) {
        auto pipe = b.Push(at);
        bake::Cylinder(b, 0.09f, 0.9f, 12);
        // This placement nests in the pipe's, so 0.9 is measured from the pipe's foot. Both end
        // with the iteration, the cap's first.
        auto cap = b.Push(Vec3(0, 0.9f, 0));
        bake::Frustum(b, 0.16f, 0.04f, 0.12f, 12);
    }
    {
        auto mast = b.Push(Vec3(-2.5f, 0, -6.2f));
        bake::Cylinder(b, 0.05f, 6.5f, 10);
        for (float y : {2.5f, 4.2f, 5.8f}) {
            auto bar = b.Push(Vec3(0, y, 0));
            bake::BoxBetween(b, {-0.6f, 0, -0.02f}, {0.6f, 0.04f, 0.02f});
        }
    }
    b.Flat();
    // Crates stacked by the hut, and a tarp over one.
    const Color crate = Color::Hex(0x7A5A3A);
    b.Paint(crate);
    bake::BoxBetween(b, {1.6f, 0, -6.4f}, {2.6f, 0.8f, -5.5f}, 0.02f);
    bake::BoxBetween(b, {2.7f, 0, -6.5f}, {3.5f, 0.7f, -5.7f}, 0.02f);
    b.Paint(Shade(crate, 0.8f));
    // Its base is the 0.8 top of the first crate.
    bake::BoxBetween(b, {1.9f, 0.8f, -6.3f}, {2.6f, 1.4f, -5.7f}, 0.02f);
    // Sandbags along the front parapet, where the hero keeps watch.
    const Color sand = Color::Hex(0xA89372);
    b.Smooth(60);
    for (int row = 0; row < 2; ++row) {
        // The second row starts half a spacing along, so its bags lie over the joints: 12 bags
        // below, 11 above.
        for (float x = -3.6f + float(row) * 0.32f; x < 3.6f; x += 0.64f) {
            b.Paint(Shade(sand, row == 0 ? 0.92f : 1.0f));
            // Flattened by 0.42, a bag is about 0.143 in half height, so a centre at 0.14 rests it
            // on the deck, and the 0.24 step sinks the upper row slightly into the lower.
            auto bag = b.Push(Vec3(x, 0.14f + float(row) * 0.24f, kRoofMaxZ - kParapetThickness - 0.3f),
                              engine::kNoRotation, Vec3(1, 0.42f, 0.6f));
            bake::Sphere(b, 0.34f, 10, 6);
        }
    }
    b.Flat();
}

}  // namespace

bake::Model MakeRooftop(const RooftopLook& look) {
    bake::Model model;
    const int root = model.AddNode(look.name);
    model.AddMaterial({.name = "roof", .baseColor = Color{}});
    MeshBuilder roof("roof");
    // Index 0 is the material added just above, the model's only one.
    roof.Material(0).Flat();
    Deck(roof, look);
    Parapet(roof, look);
    Clutter(roof, look);
    model.AddMesh(roof.Build(), model.AddNode("roof", root));
    return model;
}

}  // namespace hero
