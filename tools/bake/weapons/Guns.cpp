/*
 * Builds guns and the parts that fit on them as small models put together from blocks, side
 * outlines, tubes and cones. MakeGuns walks three tables of specs; Rifle, Assault and Pistol each
 * turn one spec into shapes in a GunBuilder, and Package makes those into a model with its nodes,
 * material, texture and mount points. MakeGunParts sends scopes, muzzle devices and magazines the
 * same way, without mounts. Everything is laid out with z forward and y up, and a part's origin is
 * the point that meets the rifle's mount, so the two sets of numbers depend on each other. The
 * builder keeps its colour and smoothing from one shape to the next, so the order of calls
 * matters.
 */
#include "bake/weapons/Guns.h"

#include <cmath>

#include "bake/kit/model/Shapes.h"
#include "bake/kit/paint/Patterns.h"

namespace weapons {
namespace {

using bake::Color;
using bake::MeshBuilder;
using bake::Vec2;
using bake::Vec3;

const Color kBlued = Color::Hex(0x2A2C30);
const Color kBlack = Color::Hex(0x1C1D20);
const Color kPolymer = Color::Hex(0x303236);
const Color kWalnut = Color::Hex(0x7A4626);
const Color kBirch = Color::Hex(0xA8703E);
const Color kTan = Color::Hex(0xB09468);
const Color kOlive = Color::Hex(0x5A6042);
const Color kGold = Color::Hex(0xD8AE48);
const Color kSilver = Color::Hex(0xC4C8CC);
const Color kGlass = Color::Hex(0x203040);
const Color kShadow = Color::Hex(0x121214);

/// Faces of a gun: everything projects its texture coordinates into the picture at this scale.
struct GunBuilder {
    // Open to the gun functions for shapes the helpers don't cover, such as spheres and upright
    // cylinders.
    MeshBuilder b;
    explicit GunBuilder(std::string name) : b(std::move(name)) {
        b.Material(0).Flat().UvScale({0.7f, 0.7f}, {0.5f, 0.5f});
    }

    // Takes the lower corner first, then the upper one, and leaves its colour set in the builder.
    void Block(Vec3 min, Vec3 max, Color color, float bevel = 0.003f) {
        b.Paint(color);
        bake::BoxBetween(b, min, max, bevel);
    }
    /// A side outline (z forward, y up) pushed out to `width` either side of x = `x`.
    void Profile(std::initializer_list<Vec2> outline, float width, Color color, float bevel = 0.004f, float x = 0) {
        b.Paint(color);
        // The quarter turn about y lays the outline's first number along +z and its thickness
        // across the gun, and x shifts the whole shape sideways.
        const auto at = b.Push(Vec3(x, 0, 0), engine::Euler({0, -90, 0}));
        const std::vector<Vec2> points(outline);
        bake::Extrude(b, points, width, bevel);
    }
    /// A round bar along z from `from` to `to` at height `y`.
    void Tube(float y, float from, float to, float radius, Color color, int sides = 12, float x = 0) {
        // Smoothing is on for the round wall only. It is set back to flat at the end, so that
        // blocks drawn after a tube keep their hard faces.
        b.Paint(color).Smooth(50);
        {
            // The cylinder grows along local +y, which this turn points along +z. So from is the
            // back end, and to has to be larger, as the difference is the length.
            const auto at = b.Push(Vec3(x, y, from), engine::Euler({90, 0, 0}));
            bake::Cylinder(b, radius, to - from, sides);
        }
        b.Flat();
    }
    // Works like Tube, but with radius r0 at the back end and r1 at the front. It is always
    // centred on x = 0.
    void Cone(float y, float from, float to, float r0, float r1, Color color, int sides = 12) {
        b.Paint(color).Smooth(50);
        {
            const auto at = b.Push(Vec3(0, y, from), engine::Euler({90, 0, 0}));
            bake::Frustum(b, r0, r1, to - from, sides);
        }
        b.Flat();
    }
};

// A table entry may leave out the last colours and get these instead: {kBlued, kWalnut} has black
// trim.
struct Finish {
    Color metal = kBlued;
    Color furniture = kWalnut;
    /// A second colour for trim, as national colours are.
    Color trim = kBlack;
};

// Holds nothing but pale greys, a light ground with lighter and darker blotches, so the colours of
// a gun come from its painted shapes and not from here. The same seed gives the same pattern
// again, and the second layer takes the next seed so that its blotches don't repeat the first's.
bake::Image GunTexture(std::uint32_t seed) {
    bake::Image image(128, 128, Color::Hex(0xEEEEEE));
    bake::Mottle(image, Color::Hex(0xFFFFFF), 16, 0.6f, seed);
    bake::Mottle(image, Color::Hex(0xC8C8C8), 6, 0.35f, seed + 1);
    return image;
}

// The last step for guns and parts alike: turns the finished shapes into a model whose root has
// the gun's name. The mesh goes on a child node, while the mounts hang from the root beside it, at
// positions measured from the gun's origin. The builder is taken by reference and its mesh is
// built here, so all shapes must be in it before the call.
Gun Package(const std::string& name, const std::string& bodyName, GunBuilder& g,
            const std::vector<std::pair<std::string, Vec3>>& mounts, std::uint32_t seed) {
    Gun gun{name, {}, {}};
    bake::Model& model = gun.model;
    const int root = model.AddNode(name);
    const int body = model.AddNode(bodyName, root);
    // Steel and polymer catch a highlight that moves as the gun turns.
    model.AddMaterial(
        {.name = bodyName,
         .baseColor = Color{},
         .texture = name + ".png",
         .extras = {{"colors", {{"_SpecColor", {0.45, 0.45, 0.45, 1}}}}, {"floats", {{"_Shininess", 36}}}}});
    model.AddMesh(g.b.Build(), body);
    for (const auto& [mount, at] : mounts) model.AddNode(mount, root, at);
    // The picture's name has to be the one the material above refers to, or the model would point
    // to a texture that isn't there.
    gun.textures.emplace_back(name + ".png", GunTexture(seed));
    return gun;
}

// ---- Roduza rifles ------------------------------------------------------------------------------------

struct RifleSpec {
    std::string name;
    Finish finish;
    // How far the barrel runs on from the front of the receiver at z = 0.2. The muzzle mount moves
    // with it.
    float barrel = 0.5f;
    /// 0 a straight wooden stock, 1 a pistol grip with a thumbhole stock, 2 a skeleton stock, 3 a chassis.
    int stock = 0;
    // With a bolt the rifle gets a handle and knob on its right; without one, a small block on the
    // right side of the receiver.
    bool bolt = true;
    // Thickens the receiver, the barrel, the pad and the stock pieces whose width comes from w.
    // Lengths and heights stay as they are, so the mounts don't move with it.
    float bulk = 1;
};

// Draws the receiver and barrel that all rifles have, then one of four stocks, then the bolt and
// the pad. The stocks are drawn to meet the same receiver and to end near z = -0.46, so they can
// be swapped without moving anything else.
Gun Rifle(const RifleSpec& s) {
    GunBuilder g(s.name);
    const Finish& f = s.finish;
    // Half the receiver's width, as blocks reach this far to either side. Outlines take a full
    // width, so w * 1.9 makes a stock slightly slimmer than the receiver.
    const float w = 0.022f * s.bulk;
    // Receiver and barrel.
    g.Block({-w, -0.005f, -0.08f}, {w, 0.055f, 0.2f}, f.metal, 0.006f);
    g.Tube(0.034f, 0.2f, 0.2f + s.barrel, 0.011f * s.bulk, f.metal);
    // A short, thicker sleeve over the root of the barrel, starting inside the receiver so that no
    // gap shows at the joint.
    g.Tube(0.034f, 0.16f, 0.3f, 0.015f * s.bulk, f.metal);
    // Trigger and guard.
    g.Block({-0.004f, -0.045f, 0.0f}, {0.004f, -0.005f, 0.008f}, kBlack, 0.001f);
    g.Block({-0.006f, -0.05f, -0.02f}, {0.006f, -0.044f, 0.06f}, f.metal, 0.002f);
    switch (s.stock) {
        case 0:
            // A straight stock that runs on as the fore-end under the barrel.
            g.Profile({{-0.46f, -0.13f},
                       {-0.46f, 0.04f},
                       {-0.1f, 0.03f},
                       {0.0f, 0.0f},
                       {0.46f, 0.01f},
                       {0.5f, 0.0f},
                       {0.46f, -0.025f},
                       {0.1f, -0.03f},
                       {0.02f, -0.07f},
                       {-0.07f, -0.08f},
                       {-0.14f, -0.05f},
                       {-0.3f, -0.09f}},
                      w * 1.9f, f.furniture, 0.008f);
            break;
        case 1:
            // This outline stops at the grip, so the fore-end is a second piece. The receiver,
            // from z = -0.08 to 0.2, bridges the space between them.
            g.Profile({{-0.46f, -0.14f},
                       {-0.46f, 0.045f},
                       {-0.16f, 0.04f},
                       {-0.05f, 0.0f},
                       {0.0f, -0.01f},
                       {-0.01f, -0.1f},
                       {-0.07f, -0.11f},
                       {-0.1f, -0.04f},
                       {-0.2f, -0.05f},
                       {-0.34f, -0.11f}},
                      w * 1.9f, f.furniture, 0.008f);
            g.Profile({{0.18f, 0.0f}, {0.48f, 0.01f}, {0.5f, -0.01f}, {0.48f, -0.03f}, {0.2f, -0.035f}}, w * 1.8f,
                      f.furniture, 0.006f);
            break;
        case 2:
            // A skeleton stock: a frame round an open middle, and a pistol grip.
            g.Profile({{-0.46f, -0.12f}, {-0.46f, 0.04f}, {-0.42f, 0.04f}, {-0.42f, -0.1f}}, w * 1.7f, f.furniture);
            g.Profile({{-0.44f, 0.045f}, {-0.05f, 0.035f}, {-0.05f, 0.005f}, {-0.44f, 0.015f}}, w * 1.6f, f.furniture);
            g.Profile({{-0.44f, -0.1f}, {-0.1f, -0.03f}, {-0.1f, -0.055f}, {-0.44f, -0.125f}}, w * 1.6f, f.furniture);
            g.Profile({{-0.05f, 0.0f}, {0.01f, 0.0f}, {-0.02f, -0.11f}, {-0.07f, -0.11f}}, w * 1.6f, f.furniture);
            g.Profile({{0.16f, 0.005f}, {0.46f, 0.012f}, {0.48f, -0.01f}, {0.46f, -0.03f}, {0.16f, -0.035f}}, w * 1.9f,
                      f.furniture, 0.006f);
            break;
        default:
            // A chassis: a straight tube of a buttstock with a cheek rest, a grip and a long hand guard.
            g.Block({-0.02f, -0.02f, -0.42f}, {0.02f, 0.03f, -0.06f}, f.furniture, 0.006f);
            g.Block({-0.024f, 0.03f, -0.36f}, {0.024f, 0.07f, -0.2f}, f.trim, 0.008f);
            g.Block({-0.026f, -0.14f, -0.46f}, {0.026f, 0.06f, -0.42f}, f.trim, 0.008f);
            g.Profile({{-0.05f, 0.0f}, {0.01f, 0.0f}, {-0.02f, -0.11f}, {-0.07f, -0.11f}}, w * 1.6f, f.trim);
            // The hand guard grows with the barrel and covers three fifths of it: a barrel of 0.5
            // gives an end at z = 0.5, with the barrel going on to 0.7.
            g.Block({-0.028f, -0.02f, 0.18f}, {0.028f, 0.055f, 0.2f + s.barrel * 0.6f}, f.furniture, 0.006f);
            break;
    }
    if (s.bolt) {
        // The bolt handle, out to the right, with its knob.
        g.Tube(0.045f, -0.04f, -0.02f, 0.006f, f.metal, 8, 0);
        g.b.Paint(f.metal).Smooth(50);
        {
            // The knob's centre is at x = 0.05, just where the handle drawn below ends, so the two
            // join up.
            const auto at = g.b.Push(Vec3(0.05f, 0.03f, -0.035f));
            bake::Sphere(g.b, 0.012f, 10, 6);
        }
        g.Block({0.0f, 0.036f, -0.044f}, {0.05f, 0.048f, -0.03f}, f.metal, 0.002f);
    } else {
        // Starts at the receiver's side wall, so it moves outwards with the bulk.
        g.Block({w, 0.02f, 0.02f}, {w + 0.012f, 0.035f, 0.05f}, f.metal, 0.002f);
    }
    // Sling swivels and a recoil pad.
    g.Block({-0.026f * s.bulk, -0.13f, -0.475f}, {0.026f * s.bulk, 0.045f, -0.455f}, kBlack, 0.006f);
    // The mounts repeat the numbers of the shapes above: the muzzle is the end of the barrel at
    // its own height, z = 0.72 for a barrel of 0.52, the scope sits on the receiver's top at
    // 0.055, and the magazine at its underside at -0.005. Moving one of those shapes means moving
    // its mount as well. The seed comes from the length of the name and the stock, so rifles 02,
    // 09 and 10 share a pattern, 19 * 31 + 1 = 590.
    return Package(s.name, "roduza_rifle", g,
                   {{"muzzle", {0, 0.034f, 0.2f + s.barrel}},
                    {"body", {0, 0, 0}},
                    {"scope", {0, 0.055f, 0.04f}},
                    {"magazine", {0, -0.005f, 0.09f}}},
                   std::uint32_t(s.name.size() * 31 + s.stock));
}

// ---- Assault rifles -----------------------------------------------------------------------------------

struct AssaultSpec {
    std::string name;
    Finish finish;
    /// 0 the classic, with a curved magazine and a wooden stock; 1 a flat-top carbine; 2 a bullpup with the
    /// magazine on top; 3 a compact one.
    int kind = 0;
};

// Each kind is a complete set of shapes of its own; only the trigger is shared. The pistol grips
// of the other kinds end at z = 0 in front, and the trigger starts there.
Gun Assault(const AssaultSpec& s) {
    GunBuilder g(s.name);
    const Finish& f = s.finish;
    switch (s.kind) {
        case 0:
            g.Block({-0.024f, -0.01f, -0.06f}, {0.024f, 0.06f, 0.26f}, f.metal, 0.005f);
            g.Tube(0.04f, 0.26f, 0.56f, 0.01f, f.metal);
            // A second, thinner tube above the barrel. It starts inside the receiver and ends
            // short of the muzzle.
            g.Tube(0.062f, 0.24f, 0.44f, 0.009f, f.metal);
            g.Profile({{0.22f, 0.06f}, {0.42f, 0.06f}, {0.44f, 0.02f}, {0.22f, 0.0f}}, 0.05f, f.furniture, 0.008f);
            g.Profile({{-0.44f, -0.1f}, {-0.44f, 0.04f}, {-0.06f, 0.05f}, {-0.06f, 0.0f}, {-0.2f, -0.02f}}, 0.04f,
                      f.furniture, 0.008f);
            g.Profile({{-0.05f, 0.0f}, {0.0f, 0.0f}, {-0.02f, -0.11f}, {-0.06f, -0.1f}}, 0.034f, f.furniture);
            // The curved magazine.
            g.Profile({{0.06f, 0.0f}, {0.12f, 0.0f}, {0.16f, -0.1f}, {0.15f, -0.2f}, {0.1f, -0.2f}, {0.1f, -0.1f}},
                      0.03f, f.trim == kBlack ? f.metal : f.trim);
            g.Block({-0.004f, 0.04f, 0.5f}, {0.004f, 0.09f, 0.52f}, f.metal, 0.002f);
            g.Block({-0.01f, 0.06f, 0.08f}, {0.01f, 0.075f, 0.14f}, f.metal, 0.002f);
            break;
        case 1:
            g.Block({-0.024f, -0.01f, -0.08f}, {0.024f, 0.065f, 0.18f}, f.metal, 0.005f);
            // The rail lies on the receiver's top at 0.065 and runs on over the hand guard. The
            // rear sight further down stands on the rail's own top at 0.078.
            g.Block({-0.01f, 0.065f, -0.07f}, {0.01f, 0.078f, 0.44f}, kBlack, 0.002f);
            g.Block({-0.026f, -0.01f, 0.18f}, {0.026f, 0.06f, 0.44f}, f.furniture, 0.008f);
            g.Tube(0.03f, 0.44f, 0.56f, 0.009f, f.metal);
            g.Block({-0.004f, 0.03f, 0.5f}, {0.004f, 0.1f, 0.515f}, kBlack, 0.002f);
            g.Block({-0.008f, 0.078f, -0.06f}, {0.008f, 0.11f, -0.02f}, kBlack, 0.002f);
            // The tube joins the receiver to the stock, whose outline starts at z = -0.26 and
            // closes round the tube's back end.
            g.Tube(0.03f, -0.36f, -0.08f, 0.014f, kBlack);
            g.Profile({{-0.42f, -0.08f}, {-0.42f, 0.05f}, {-0.26f, 0.05f}, {-0.26f, -0.03f}}, 0.044f, f.furniture);
            g.Profile({{-0.05f, 0.0f}, {0.0f, 0.0f}, {-0.02f, -0.11f}, {-0.06f, -0.1f}}, 0.034f, f.trim);
            g.Block({-0.015f, -0.19f, 0.05f}, {0.015f, 0.0f, 0.11f}, f.trim, 0.004f);
            break;
        case 2:
            // A bullpup: the grip forward, the body behind it, the magazine lying on top.
            g.Profile({{-0.36f, -0.1f},
                       {-0.36f, 0.06f},
                       {0.16f, 0.07f},
                       {0.22f, 0.04f},
                       {0.22f, -0.02f},
                       {0.06f, -0.02f},
                       {0.04f, -0.1f},
                       {-0.01f, -0.1f},
                       {-0.02f, -0.03f},
                       {-0.1f, -0.04f}},
                      0.06f, f.furniture, 0.012f);
            g.Block({-0.022f, 0.07f, -0.24f}, {0.022f, 0.095f, 0.12f}, f.trim, 0.006f);
            g.Tube(0.03f, 0.22f, 0.3f, 0.009f, f.metal);
            // Stands on top of the magazine at 0.095, so the two heights go together.
            g.Block({-0.012f, 0.095f, -0.04f}, {0.012f, 0.125f, 0.06f}, kBlack, 0.004f);
            break;
        default:
            g.Block({-0.022f, -0.01f, -0.06f}, {0.022f, 0.06f, 0.2f}, f.metal, 0.006f);
            // A wide sleeve covers the first part of the barrel, and only its last 0.04 shows in
            // front.
            g.Tube(0.03f, 0.2f, 0.3f, 0.016f, f.furniture);
            g.Tube(0.03f, 0.3f, 0.34f, 0.009f, f.metal);
            g.Block({-0.004f, 0.06f, 0.26f}, {0.004f, 0.09f, 0.28f}, kBlack, 0.002f);
            g.Block({-0.008f, 0.06f, -0.04f}, {0.008f, 0.085f, 0.0f}, kBlack, 0.002f);
            g.Block({-0.02f, -0.01f, -0.34f}, {0.02f, 0.01f, -0.06f}, kBlack, 0.004f);
            g.Block({-0.022f, -0.08f, -0.36f}, {0.022f, 0.04f, -0.33f}, kBlack, 0.006f);
            g.Profile({{-0.05f, 0.0f}, {0.0f, 0.0f}, {-0.02f, -0.11f}, {-0.06f, -0.1f}}, 0.034f, f.furniture);
            g.Profile({{0.07f, 0.0f}, {0.11f, 0.0f}, {0.14f, -0.15f}, {0.1f, -0.15f}}, 0.026f, f.metal);
            break;
    }
    g.Block({-0.004f, -0.045f, 0.0f}, {0.004f, -0.005f, 0.008f}, kBlack, 0.001f);
    return Package(s.name, "assault_body", g, {{"muzzle", {0, 0.04f, 0.56f}}}, std::uint32_t(s.name.size() * 17));
}

// ---- Pistols ------------------------------------------------------------------------------------------

struct PistolSpec {
    std::string name;
    Finish finish;
    /// 0 a service pistol, 1 a heavy one, 2 a revolver.
    int kind = 0;
};

// The grip is common to all pistols. The revolver then adds its own shapes and returns early; the
// other two share one set of shapes, sized by the kind.
Gun Pistol(const PistolSpec& s) {
    GunBuilder g(s.name);
    const Finish& f = s.finish;
    // The grip, raked back, in the hand.
    g.Profile({{-0.045f, 0.02f}, {0.0f, 0.02f}, {-0.01f, -0.1f}, {-0.055f, -0.1f}}, 0.03f, f.furniture, 0.006f);
    if (s.kind == 2) {
        g.Block({-0.016f, 0.0f, -0.04f}, {0.016f, 0.05f, 0.02f}, f.metal, 0.004f);
        g.b.Paint(f.metal).Smooth(40);
        {
            // The drum lies along the gun from z = 0.02 to 0.065. The barrel starts at 0.06,
            // inside it, so no gap shows between them.
            const auto drum = g.b.Push(Vec3(0, 0.028f, 0.02f), engine::Euler({90, 0, 0}));
            bake::Cylinder(g.b, 0.021f, 0.045f, 6);
        }
        g.Tube(0.04f, 0.06f, 0.22f, 0.008f, f.metal);
        g.Block({-0.005f, 0.025f, 0.065f}, {0.005f, 0.05f, 0.22f}, f.metal, 0.002f);
        g.Block({-0.004f, 0.05f, 0.2f}, {0.004f, 0.06f, 0.215f}, f.metal, 0.001f);
        g.Block({-0.004f, 0.03f, -0.05f}, {0.004f, 0.06f, -0.035f}, f.metal, 0.001f);
        g.Block({-0.004f, -0.035f, 0.01f}, {0.004f, 0.0f, 0.016f}, kBlack, 0.001f);
        return Package(s.name, "pistol_body", g, {{"muzzle", {0, 0.04f, 0.22f}}}, 7);
    }
    // The shapes below are placed from these sizes, so the heavy pistol is the same design made
    // larger. A kind other than 1 gets the service pistol's sizes.
    const float length = s.kind == 1 ? 0.2f : 0.17f, height = s.kind == 1 ? 0.04f : 0.032f;
    const float width = s.kind == 1 ? 0.017f : 0.014f;
    // The slide's back stays at z = -0.055 for both sizes and a longer one grows forward only: the
    // service pistol's ends at 0.115, the heavy one's at 0.145.
    g.Block({-width, 0.018f, -0.055f}, {width, 0.018f + height, length - 0.055f}, f.metal, 0.004f);
    g.Block({-width * 0.9f, -0.005f, -0.04f}, {width * 0.9f, 0.02f, length - 0.07f}, f.trim, 0.003f);
    // Slide serrations, sights and the trigger guard.
    for (int i = 0; i < 4; ++i) {
        // Four ridges 0.008 apart, from z = -0.045 to -0.021, each 0.003 thick. They stand 0.001
        // out of the slide's sides and stop 0.006 short of its top and bottom, so they read as
        // grooves in the sides.
        const float z = -0.045f + float(i) * 0.008f;
        g.Block({-width - 0.001f, 0.024f, z}, {width + 0.001f, 0.012f + height, z + 0.003f}, f.trim, 0.0005f);
    }
    g.Block({-0.003f, 0.018f + height, length - 0.07f}, {0.003f, 0.026f + height, length - 0.062f}, kBlack, 0.001f);
    g.Block({-0.006f, 0.018f + height, -0.05f}, {0.006f, 0.026f + height, -0.042f}, kBlack, 0.001f);
    g.Block({-0.005f, -0.032f, 0.0f}, {0.005f, -0.026f, 0.05f}, f.trim, 0.002f);
    g.Block({-0.003f, -0.03f, 0.005f}, {0.003f, 0.0f, 0.011f}, kBlack, 0.001f);
    // The dark mouth of the barrel, which comes 0.002 out of the slide's front face. The muzzle
    // mount has the same height, 0.0372 on the service pistol, and lies on that face.
    g.Tube(0.018f + height * 0.6f, length - 0.06f, length - 0.053f, 0.006f, kBlack, 8);
    return Package(s.name, "pistol_body", g, {{"muzzle", {0, 0.018f + height * 0.6f, length - 0.055f}}},
                   std::uint32_t(s.name.size() * 13 + s.kind));
}

}  // namespace

// Gives a point in the gun's own space, on the same axes as the models here. For the rifles it
// lies under the barrel, within the straight stock's fore-end. A pistol has no fore-end, so its
// point is in the grip, and a value outside the enum gets that one too.
bake::Vec3 ForeEnd(GunClass kind) {
    switch (kind) {
        case GunClass::Roduza: return {0, -0.02f, 0.34f};
        case GunClass::Assault: return {0, 0.0f, 0.3f};
        case GunClass::Pistol: break;
    }
    return {-0.01f, -0.05f, -0.01f};
}

std::vector<Gun> MakeGuns() {
    // The same green is written out again for roduza_scope_04B in MakeGunParts, so changing it
    // here alone would leave that scope a different colour from the rifle.
    const Color brazilGreen = Color::Hex(0x1E8A3A), brazilYellow = Color::Hex(0xF2D41C);
    const Color skyBlue = Color::Hex(0x7CB8E8), german = Color::Hex(0xC82828);
    std::vector<Gun> guns;
    // After the finish come the barrel, the stock, the bolt and the bulk; an entry without the
    // last has a bulk of 1. The names go into the node and texture names, so they have to stay
    // unique.
    for (const RifleSpec& spec : std::vector<RifleSpec>{
             {"roduza_rifle_01_all", {kBlued, kWalnut}, 0.52f, 0, true},
             // The placeholder shown while a gun's content is not downloaded: its class's shape in black.
             {"roduza_rifle_black_all", {kShadow, kShadow, kShadow}, 0.52f, 1, true},
             {"roduza_rifle_02_all", {kBlack, kOlive, kBlack}, 0.5f, 1, true},
             {"roduza_rifle_03_all", {kBlued, kBirch}, 0.48f, 2, false},
             {"roduza_rifle_03A_all", {kGold, Color::Hex(0x3A2A1C), kGold}, 0.48f, 2, false},
             {"roduza_rifle_04_all", {kBlack, kTan, kBlack}, 0.5f, 3, true},
             {"roduza_rifle_04A_all", {kGold, Color::Hex(0xF0EEE8), kGold}, 0.5f, 3, true},
             {"roduza_rifle_04B_all", {brazilGreen, brazilYellow, brazilGreen}, 0.5f, 3, true},
             {"roduza_rifle_05_all", {kBlack, kPolymer, kBlack}, 0.62f, 3, false, 1.35f},
             {"roduza_rifle_06_all", {Color::Hex(0x5A5E64), kBlack, Color::Hex(0x8A8E94)}, 0.56f, 3, true, 1.15f},
             {"roduza_rifle_07C_all", {kBlued, Color::Hex(0x9A5A30)}, 0.46f, 0, false},
             {"roduza_rifle_08B_all", {kBlack, Color::Hex(0xC8B088), kBlack}, 0.5f, 1, true},
             {"roduza_rifle_09_all", {kBlack, kPolymer, kBlack}, 0.52f, 1, true},
             {"roduza_rifle_10_all", {kBlued, kOlive, kBlack}, 0.52f, 1, true},
         }) {
        guns.push_back(Rifle(spec));
    }
    for (const AssaultSpec& spec : std::vector<AssaultSpec>{
             {"assault_body_01", {kBlued, kBirch, kBlued}, 0},
             {"assault_body_black", {kShadow, kShadow, kShadow}, 1},
             {"assault_body_01A", {kGold, Color::Hex(0x4A2E1C), kGold}, 0},
             {"assault_body_02", {kBlack, kPolymer, Color::Hex(0x1A1A1C)}, 2},
             {"assault_body_02A", {kBlack, skyBlue, Color::Hex(0xF0F0EC)}, 2},
             {"assault_body_03", {kBlack, kBlack, kPolymer}, 1},
             {"assault_body_04", {kBlack, kPolymer, kBlack}, 3},
             {"assault_body_05", {kTan, kTan, kBlack}, 1},
         }) {
        guns.push_back(Assault(spec));
    }
    for (const PistolSpec& spec : std::vector<PistolSpec>{
             {"pistol_body_01", {kBlued, kPolymer, kBlack}, 0},
             {"pistol_body_black", {kShadow, kShadow, kShadow}, 0},
             {"pistol_body_01A", {kGold, Color::Hex(0x3A2A1C), kGold}, 0},
             {"pistol_body_01B", {Color::Hex(0xB83A20), kBlack, Color::Hex(0xE88A20)}, 0},
             {"pistol_body_01C", {kSilver, kBlack, kSilver}, 0},
             {"pistol_body_02", {kBlack, kPolymer, kPolymer}, 0},
             {"pistol_body_02A", {kBlack, german, kGold}, 0},
             {"pistol_body_03", {kSilver, kWalnut, kSilver}, 2},
             {"pistol_body_04", {kSilver, kBlack, kSilver}, 1},
             {"pistol_body_04B", {kBlack, kBlack, Color::Hex(0x3A3C40)}, 1},
             {"pistol_body_05", {Color::Hex(0x3A3E46), kTan, Color::Hex(0x2A2C30)}, 1},
         }) {
        guns.push_back(Pistol(spec));
    }
    return guns;
}

// Parts are modelled so that their origin goes on a rifle's mount: scopes stand up from y = 0,
// muzzle devices run forward from z = 0, and magazines hang down from y = 0. Each group has one
// fixed seed, so its members share a pattern though each carries a picture of its own.
std::vector<Gun> MakeGunParts() {
    std::vector<Gun> parts;
    // Scopes: a tube on two rings, a wider objective bell in front, an eyepiece behind, turrets on top.
    struct ScopeSpec {
        std::string name;
        // The bell is the radius of the wide front end. The length has to be well over 0.12, which
        // the two ends take up, or nothing would be left for the tube between them.
        float length, bell;
        Color color;
    };
    for (const ScopeSpec& s : std::vector<ScopeSpec>{{"roduza_scope_01", 0.26f, 0.024f, kBlack},
                                                     {"roduza_scope_01B", 0.26f, 0.024f, kTan},
                                                     {"roduza_scope_02", 0.3f, 0.028f, kBlack},
                                                     {"roduza_scope_03", 0.32f, 0.03f, kBlack},
                                                     {"roduza_scope_03A", 0.32f, 0.03f, kGold},
                                                     {"roduza_scope_03B", 0.32f, 0.03f, kOlive},
                                                     {"roduza_scope_04", 0.34f, 0.032f, kBlack},
                                                     {"roduza_scope_04A", 0.34f, 0.032f, kGold},
                                                     {"roduza_scope_04B", 0.34f, 0.032f, Color::Hex(0x1E8A3A)},
                                                     {"roduza_scope_05", 0.36f, 0.034f, kBlack},
                                                     {"roduza_scope_06", 0.36f, 0.036f, Color::Hex(0x4A4E54)},
                                                     {"roduza_scope_07", 0.38f, 0.036f, kBlack},
                                                     {"roduza_scope_08", 0.4f, 0.04f, kBlack}}) {
        GunBuilder g(s.name);
        const float y = 0.03f, half = s.length * 0.5f;
        // The pieces follow one another along z with matching radii where they meet. With a length
        // of 0.26 the eyepiece runs from -0.13 to -0.08, the tube to 0.06, the widening to 0.1 and
        // the bell to 0.13.
        g.Tube(y, -half + 0.05f, half - 0.07f, 0.0135f, s.color, 14);
        g.Cone(y, half - 0.07f, half - 0.03f, 0.0135f, s.bell, s.color, 14);
        g.Tube(y, half - 0.03f, half, s.bell, s.color, 14);
        // The lens is slightly narrower than the bell and comes 0.001 out of its front, so a rim
        // shows round it and the two faces don't share a plane. The eyepiece does the same at the
        // back.
        g.Tube(y, half - 0.004f, half + 0.001f, s.bell - 0.003f, kGlass, 14);
        g.Cone(y, -half, -half + 0.05f, 0.019f, 0.0135f, s.color, 14);
        g.Tube(y, -half - 0.001f, -half + 0.004f, 0.016f, kGlass, 14);
        g.b.Paint(s.color).Smooth(40);
        {
            // This turret rises from the tube's axis and the next one is turned to stick out to
            // the right. Both are 0.024 long and the tube's radius is 0.0135, so 0.0105 of each
            // shows.
            const auto turret = g.b.Push(Vec3(0, y, -0.005f));
            bake::Cylinder(g.b, 0.011f, 0.024f, 10);
        }
        {
            const auto turret = g.b.Push(Vec3(0, y, -0.005f), engine::Euler({0, 0, -90}));
            bake::Cylinder(g.b, 0.011f, 0.024f, 10);
        }
        g.b.Flat();
        // The rings lie under the straight part of the tube, at z = -0.06 and 0.03 for a length of
        // 0.26. They go up to y = 0.022, past the tube's underside at 0.0165, so the scope rests
        // in them.
        for (float z : {-half + 0.07f, half - 0.1f}) {
            g.Block({-0.012f, 0.0f, z - 0.007f}, {0.012f, y - 0.008f, z + 0.007f}, kBlack, 0.002f);
        }
        parts.push_back(Package(s.name, s.name, g, {}, 3));
    }
    // Muzzle devices: brakes are short and wide with ports, suppressors long cans.
    struct MuzzleSpec {
        std::string name;
        float length, radius;
        bool ports;
        Color color;
    };
    for (const MuzzleSpec& s : std::vector<MuzzleSpec>{{"roduza_muzzle_01", 0.06f, 0.016f, true, kBlack},
                                                       {"roduza_muzzle_01B", 0.06f, 0.016f, true, kTan},
                                                       {"roduza_muzzle_02", 0.18f, 0.02f, false, kBlack},
                                                       {"roduza_muzzle_02B", 0.18f, 0.02f, false, kTan},
                                                       {"roduza_muzzle_03", 0.08f, 0.019f, true, kBlued},
                                                       {"roduza_muzzle_03A", 0.08f, 0.019f, true, kGold},
                                                       {"roduza_muzzle_04", 0.1f, 0.024f, true, kBlack},
                                                       {"roduza_muzzle_04A", 0.1f, 0.024f, true, kGold},
                                                       {"roduza_muzzle_05", 0.22f, 0.022f, false, kPolymer},
                                                       {"roduza_muzzle_06", 0.24f, 0.024f, false, Color::Hex(0x4A4E54)},
                                                       {"roduza_muzzle_07", 0.26f, 0.026f, false, kBlack},
                                                       {"roduza_muzzle_08", 0.12f, 0.026f, true, kBlack}}) {
        GunBuilder g(s.name);
        g.Tube(0, 0, s.length, s.radius, s.color, 14);
        if (s.ports) {
            // Each port is a dark bar right through the body that shows by 0.001 on both sides.
            // The limit keeps the last one within the front end: a length of 0.06 gets ports at
            // 0.015 and 0.035, and one of 0.1 gets four.
            for (float z = 0.015f; z < s.length - 0.01f; z += 0.02f) {
                g.Block({-s.radius - 0.001f, -0.005f, z}, {s.radius + 0.001f, 0.005f, z + 0.008f}, kBlack, 0.001f);
            }
        } else {
            g.Tube(0, 0.01f, 0.02f, s.radius + 0.002f, kBlack, 14);
            g.Tube(0, s.length - 0.02f, s.length - 0.01f, s.radius + 0.002f, kBlack, 14);
        }
        // The bore is only a thin dark disc laid on the front face, 0.001 thick so that it doesn't
        // share a plane with it.
        g.Tube(0, s.length, s.length + 0.001f, 0.006f, Color::Hex(0x0A0A0A), 10);
        parts.push_back(Package(s.name, s.name, g, {}, 5));
    }
    // Magazines hang down from their mount.
    struct ClipSpec {
        std::string name;
        // The depth is how far the magazine hangs down, and the length is its size along the gun,
        // centred on the mount.
        float depth, length;
        Color color;
    };
    for (const ClipSpec& s : std::vector<ClipSpec>{{"roduza_clip_01", 0.03f, 0.07f, kBlued},
                                                   {"roduza_clip_01B", 0.03f, 0.07f, kTan},
                                                   {"roduza_clip_01C", 0.03f, 0.07f, kSilver},
                                                   {"roduza_clip_02", 0.05f, 0.08f, kBlack},
                                                   {"roduza_clip_03", 0.07f, 0.08f, kBlack},
                                                   {"roduza_clip_03A", 0.07f, 0.08f, kGold},
                                                   {"roduza_clip_04", 0.08f, 0.09f, kPolymer},
                                                   {"roduza_clip_04A", 0.08f, 0.09f, kGold},
                                                   {"roduza_clip_05", 0.1f, 0.09f, kBlack},
                                                   {"roduza_clip_06", 0.1f, 0.1f, Color::Hex(0x4A4E54)},
                                                   {"roduza_clip_07", 0.12f, 0.1f, kBlack},
                                                   {"roduza_clip_08", 0.14f, 0.11f, kPolymer}}) {
        GunBuilder g(s.name);
        g.Block({-0.016f, -s.depth, -s.length * 0.5f}, {0.016f, 0.0f, s.length * 0.5f}, s.color, 0.004f);
        // The floor plate goes on below the given depth by 0.008 and juts out all round, so a
        // magazine of depth 0.03 really ends at y = -0.038.
        g.Block({-0.019f, -s.depth - 0.008f, -s.length * 0.5f - 0.004f}, {0.019f, -s.depth, s.length * 0.5f + 0.004f},
                kBlack, 0.003f);
        parts.push_back(Package(s.name, s.name, g, {}, 9));
    }
    return parts;
}

}  // namespace weapons
