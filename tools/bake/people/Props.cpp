// What people hold and wear on the head. A hand prop is built in the frame of the right hand's prop point
// as it hangs at rest: a gun's barrel points down the arm (-y) with its top facing forward (+z), so that
// an arm held out level aims it. A head prop is built in the head bone's frame. A gun's fire point is the
// first child of the prop's first child.

#include "bake/kit/model/Shapes.h"
#include "bake/people/Parts.h"

namespace people {
namespace {

const Color kSteel = Color::Hex(0x2C2E32);
const Color kDarkSteel = Color::Hex(0x1C1D20);
const Color kPolymer = Color::Hex(0x26272A);
const Color kWood = Color::Hex(0x7A4A2A);

struct PropBuilder {
    MeshBuilder b{"mesh"};
    Vec3 fire{};
    bool hasFire = false;

    PropBuilder() { b.Material(0).Flat(); }
    /// A box from one corner to the other, in the gun's frame: x across, y along the barrel (negative is
    /// forward), z up.
    void Block(Vec3 min, Vec3 max, Color color, float bevel = 0.003f) {
        b.Paint(color);
        bake::BoxBetween(b, min, max, bevel);
    }
    /// A round bar along the barrel axis from `fromY` down to `toY`.
    void Tube(float z, float fromY, float toY, float radius, Color color, int sides = 10) {
        b.Paint(color).Smooth(50);
        const auto at = b.Push(Vec3(0, toY, z));
        bake::Cylinder(b, radius, fromY - toY, sides);
        b.Flat();
    }
    void Muzzle(float z, float y) {
        fire = {0, y, z};
        hasFire = true;
    }
};

Part Finish(const std::string& name, PropBuilder& prop) {
    Part part{name, {}, {}};
    bake::Model& model = part.model;
    const int root = model.AddNode(name);
    const int mesh = model.AddNode("model", root);
    model.AddMaterial({.name = name,
                       .baseColor = Color{},
                       .extras = {{"colors", {{"_SpecColor", {0.3, 0.3, 0.3, 1}}}}, {"floats", {{"_Shininess", 30}}}}});
    model.AddMesh(prop.b.Build(), mesh);
    if (prop.hasFire) model.AddNode("fire", mesh, prop.fire, engine::Euler({90, 0, 0}));
    return part;
}

/// The grip in the fist: a block that runs front to back through the hand, its top forward.
void Grip(PropBuilder& p, Color color, float length = 0.11f) {
    p.Block({-0.014f, -0.02f, -length + 0.05f}, {0.014f, 0.018f, 0.05f}, color, 0.005f);
}

Part Assault(const std::string& name, Color body, Color furniture, bool compact) {
    PropBuilder p;
    Grip(p, furniture);
    const float barrel = compact ? 0.26f : 0.42f;
    // Receiver over the grip, barrel and hand guard forward, stock back, magazine down in front of the grip.
    p.Block({-0.022f, -0.2f, 0.05f}, {0.022f, 0.08f, 0.11f}, body);
    p.Block({-0.026f, -0.2f - barrel * 0.55f, 0.05f}, {0.026f, -0.2f, 0.1f}, furniture);
    p.Tube(0.08f, -0.2f, -0.2f - barrel, 0.009f, kDarkSteel);
    p.Block({-0.012f, -0.02f, 0.11f}, {0.012f, 0.04f, 0.13f}, kDarkSteel);
    p.Block({-0.004f, -0.2f - barrel * 0.9f, 0.09f}, {0.004f, -0.19f - barrel * 0.9f, 0.12f}, kDarkSteel);
    p.Block({-0.018f, 0.08f, 0.02f}, {0.018f, 0.34f, 0.1f}, furniture, 0.006f);
    p.Block({-0.02f, 0.3f, -0.04f}, {0.02f, 0.36f, 0.1f}, furniture, 0.006f);
    {
        const auto mag = p.b.Push(Vec3(0, -0.1f, 0.03f), engine::Euler({compact ? 0.0f : -16.0f, 0, 0}));
        p.Block({-0.014f, -0.03f, -0.16f}, {0.014f, 0.03f, 0.02f}, compact ? kPolymer : body, 0.005f);
    }
    p.Muzzle(0.08f, -0.2f - barrel);
    return Finish(name, p);
}

Part Pistol(const std::string& name, Color slide, Color frame) {
    PropBuilder p;
    Grip(p, frame);
    p.Block({-0.013f, -0.16f, 0.045f}, {0.013f, 0.035f, 0.078f}, slide, 0.004f);
    p.Block({-0.012f, -0.14f, 0.03f}, {0.012f, 0.02f, 0.047f}, frame, 0.003f);
    p.Block({-0.004f, -0.03f, 0.015f}, {0.004f, 0.0f, 0.035f}, kDarkSteel, 0.002f);
    p.Muzzle(0.062f, -0.162f);
    return Finish(name, p);
}

/// A rocket launcher. Its rocket "WP_RPG_01B" is a node of its own beside the tube, loaded in the tube's mouth,
/// so that it can fly off: it points along its own +z, and its first child is the exhaust behind it.
Part Launcher(const std::string& name, Color tube, Color warhead) {
    PropBuilder p;
    Grip(p, kPolymer, 0.1f);
    p.Tube(0.08f, 0.55f, -0.45f, 0.04f, tube, 12);
    p.Block({-0.03f, -0.1f, 0.12f}, {0.03f, -0.02f, 0.15f}, kDarkSteel);
    p.Block({-0.012f, -0.2f, 0.0f}, {0.012f, -0.15f, 0.05f}, kPolymer);
    p.Muzzle(0.08f, -0.45f);
    Part part = Finish(name, p);

    MeshBuilder rocket("rocket");
    rocket.Material(0).Flat();
    {
        // Built along +y, turned onto +z.
        const auto along = rocket.Push(Vec3(0), engine::Euler({90, 0, 0}));
        rocket.Paint(warhead).Smooth(50);
        bake::Cylinder(rocket, 0.03f, 0.06f, 10);
        {
            const auto head = rocket.Push(Vec3(0, 0.06f, 0));
            bake::Cylinder(rocket, 0.05f, 0.06f, 10);
        }
        {
            const auto nose = rocket.Push(Vec3(0, 0.12f, 0));
            bake::Frustum(rocket, 0.05f, 0.004f, 0.07f, 10);
        }
        rocket.Flat();
    }
    bake::Model& model = part.model;
    const int shell = model.AddNode("WP_RPG_01B", 0, Vec3(0, -0.45f, 0.08f), engine::Euler({90, 0, 0}));
    model.AddMesh(rocket.Build(), shell);
    model.AddNode("exhaust", shell, Vec3(0, 0, -0.01f));
    return part;
}

}  // namespace

std::vector<Part> MakeEasterEggs() {
    const Color paints[] = {Color::Hex(0xE84A6A), Color::Hex(0x4AB0E8), Color::Hex(0xF0D040),
                            Color::Hex(0x6AD070), Color::Hex(0xB070E0), Color::Hex(0xF08A30)};
    const auto egg = [&](MeshBuilder& b, Vec3 at, float size, int paint) {
        // A painted egg: its colour with a white band round the middle and dots above.
        b.Paint(paints[paint % 6]).Smooth(50);
        {
            const auto e = b.Push(at, engine::kNoRotation, Vec3(1, 1.3f, 1));
            bake::Sphere(b, size, 12, 8);
        }
        b.Paint(Color::Hex(0xF8F6F0));
        {
            const auto band = b.Push(at + Vec3(0, -size * 0.12f, 0));
            bake::Cylinder(b, size * 1.02f, size * 0.22f, 12);
        }
    };
    std::vector<Part> parts;
    {
        PropBuilder p;
        egg(p.b, {0, 0.16f, 0}, 0.12f, 4);
        parts.push_back(Finish("easter_egg", p));
    }
    {
        // A basket of eggs on a cloth, the eggs a node of their own so that they can be hidden when hit.
        Part part{"easter_eggs", {}, {}};
        bake::Model& model = part.model;
        const int root = model.AddNode("easter_eggs");
        model.AddMaterial({.name = "easter_eggs", .baseColor = Color{}});
        MeshBuilder basket("basket");
        basket.Material(0).Smooth(40).Paint(Color::Hex(0xB08850));
        bake::Frustum(basket, 0.22f, 0.3f, 0.2f, 16);
        basket.Paint(Color::Hex(0x8A6838)).Flat();
        bake::BoxBetween(basket, Vec3(-0.3f, 0.2f, -0.02f), Vec3(-0.26f, 0.48f, 0.02f), 0.01f);
        bake::BoxBetween(basket, Vec3(0.26f, 0.2f, -0.02f), Vec3(0.3f, 0.48f, 0.02f), 0.01f);
        bake::BoxBetween(basket, Vec3(-0.3f, 0.46f, -0.02f), Vec3(0.3f, 0.5f, 0.02f), 0.01f);
        model.AddMesh(basket.Build(), model.AddNode("basket", root));
        MeshBuilder eggs("eggs");
        eggs.Material(0);
        for (int i = 0; i < 7; ++i) {
            const float a = float(i) * 0.9f, r = i == 0 ? 0.0f : 0.15f;
            egg(eggs, Vec3(std::cos(a) * r, 0.22f + (i == 0 ? 0.04f : 0.0f), std::sin(a) * r), 0.06f, i);
        }
        model.AddMesh(eggs.Build(), model.AddNode("eggs", root));
        parts.push_back(std::move(part));
    }
    return parts;
}

std::vector<Part> MakeProps() {
    std::vector<Part> parts;
    parts.push_back(Assault("clothing_assault_01", kSteel, kWood, false));
    parts.push_back(Assault("clothing_assault_02", kPolymer, kPolymer, true));
    parts.push_back(Pistol("clothing_pistol_01", kDarkSteel, kPolymer));
    parts.push_back(Pistol("clothing_pistol_02", Color::Hex(0xA8ACB0), Color::Hex(0x3A2A20)));
    parts.push_back(Launcher("clothing_rpg_01", Color::Hex(0x4E5A36), Color::Hex(0x3E4A2E)));
    parts.push_back(Launcher("clothing_RPG_01", Color::Hex(0x5A5040), Color::Hex(0x2E3A22)));
    {
        // A bolt rifle with a long barrel and a telescopic sight.
        PropBuilder p;
        Grip(p, kWood);
        p.Block({-0.02f, -0.25f, 0.04f}, {0.02f, 0.05f, 0.09f}, kSteel);
        p.Block({-0.024f, -0.45f, 0.02f}, {0.024f, -0.2f, 0.08f}, kWood, 0.006f);
        p.Tube(0.07f, -0.25f, -0.8f, 0.01f, kDarkSteel);
        p.Block({-0.02f, 0.05f, -0.02f}, {0.02f, 0.38f, 0.08f}, kWood, 0.008f);
        p.Tube(0.12f, 0.05f, -0.22f, 0.018f, kDarkSteel, 12);
        p.Tube(0.12f, -0.2f, -0.25f, 0.024f, kDarkSteel, 12);
        p.Muzzle(0.07f, -0.8f);
        parts.push_back(Finish("clothing_roduza_01", p));
    }
    {
        PropBuilder p;
        p.Block({-0.012f, -0.02f, -0.05f}, {0.012f, 0.02f, 0.05f}, kPolymer, 0.006f);
        p.Block({-0.003f, -0.2f, -0.01f}, {0.003f, -0.02f, 0.025f}, Color::Hex(0xC8CCD0), 0.001f);
        p.Block({-0.02f, -0.03f, -0.02f}, {0.02f, -0.02f, 0.04f}, kDarkSteel, 0.001f);
        parts.push_back(Finish("clothing_knife_01", p));
    }
    {
        PropBuilder p;
        p.Tube(0.0f, 0.04f, -0.02f, 0.004f, Color::Hex(0xF4F2EC), 6);
        p.Tube(0.0f, 0.055f, 0.04f, 0.0042f, Color::Hex(0xC89050), 6);
        p.Tube(0.0f, -0.02f, -0.025f, 0.0038f, Color::Hex(0xFF6A20), 6);
        auto part = Finish("clothing_cigarette_01", p);
        // Held between the fingers, across the hand.
        part.model.nodes[1].position = {0, -0.04f, 0.03f};
        part.model.nodes[1].rotation = engine::Euler({90, 0, 0});
        parts.push_back(std::move(part));
    }
    for (const auto& [name, body, trim] :
         {std::tuple{"clothing_briefcase_01", Color::Hex(0x3A2418), Color::Hex(0xC8A850)},
          std::tuple{"clothing_briefcase_02", Color::Hex(0xB8BCC0), Color::Hex(0x2A2A2C)}}) {
        PropBuilder p;
        p.Block({-0.008f, -0.03f, -0.05f}, {0.008f, 0.0f, 0.05f}, trim, 0.004f);
        p.Block({-0.05f, -0.36f, -0.22f}, {0.05f, -0.04f, 0.22f}, body, 0.01f);
        p.Block({-0.052f, -0.08f, -0.16f}, {0.052f, -0.05f, -0.12f}, trim, 0.002f);
        p.Block({-0.052f, -0.08f, 0.12f}, {0.052f, -0.05f, 0.16f}, trim, 0.002f);
        parts.push_back(Finish(name, p));
    }
    {
        PropBuilder p;
        p.Block({-0.036f, -0.1f, -0.01f}, {0.036f, 0.05f, 0.008f}, kDarkSteel, 0.006f);
        p.Block({-0.032f, -0.094f, 0.006f}, {0.032f, 0.044f, 0.01f}, Color::Hex(0x4A7AB0), 0.002f);
        parts.push_back(Finish("clothing_phone_01", p));
    }
    {
        PropBuilder p;
        p.Tube(0.0f, 0.02f, -0.85f, 0.008f, kDarkSteel);
        p.b.Paint(Color::Hex(0x1A1A22)).Smooth(40);
        {
            const auto furled = p.b.Push(Vec3(0, -0.8f, 0));
            bake::Frustum(p.b, 0.012f, 0.045f, 0.55f, 10);
        }
        p.Block({-0.015f, 0.0f, -0.04f}, {0.015f, 0.06f, 0.02f}, Color::Hex(0x6A4A30), 0.01f);
        parts.push_back(Finish("clothing_umbrella_01", p));
    }
    {
        // A basket of painted eggs.
        PropBuilder p;
        p.Block({-0.006f, -0.02f, -0.07f}, {0.006f, 0.0f, 0.07f}, Color::Hex(0x9A7040), 0.004f);
        p.b.Paint(Color::Hex(0xB08850)).Smooth(40);
        {
            const auto basket = p.b.Push(Vec3(0, -0.26f, 0));
            bake::Frustum(p.b, 0.09f, 0.13f, 0.12f, 12);
        }
        const Color eggs[] = {Color::Hex(0xE84A6A), Color::Hex(0x4AB0E8), Color::Hex(0xF0D040), Color::Hex(0x6AD070)};
        for (int i = 0; i < 4; ++i) {
            const float a = float(i) * 1.57f;
            p.b.Paint(eggs[i]);
            const auto egg =
                p.b.Push(Vec3(std::cos(a) * 0.05f, -0.13f, std::sin(a) * 0.05f), engine::kNoRotation, Vec3(1, 1.3f, 1));
            bake::Sphere(p.b, 0.03f, 10, 6);
        }
        parts.push_back(Finish("clothing_easter_eggs_01", p));
    }
    // Headsets are worn on the head: a band over the crown, two ear cups and a microphone.
    for (const auto& [name, color] : {std::pair{"clothing_headset_01", Color::Hex(0x1C1C1E)},
                                      std::pair{"clothing_headset_02", Color::Hex(0xE8E8E4)},
                                      std::pair{"clothing_headset_03", Color::Hex(0xC02828)}}) {
        PropBuilder p;
        p.Block({-0.1f, 0.215f, -0.02f}, {0.1f, 0.235f, 0.02f}, color, 0.008f);
        for (float x : {-1.0f, 1.0f}) {
            p.Block({x * 0.09f - 0.006f, 0.1f, -0.015f}, {x * 0.09f + 0.006f, 0.22f, 0.015f}, color, 0.004f);
            p.Block({std::min(x * 0.085f, x * 0.115f), 0.06f, -0.035f},
                    {std::max(x * 0.085f, x * 0.115f), 0.13f, 0.035f}, color, 0.012f);
        }
        p.Block({0.095f, 0.05f, 0.0f}, {0.105f, 0.06f, 0.11f}, kDarkSteel, 0.002f);
        parts.push_back(Finish(name, p));
    }
    return parts;
}

}  // namespace people
