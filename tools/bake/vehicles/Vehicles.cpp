// Bakes the vehicles that missions drive and ride in, as models under "vehicles/" for the vehicle
// templates to include: cars, vans and trucks with wheels, glass and lights, and helicopters whose rotors
// turn. A car faces +z with its wheels on the ground; its body is the node "V02:Body", which holds the
// seats "Dummy_v02_1" (the driver) to "Dummy_v02_4"; a helicopter's seat is "Dummy_helicopter_driveA".
// Given a third argument, a folder, it also draws pictures of them there.

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bake/kit/Main.h"
#include "bake/kit/model/ClipBuilder.h"
#include "bake/kit/model/GlbWriter.h"
#include "bake/kit/model/Shapes.h"
#include "bake/kit/preview/PreviewRenderer.h"

namespace {

using bake::Color;
using bake::MeshBuilder;
using bake::Vec2;
using bake::Vec3;

const Color kTyre = Color::Hex(0x1C1C1E);
const Color kRim = Color::Hex(0xA8ACB2);
const Color kGlass = Color::Hex(0x30465E);
const Color kTrim = Color::Hex(0x26272A);
const Color kHeadlight = Color::Hex(0xF8F2D8);
const Color kTaillight = Color::Hex(0xD02020);
const Color kPlate = Color::Hex(0xF0EEE4);

/// Paint and glass catch the sun.
engine::Json Shine() {
    return {{"colors", {{"_SpecColor", {0.35, 0.35, 0.35, 1}}}}, {"floats", {{"_Shininess", 28}}}};
}

// The two truck kinds share one cab and one set of proportions and differ only in the load that
// MakeCar puts behind the cab.
enum class Kind { Sedan, Compact, Hybrid, Suv, Pickup, Van, BoxTruck, Tanker };

struct CarSpec {
    std::string name;
    Kind kind;
    Color paint;
    /// A second colour, for a police car's doors and roof or a truck's load.
    Color second = Color::Hex(0xF0F0EE);
    // Paints the roof and a stripe along the doors in the second colour. The light bar has a
    // switch of its own, so a car can have the one without the other.
    bool police = false;
    bool lightBar = false;
};

struct Proportions {
    // The wheel is a radius, not a diameter: MakeCar sets the wheel nodes at this height, so that
    // the tyres touch y = 0.
    float length, width, wheelbase, wheel;
    /// Side outline of the lower body, and of the glass house, as (z, y) points.
    std::vector<Vec2> body, cabin;
};

// MakeCar picks points out of these outlines by index, so their order is a contract. Both start at
// the bottom of the back, run forward along the top and end at the bottom of the front. The cabin
// needs exactly four points: back foot, back of the roof, front of the roof, windscreen foot. In
// the body, point 1 is the upper corner of the tail, point 2 gives the height of the waist, and
// the last but one is the nose, from which the headlights take their height.
Proportions ProportionsOf(Kind kind) {
    switch (kind) {
        case Kind::Sedan:
            return {4.6f,
                    1.82f,
                    2.75f,
                    0.34f,
                    {{-2.3f, 0.3f},
                     {-2.32f, 0.75f},
                     {-2.1f, 0.92f},
                     {-1.2f, 0.95f},
                     {1.1f, 0.92f},
                     {2.2f, 0.78f},
                     {2.32f, 0.6f},
                     {2.3f, 0.3f}},
                    {{-1.65f, 0.94f}, {-1.2f, 1.4f}, {0.35f, 1.42f}, {1.05f, 0.93f}}};
        case Kind::Compact:
            return {3.9f,
                    1.74f,
                    2.45f,
                    0.31f,
                    {{-1.95f, 0.3f},
                     {-1.98f, 0.9f},
                     {-1.9f, 0.98f},
                     {0.9f, 0.94f},
                     {1.85f, 0.78f},
                     {1.97f, 0.6f},
                     {1.95f, 0.3f}},
                    {{-1.9f, 0.97f}, {-1.75f, 1.45f}, {0.2f, 1.48f}, {0.95f, 0.95f}}};
        case Kind::Hybrid:
            return {4.4f,
                    1.76f,
                    2.7f,
                    0.31f,
                    {{-2.2f, 0.3f},
                     {-2.22f, 0.82f},
                     {-2.05f, 0.94f},
                     {1.0f, 0.9f},
                     {2.1f, 0.72f},
                     {2.22f, 0.55f},
                     {2.2f, 0.3f}},
                    {{-2.05f, 0.93f}, {-1.0f, 1.45f}, {0.0f, 1.48f}, {1.05f, 0.9f}}};
        case Kind::Suv:
            return {4.8f,
                    1.94f,
                    2.85f,
                    0.4f,
                    {{-2.4f, 0.38f},
                     {-2.42f, 1.0f},
                     {-2.3f, 1.1f},
                     {1.2f, 1.08f},
                     {2.3f, 0.98f},
                     {2.42f, 0.7f},
                     {2.4f, 0.38f}},
                    {{-2.35f, 1.08f}, {-2.2f, 1.78f}, {0.6f, 1.8f}, {1.25f, 1.08f}}};
        case Kind::Pickup:
            return {5.3f,
                    1.96f,
                    3.3f,
                    0.42f,
                    {{-2.65f, 0.4f}, {-2.67f, 1.08f}, {1.3f, 1.1f}, {2.5f, 1.0f}, {2.67f, 0.72f}, {2.65f, 0.4f}},
                    {{-0.75f, 1.08f}, {-0.7f, 1.82f}, {0.55f, 1.84f}, {1.3f, 1.1f}}};
        case Kind::Van:
            return {5.0f,
                    1.95f,
                    3.1f,
                    0.36f,
                    {{-2.5f, 0.34f}, {-2.52f, 1.0f}, {1.6f, 1.0f}, {2.45f, 0.85f}, {2.52f, 0.6f}, {2.5f, 0.34f}},
                    {{-2.5f, 0.98f}, {-2.5f, 2.1f}, {1.2f, 2.12f}, {2.0f, 1.0f}}};
        case Kind::BoxTruck:
        case Kind::Tanker: break;
    }
    // Both trucks end up here. The body outline covers the cab alone, from z = 1.3 to 3.4, so
    // body[1] is the back of the cab and not the tail of the vehicle. That is why MakeCar has
    // fixed numbers for a truck's tail lights and bumpers.
    return {6.8f,
            2.3f,
            4.0f,
            0.5f,
            {{1.3f, 0.5f}, {1.3f, 1.3f}, {2.9f, 1.35f}, {3.35f, 1.2f}, {3.4f, 0.8f}, {3.38f, 0.5f}},
            {{1.4f, 1.32f}, {1.45f, 2.6f}, {2.6f, 2.62f}, {3.3f, 1.35f}}};
}

/// A side outline pushed out to a width either side of x = 0.
void Side(MeshBuilder& b, const std::vector<Vec2>& outline, float width, Color color, float bevel) {
    b.Paint(color);
    // The outline is drawn in the local x and y plane. The quarter turn about y carries local x
    // onto +z, so a point's first number becomes its place along the car, and the extrusion then
    // runs across it.
    const auto at = b.Push(Vec3(0), engine::Euler({0, -90, 0}));
    bake::Extrude(b, outline, width, bevel);
}

// Builds the wheel round the origin with its axle along x, so that turning its node about x rolls
// it in place. Both faces get a rim and spokes, which lets the same mesh serve the left and the
// right side.
void Wheel(MeshBuilder& b, float radius, float width) {
    b.Paint(kTyre).Smooth(50);
    {
        // A cylinder grows from its base along local +y. The turn about z lays it along +x, and
        // starting half a width to the left centres the tyre on the origin. The transform lasts as
        // long as the object that Push returns, hence the block around it.
        const auto tyre = b.Push(Vec3(-width * 0.5f, 0, 0), engine::Euler({0, 0, -90}));
        bake::Cylinder(b, radius, width, 16);
    }
    b.Paint(kRim);
    for (float side : {-1.0f, 1.0f}) {
        // The sign of the side also turns the disc, so that each one grows outwards. It starts
        // 0.01 inside the tyre's face and is 0.02 thick, so it stands 0.01 proud of the rubber.
        const auto rim = b.Push(Vec3(side * (width * 0.5f - 0.01f), 0, 0), engine::Euler({0, 0, side * -90}));
        bake::Cylinder(b, radius * 0.62f, 0.02f, 12);
    }
    b.Paint(kTrim).Flat();
    for (float side : {-1.0f, 1.0f}) {
        for (int spoke = 0; spoke < 5; ++spoke) {
            // Five spokes at 72 degrees fill the circle. Their outer faces lie 0.012 beyond the
            // tyre and the rim's only 0.01, so the spokes show instead of sharing a plane with the
            // rim.
            const auto s = b.Push(Vec3(side * (width * 0.5f + 0.006f), 0, 0), engine::Euler({float(spoke) * 72, 0, 0}));
            // Square-edged: a bevel this fine is never seen, and a car has forty spokes.
            bake::BoxBetween(b, Vec3(-0.006f, -0.02f, 0.05f), Vec3(0.006f, 0.02f, radius * 0.55f));
        }
    }
}

// Builds everything but the wheels into one mesh on the body node, then adds the seats under that
// node and the wheels under the root. Most positions are worked out from the outlines, so a new
// kind of car mainly needs new proportions; trucks replace several of them with fixed numbers.
// Colour and material stay set in the builder until changed, so the order of the Paint and
// Material calls matters.
bake::Model MakeCar(const CarSpec& spec) {
    const Proportions p = ProportionsOf(spec.kind);
    const bool truck = spec.kind == Kind::BoxTruck || spec.kind == Kind::Tanker;
    bake::Model model;
    const int root = model.AddNode(spec.name);
    const int bodyNode = model.AddNode("V02:Body", root);
    // This must stay the first material added and the lamps' the second, because the builder
    // refers to them by number: 0 is paint, glass and trim, 1 is lamps.
    model.AddMaterial({.name = spec.name, .baseColor = Color{}, .extras = Shine()});
    // Lamps are drawn unlit, so that they glow in shade as in sun.
    model.AddMaterial({.name = spec.name + "_lights", .baseColor = Color{}, .extras = {{"shader", "Unlit"}}});
    MeshBuilder b("body");
    b.Material(0).Flat();
    const float w = p.width;
    // The lower body, and the glass house narrower on top of it, with pillars and a roof over the glass.
    Side(b, p.body, w, spec.paint, 0.06f);
    Side(b, p.cabin, w - 0.16f, kGlass, 0.05f);
    {
        // The back and front ends of the roof. For the sedan the roof panel runs from z = -1.2 to
        // 0.35 and from y = 1.38 to 1.46, so it sinks a little into the glass and covers its top.
        const Vec2 a = p.cabin[1], c = p.cabin[2];
        b.Paint(spec.police ? spec.second : spec.paint);
        bake::BoxBetween(b, Vec3(-w * 0.5f + 0.1f, a.y - 0.02f, a.x), Vec3(w * 0.5f - 0.1f, c.y + 0.04f, c.x), 0.03f);
        b.Paint(spec.paint);
        // Pillars at the windscreen, the doors and the back.
        const float pillars[] = {p.cabin[0].x * 0.5f + p.cabin[1].x * 0.5f, (a.x + c.x) * 0.5f,
                                 p.cabin[2].x * 0.5f + p.cabin[3].x * 0.5f};
        for (float z : pillars) {
            for (float x : {-1.0f, 1.0f}) {
                // A pillar is centred 0.07 in from the body's side and is 0.07 wide, which leaves
                // its outer face 0.045 beyond the glass. The side's sign moves only the centre and
                // the half width is added afterwards, so the lower corner stays the lower one on
                // both sides.
                bake::BoxBetween(b, Vec3(x * (w * 0.5f - 0.07f) - 0.035f, p.body[2].y, z - 0.06f),
                                 Vec3(x * (w * 0.5f - 0.07f) + 0.035f, a.y, z + 0.06f), 0.01f);
            }
        }
    }
    const float zFront = truck ? 3.4f : p.length * 0.5f, zBack = truck ? -3.4f : -p.length * 0.5f;
    if (truck) {
        // The load behind the cab: a box body or a round tank, on a chassis.
        b.Paint(kTrim);
        // The chassis reaches z = 1.4, a little under the back of the cab, which starts at 1.3, so
        // that cab and load hang together although the box stops at 1.15.
        bake::BoxBetween(b, Vec3(-0.5f, 0.5f, -3.4f), Vec3(0.5f, 0.8f, 1.4f), 0.02f);
        b.Paint(spec.second);
        if (spec.kind == Kind::BoxTruck) {
            bake::BoxBetween(b, Vec3(-w * 0.5f, 0.85f, -3.4f), Vec3(w * 0.5f, 3.1f, 1.15f), 0.04f);
            b.Paint(spec.paint);
            // A band in the cab's colour round the box. It is 0.005 wider on either side, because
            // faces in the same plane as the box would flicker against it.
            bake::BoxBetween(b, Vec3(-w * 0.5f - 0.005f, 2.2f, -3.2f), Vec3(w * 0.5f + 0.005f, 2.5f, 0.9f), 0.01f);
        } else {
            b.Smooth(50);
            {
                // The turn about x lays the tank along +z from its back end. With its centre at
                // 1.75 and a radius of 0.95 its underside is at 0.8, exactly the top of the
                // chassis.
                const auto tank = b.Push(Vec3(0, 1.75f, -3.3f), engine::Euler({90, 0, 0}));
                bake::Capsule(b, 0.95f, 4.4f, 18, 4);
            }
            b.Flat();
        }
    }
    // Bumpers, grille, lights, plates and mirrors.
    const float bumperY = truck ? 0.55f : p.wheel * 0.9f + 0.05f;
    b.Paint(kTrim);
    bake::BoxBetween(b, Vec3(-w * 0.5f, bumperY - 0.08f, zFront - 0.06f),
                     Vec3(w * 0.5f, bumperY + 0.12f, zFront + 0.08f), 0.04f);
    bake::BoxBetween(b, Vec3(-w * 0.5f, bumperY - 0.08f, zBack - 0.08f), Vec3(w * 0.5f, bumperY + 0.12f, zBack + 0.06f),
                     0.04f);
    // Just below the nose corner of the outline: 0.6 - 0.08 = 0.52 for the sedan. The grille and
    // both headlights share this height.
    const float lightY = truck ? 0.95f : p.body[p.body.size() - 2].y - 0.08f;
    b.Paint(kTrim);
    bake::BoxBetween(b, Vec3(-0.35f, lightY - 0.1f, zFront - 0.02f), Vec3(0.35f, lightY + 0.06f, zFront + 0.02f),
                     0.01f);
    for (float x : {-1.0f, 1.0f}) {
        // The unlit material stays on for the tail lights below. It has to go back to 0 before the
        // mirror, or the mirror would glow too.
        b.Material(1).Paint(kHeadlight);
        bake::BoxBetween(b, Vec3(x * (w * 0.5f - 0.12f) - 0.16f, lightY - 0.06f, zFront - 0.03f),
                         Vec3(x * (w * 0.5f - 0.12f) + 0.16f, lightY + 0.06f, zFront + 0.025f), 0.015f);
        b.Paint(kTaillight);
        // Cars take the height from the upper corner of the tail, 0.75 - 0.08 = 0.67 for the
        // sedan. A truck can't, as its outline ends at the cab.
        const float tailY = truck ? 0.9f : p.body[1].y - 0.08f;
        bake::BoxBetween(b, Vec3(x * (w * 0.5f - 0.1f) - 0.14f, tailY - 0.06f, zBack - 0.025f),
                         Vec3(x * (w * 0.5f - 0.1f) + 0.14f, tailY + 0.07f, zBack + 0.03f), 0.015f);
        b.Material(0).Paint(spec.paint);
        // The mirrors stand just behind the foot of the windscreen, outside the body's side.
        const float mirrorZ = p.cabin[3].x - 0.15f;
        bake::BoxBetween(b, Vec3(x * (w * 0.5f + 0.04f) - 0.05f, p.cabin[3].y - 0.02f, mirrorZ - 0.04f),
                         Vec3(x * (w * 0.5f + 0.04f) + 0.05f, p.cabin[3].y + 0.08f, mirrorZ + 0.04f), 0.015f);
    }
    b.Paint(kPlate);
    // The bumper's outer face is at zBack - 0.08, so the plate is sunk 0.01 into it and shows by
    // 0.02. The front plate mirrors this.
    bake::BoxBetween(b, Vec3(-0.26f, bumperY - 0.04f, zBack - 0.1f), Vec3(0.26f, bumperY + 0.08f, zBack - 0.07f),
                     0.005f);
    bake::BoxBetween(b, Vec3(-0.26f, bumperY - 0.04f, zFront + 0.07f), Vec3(0.26f, bumperY + 0.08f, zFront + 0.1f),
                     0.005f);
    // Door lines and handles.
    b.Paint(kTrim);
    for (float x : {-1.0f, 1.0f}) {
        // The door seam is in line with the middle pillar, under the centre of the roof. For the
        // sedan that is z = -0.425, with handles at -0.175 and -1.325.
        const float z = (p.cabin[1].x + p.cabin[2].x) * 0.5f;
        bake::BoxBetween(b, Vec3(x * w * 0.5f - 0.006f, p.wheel * 1.3f, z - 0.008f),
                         Vec3(x * w * 0.5f + 0.006f, p.cabin[0].y - 0.02f, z + 0.008f), 0.001f);
        for (float dz : {0.25f, -0.9f}) {
            bake::BoxBetween(b, Vec3(x * w * 0.5f - 0.015f, p.cabin[0].y - 0.12f, z + dz - 0.08f),
                             Vec3(x * w * 0.5f + 0.015f, p.cabin[0].y - 0.09f, z + dz + 0.08f), 0.005f);
        }
        if (spec.police) {
            // A broad stripe along the doors.
            b.Paint(spec.second);
            // The stripe stands out 0.012 from the side against the seam's 0.006, so it hides the
            // seam where they cross. For the police sedan it runs from y = 0.51 to 0.714, below
            // the handles.
            bake::BoxBetween(b, Vec3(x * w * 0.5f - 0.012f, p.wheel * 1.5f, p.cabin[0].x),
                             Vec3(x * w * 0.5f + 0.012f, p.wheel * 2.1f, p.cabin[3].x), 0.002f);
            // The next pass draws its seam and handles without choosing a colour, so the trim
            // colour has to be put back here.
            b.Paint(kTrim);
        }
    }
    if (spec.lightBar) {
        // Taken from the back end of the roof, which is the lower one, so the bar's foot sinks
        // slightly into the panel: for the sedan it starts at 1.44 under a roof top of 1.46.
        const float roofY = p.cabin[1].y + 0.04f, roofZ = (p.cabin[1].x + p.cabin[2].x) * 0.5f + 0.2f;
        b.Paint(kTrim);
        bake::BoxBetween(b, Vec3(-0.6f, roofY, roofZ - 0.12f), Vec3(0.6f, roofY + 0.06f, roofZ + 0.12f), 0.02f);
        b.Material(1).Paint(Color::Hex(0x2050F0));
        bake::BoxBetween(b, Vec3(-0.58f, roofY + 0.06f, roofZ - 0.1f), Vec3(-0.04f, roofY + 0.16f, roofZ + 0.1f),
                         0.03f);
        b.Paint(Color::Hex(0xF02020));
        bake::BoxBetween(b, Vec3(0.04f, roofY + 0.06f, roofZ - 0.1f), Vec3(0.58f, roofY + 0.16f, roofZ + 0.1f), 0.03f);
        b.Material(0);
    }
    model.AddMesh(b.Build(), bodyNode);
    // Seats: where riders sit, facing forward, the driver on the left.
    const float seatY = p.body[2].y - 0.35f;
    const float front0 = (p.cabin[0].x + p.cabin[3].x) * 0.5f + 0.1f;
    model.AddNode("Dummy_v02_1", bodyNode, Vec3(-0.38f, seatY, front0));
    model.AddNode("Dummy_v02_2", bodyNode, Vec3(0.38f, seatY, front0));
    model.AddNode("Dummy_v02_3", bodyNode, Vec3(-0.38f, seatY, front0 - 0.9f));
    model.AddNode("Dummy_v02_4", bodyNode, Vec3(0.38f, seatY, front0 - 0.9f));
    // Wheels, each a node of its own so that it can turn.
    MeshBuilder wheel("wheel");
    wheel.Material(0);
    Wheel(wheel, p.wheel, truck ? 0.32f : 0.22f);
    const bake::Mesh wheelMesh = wheel.Build();
    // Cars centre their axles on the origin, the sedan's at 1.375 and -1.375. A truck's are fixed
    // here and don't follow its wheelbase.
    const float axleFront = truck ? 2.7f : p.wheelbase * 0.5f, axleBack = truck ? -2.6f : -p.wheelbase * 0.5f;
    const std::pair<const char*, Vec3> wheels[] = {
        {"wheel_FL", {-w * 0.5f + 0.14f, p.wheel, axleFront}},
        {"wheel_FR", {w * 0.5f - 0.14f, p.wheel, axleFront}},
        {"wheel_BL", {-w * 0.5f + 0.14f, p.wheel, axleBack}},
        {"wheel_BR", {w * 0.5f - 0.14f, p.wheel, axleBack}},
    };
    // The wheel is built round its own centre, so the node alone gives it its place and the axle
    // it turns on.
    for (const auto& [name, at] : wheels) model.AddMesh(wheelMesh, model.AddNode(name, root, at));
    return model;
}

/// A helicopter: a rounded cabin with a glass nose, skids, a tail boom and two rotors that turn.
bake::Model MakeHelicopter(const std::string& name, Color paint, Color stripe) {
    bake::Model model;
    const int root = model.AddNode(name);
    const int bodyNode = model.AddNode("body", root);
    model.AddMaterial({.name = name, .baseColor = Color{}, .extras = Shine()});
    MeshBuilder b("body");
    b.Material(0).Smooth(45);
    // Rings from tail to nose, each with its centre and its half sizes across and up; the widest,
    // at z = 0.4, reaches 0.95 to either side.
    const bake::Section cabin[] = {
        {Vec3(0, 1.3f, -1.6f), Vec2(0.35f, 0.35f)},      {Vec3(0, 1.35f, -0.8f), Vec2(0.85f, 0.75f), 0.3f},
        {Vec3(0, 1.4f, 0.4f), Vec2(0.95f, 0.85f), 0.3f}, {Vec3(0, 1.3f, 1.4f), Vec2(0.8f, 0.7f), 0.2f},
        {Vec3(0, 1.15f, 2.0f), Vec2(0.4f, 0.4f)},
    };
    b.Paint(paint);
    {
        std::vector<bake::Section> s(std::begin(cabin), std::end(cabin));
        // A ring faces up unless turned. Turning each one to face forward makes the skin run along
        // z.
        for (auto& section : s) section.rotation = engine::FromToRotation(engine::kUp, engine::kForward);
        bake::Loft(b, s, 16);
    }
    b.Paint(kGlass);
    {
        // A unit sphere squashed to shape. It reaches z = 1.2 + 0.9 = 2.1, past the last ring at
        // 2.0, so the glass comes through the painted nose.
        const auto nose = b.Push(Vec3(0, 1.45f, 1.2f), engine::kNoRotation, Vec3(0.78f, 0.62f, 0.9f));
        bake::Sphere(b, 1, 14, 8);
    }
    b.Paint(stripe).Flat();
    // Slightly wider than the cabin's 0.95, so that the stripe stays visible along the widest part
    // of the sides.
    bake::BoxBetween(b, Vec3(-0.97f, 1.1f, -0.9f), Vec3(0.97f, 1.3f, 1.0f), 0.05f);
    b.Paint(paint).Smooth(45);
    {
        const auto boom = b.Push(Vec3(0, 1.5f, -1.5f), engine::Euler({-94, 0, 0}));
        bake::Frustum(b, 0.28f, 0.12f, 4.2f, 10);
    }
    b.Flat();
    bake::BoxBetween(b, Vec3(-0.05f, 1.4f, -5.9f), Vec3(0.05f, 2.5f, -5.4f), 0.03f);
    b.Paint(kTrim);
    bake::BoxBetween(b, Vec3(-0.3f, 2.2f, -0.6f), Vec3(0.3f, 2.45f, 0.6f), 0.08f);
    for (float x : {-1.0f, 1.0f}) {
        bake::BoxBetween(b, Vec3(x * 1.0f - 0.04f, 0.0f, -1.3f), Vec3(x * 1.0f + 0.04f, 0.08f, 1.6f), 0.02f);
        for (float z : {-0.7f, 0.8f}) {
            bake::BoxBetween(b, Vec3(x * 0.95f - 0.03f, 0.05f, z - 0.03f), Vec3(x * 0.7f + 0.03f, 0.75f, z + 0.03f),
                             0.01f);
        }
    }
    model.AddMesh(b.Build(), bodyNode);
    model.AddNode("Dummy_helicopter_driveA", bodyNode, Vec3(0.4f, 0.9f, 0.6f));
    // Rotors: blades on hubs, each on a node the clip spins.
    MeshBuilder main("rotor");
    main.Material(0).Flat().Paint(kTrim);
    bake::BoxBetween(main, Vec3(-0.12f, -0.08f, -0.12f), Vec3(0.12f, 0.08f, 0.12f), 0.03f);
    for (int blade = 0; blade < 4; ++blade) {
        const auto at = main.Push(Vec3(0), engine::Euler({0, float(blade) * 90, 0}));
        bake::BoxBetween(main, Vec3(-0.14f, -0.015f, 0.1f), Vec3(0.14f, 0.015f, 4.8f), 0.01f);
    }
    // The blades are modelled round the origin and the node carries the height, so the clip only
    // has to rotate the node.
    const int rotor = model.AddNode("rotor", root, Vec3(0, 2.55f, 0));
    model.AddMesh(main.Build(), rotor);
    MeshBuilder tail("tail_rotor");
    tail.Material(0).Flat().Paint(kTrim);
    for (int blade = 0; blade < 2; ++blade) {
        const auto at = tail.Push(Vec3(0), engine::Euler({float(blade) * 180, 0, 0}));
        bake::BoxBetween(tail, Vec3(-0.02f, 0.0f, -0.06f), Vec3(0.02f, 0.7f, 0.06f), 0.01f);
    }
    const int tailRotor = model.AddNode("tail_rotor", root, Vec3(0.1f, 2.1f, -5.7f));
    model.AddMesh(tail.Build(), tailRotor);
    // Five turns a second for the main rotor, more for the tail, in a clip that loops without a seam.
    bake::Clip spin{"rotor_spin", true, {}};
    bake::Track mainTrack{rotor, bake::Channel::Rotation, {}, {}},
        tailTrack{tailRotor, bake::Channel::Rotation, {}, {}};
    // Thirteen keys over 0.2 seconds. The main rotor goes 30 degrees a key and ends on 360, and
    // the tail goes 60 and ends on 720, which is ten turns a second. Both end in the pose they
    // began with, so the loop has no jump. The steps must stay well under 180 degrees, since
    // blending between two rotations takes the shorter way round.
    for (int k = 0; k <= 12; ++k) {
        const float t = float(k) / 12 * 0.2f;
        const bake::Quat m = engine::Euler({0, float(k) * 30, 0}), r = engine::Euler({float(k) * 60, 0, 0});
        mainTrack.times.push_back(t);
        mainTrack.values.emplace_back(m.x, m.y, m.z, m.w);
        tailTrack.times.push_back(t);
        tailTrack.values.emplace_back(r.x, r.y, r.z, r.w);
    }
    spin.tracks = {mainTrack, tailTrack};
    model.clips.push_back(spin);
    // The rotors turn from the moment the helicopter appears.
    model.nodes[root].extras = {{"components", {{"Animation", {{"clip", "#rotor_spin"}}}}}};
    return model;
}

// Each name becomes the root node's name and from there the file name, so two entries with the
// same name would write the same file.
std::vector<bake::Model> MakeVehicles() {
    const Color policeBlue = Color::Hex(0x1E3A78), white = Color::Hex(0xF0F0EE), gold = Color::Hex(0xC8A24A);
    std::vector<bake::Model> models;
    for (const CarSpec& spec : std::vector<CarSpec>{
             {"Vehicles_01", Kind::Suv, Color::Hex(0x3A4A5A)},
             {"Vehicles_01Player", Kind::Suv, Color::Hex(0x2A2C30)},
             {"Vehicles_police_B", Kind::Sedan, white, policeBlue, true, true},
             {"Vehicles_police_B1", Kind::Sedan, policeBlue, white, true, true},
             {"Vehicles_police_Low_Light", Kind::Compact, white, policeBlue, true, true},
             {"Vehicles_Low01_gold", Kind::Sedan, gold},
             {"Vehicles_Low01_gold 1", Kind::Sedan, gold},
             {"Vehicles_Low01_red", Kind::Sedan, Color::Hex(0xB02424)},
             {"Vehicles_Low01_white", Kind::Sedan, white},
             {"Vehicles_Low01_white 1", Kind::Sedan, white},
             {"Vehicles_Low01_black", Kind::Sedan, Color::Hex(0x1E1E22)},
             {"Vehicles_Compact_3C", Kind::Compact, Color::Hex(0x3A8AC8)},
             {"Vehicles_Compact_4A", Kind::Compact, Color::Hex(0xE8C028)},
             {"Vehicles_Hybrid_1B", Kind::Hybrid, Color::Hex(0x8AB8A0)},
             {"Vehicles_PickUp_3C", Kind::Pickup, Color::Hex(0x8A3A24)},
             {"Vehicles_Van_2A", Kind::Van, Color::Hex(0xE8E6E0)},
             {"Vehicles_Truck_01", Kind::BoxTruck, Color::Hex(0x2A5A9A), Color::Hex(0xE8E4DA)},
             {"Vehicles_Truck_02", Kind::Tanker, Color::Hex(0xC83A2A), Color::Hex(0xC8CCD0)},
         }) {
        models.push_back(MakeCar(spec));
    }
    models.push_back(MakeHelicopter("helicopter_01", Color::Hex(0x1E2E5A), white));
    models.push_back(MakeHelicopter("helicopter_self", Color::Hex(0x3A4030), Color::Hex(0x2A2C24)));
    return models;
}

void DrawPictures(const std::filesystem::path& folder, const std::vector<bake::Model>& models) {
    std::filesystem::create_directories(folder);
    std::vector<bake::Image> pictures;
    for (const bake::Model& model : models) {
        // The larger models are told by their names alone, so a new large vehicle needs "Truck" or
        // "heli" in its name to be drawn from further away.
        const bool big = model.nodes[0].name.find("Truck") != std::string::npos ||
                         model.nodes[0].name.find("heli") != std::string::npos;
        const float d = big ? 17.0f : 11.0f;
        bake::PreviewCamera camera{
            .position = {d * 0.75f, d * 0.35f, d * 0.65f}, .target = {0, 1.0f, 0}, .fovDegrees = 32};
        bake::PreviewRenderer renderer(300, 200, camera);
        renderer.Background(Color::Hex(0x9FB4CC), Color::Hex(0xE4D6C0));
        // Cars have no clips and pass null, which also avoids taking the front of an empty list.
        // The helicopters are drawn 0.05 seconds into their spin.
        renderer.Draw(model, bake::Mat4(1), model.clips.empty() ? nullptr : &model.clips.front(), 0.05f);
        pictures.push_back(renderer.Finish());
    }
    bake::ContactSheet(pictures, 5).SavePng(folder / "vehicles.png");
}

}  // namespace

int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "vehicles", true, [](const bake::BakerFolders& folders) {
        const std::filesystem::path out = folders.out;
        std::filesystem::create_directories(out / "vehicles");
        // The models are made once, and the files and the pictures both come from this list.
        const std::vector<bake::Model> models = MakeVehicles();
        for (const bake::Model& model : models) bake::SaveGlb(model, out / "vehicles" / (model.nodes[0].name + ".glb"));
        if (folders.pictures) DrawPictures(*folders.pictures, models);
    });
}
