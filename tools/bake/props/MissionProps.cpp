// Bakes the props that missions place from their spawn rows, as models under "props/" for the item
// templates to include: road barriers, oil drums, the range's targets, wall, flag and rostrum, and the
// football (the stadium brings its own goals). Each stands on the ground at its origin and faces -z, toward the
// shooter. A range target's board turns about its foot: the node "board". Given a third argument, a folder, it also
// draws pictures of them there.

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bake/kit/Main.h"
#include "bake/kit/model/GlbWriter.h"
#include "bake/kit/model/Shapes.h"
#include "bake/kit/preview/PreviewRenderer.h"

namespace {

using bake::Color;
using bake::MeshBuilder;
using bake::Vec3;

const Color kBarrierRed = Color::Hex(0xC8322A);
const Color kBarrierWhite = Color::Hex(0xEDEAE2);
const Color kDarkSteel = Color::Hex(0x2C2E32);
const Color kWood = Color::Hex(0x8A5E36);
const Color kPaper = Color::Hex(0xEFE6CF);
const Color kTargetRed = Color::Hex(0xB82A22);
const Color kTargetBlack = Color::Hex(0x202022);
const Color kSand = Color::Hex(0xB9A176);
const Color kConcrete = Color::Hex(0x9A9890);

/// A model of one mesh, named after its root.
struct Prop {
    bake::Model model;
    int root = 0;

    explicit Prop(const std::string& name, float shininess = 12) {
        root = model.AddNode(name);
        model.AddMaterial(
            {.name = name,
             .baseColor = Color{},
             .extras = {{"colors", {{"_SpecColor", {0.2, 0.2, 0.2, 1}}}}, {"floats", {{"_Shininess", shininess}}}}});
    }
    void Add(MeshBuilder& builder, const std::string& node, int parent = -1, Vec3 at = {}) {
        model.AddMesh(builder.Build(), model.AddNode(node, parent < 0 ? root : parent, at));
    }
};

MeshBuilder Builder(const std::string& name) {
    MeshBuilder b(name);
    b.Material(0).Flat();
    return b;
}

/// A plastic road barrier in red and white bands on two feet.
bake::Model RoadBarrier() {
    Prop prop("road_barrier_01");
    MeshBuilder b = Builder("model");
    const float width = 2.0f, bottom = 0.25f, top = 1.0f;
    const int bands = 6;
    for (int i = 0; i < bands; ++i) {
        const float x0 = -width / 2 + width * float(i) / bands, x1 = x0 + width / bands;
        b.Paint(i % 2 ? kBarrierWhite : kBarrierRed);
        bake::BoxBetween(b, {x0, bottom, -0.06f}, {x1, top, 0.06f}, 0.01f);
    }
    b.Paint(kDarkSteel);
    for (const float x : {-0.75f, 0.75f}) {
        bake::BoxBetween(b, {x - 0.05f, 0, -0.3f}, {x + 0.05f, 0.06f, 0.3f}, 0.01f);
        bake::BoxBetween(b, {x - 0.03f, 0.05f, -0.03f}, {x + 0.03f, bottom, 0.03f});
    }
    b.Paint(Color::Hex(0xF0B020));
    for (const float x : {-width / 2 + 0.05f, width / 2 - 0.05f}) {
        const auto lamp = b.Push(Vec3(x, top, 0));
        b.Smooth(50);
        bake::Cylinder(b, 0.06f, 0.08f, 10);
        b.Flat();
    }
    prop.Add(b, "model");
    return prop.model;
}

/// A steel drum with two rolled hoops and a lid, painted with a band.
bake::Model OilDrum() {
    Prop prop("oildrum_01", 24);
    MeshBuilder b = Builder("model");
    const float radius = 0.29f, height = 0.88f;
    b.Paint(Color::Hex(0x2A5AA0)).Smooth(50);
    bake::Cylinder(b, radius, height, 18);
    b.Paint(Color::Hex(0xE8C030));
    {
        const auto band = b.Push(Vec3(0, height * 0.42f, 0));
        bake::Cylinder(b, radius + 0.004f, 0.14f, 18);
    }
    b.Paint(Color::Hex(0x1E4A88));
    for (const float y : {height * 0.3f, height * 0.68f}) {
        const auto hoop = b.Push(Vec3(0, y, 0));
        bake::Cylinder(b, radius + 0.012f, 0.025f, 18);
    }
    b.Paint(kDarkSteel);
    {
        const auto lid = b.Push(Vec3(0, height, 0));
        bake::Cylinder(b, radius - 0.02f, 0.01f, 18);
        const auto cap = b.Push(Vec3(0.15f, 0, 0.05f));
        bake::Cylinder(b, 0.03f, 0.025f, 8);
    }
    prop.Add(b, "model");
    return prop.model;
}

/// A range target: a paper face with rings on a wooden frame, turning about its foot (node "board").
bake::Model RangeTarget() {
    Prop prop("shooting_range_01");
    MeshBuilder base = Builder("base");
    base.Paint(kDarkSteel);
    bake::BoxBetween(base, {-0.45f, 0, -0.25f}, {0.45f, 0.08f, 0.25f}, 0.01f);
    prop.Add(base, "base");
    MeshBuilder b = Builder("board");
    b.Paint(kWood);
    for (const float x : {-0.38f, 0.38f})
        bake::BoxBetween(b, {x - 0.03f, 0, -0.03f}, {x + 0.03f, 1.75f, 0.03f}, 0.005f);
    b.Paint(kPaper);
    bake::BoxBetween(b, {-0.35f, 0.55f, -0.015f}, {0.35f, 1.7f, 0.015f});
    // Rings on both faces, so the board reads from either side.
    const float rings[] = {0.3f, 0.22f, 0.14f, 0.06f};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 4; ++i) {
            b.Paint(i % 2 ? kPaper : (i == 3 ? kTargetRed : kTargetBlack)).Smooth(50);
            const float z = (0.016f + 0.002f * float(i)) * (side ? 1.0f : -1.0f);
            const auto ring = b.Push(Vec3(0, 1.15f, z), engine::Euler({side ? 90.0f : -90.0f, 0, 0}));
            bake::Cylinder(b, rings[i], 0.002f, 24);
        }
    }
    b.Flat();
    prop.Add(b, "board", -1, {0, 0.08f, 0});
    return prop.model;
}

/// A low wall of sandbags on a concrete kerb.
bake::Model RangeWall() {
    Prop prop("shootingrang_wall01");
    MeshBuilder b = Builder("model");
    b.Paint(kConcrete);
    bake::BoxBetween(b, {-2.1f, 0, -0.3f}, {2.1f, 0.2f, 0.3f}, 0.02f);
    for (int row = 0; row < 3; ++row) {
        const float y = 0.2f + float(row) * 0.22f, shift = row % 2 ? 0.25f : 0;
        for (int i = 0; i < 8; ++i) {
            const float x = -2.0f + shift + float(i) * 0.5f;
            if (x + 0.24f > 2.05f) continue;
            b.Paint(i % 3 == 1 ? Color::Hex(0xA88F64) : kSand).Smooth(60);
            const auto bag = b.Push(Vec3(x + 0.24f, y + 0.1f, 0), engine::kNoRotation, Vec3(1, 0.42f, 0.6f));
            bake::Sphere(b, 0.25f, 10, 6);
        }
    }
    b.Flat();
    prop.Add(b, "model");
    return prop.model;
}

/// A flag on a pole, the cloth in two colours.
bake::Model Flag() {
    Prop prop("flag_01");
    MeshBuilder b = Builder("model");
    b.Paint(Color::Hex(0xC8CCD0)).Smooth(50);
    bake::Cylinder(b, 0.04f, 5.0f, 10);
    {
        const auto knob = b.Push(Vec3(0, 5.02f, 0));
        bake::Sphere(b, 0.07f, 10, 6);
    }
    b.Flat();
    b.Paint(Color::Hex(0x2A4C8E));
    bake::BoxBetween(b, {0.04f, 4.2f, -0.01f}, {1.44f, 4.95f, 0.01f});
    b.Paint(Color::Hex(0xE8B830));
    bake::BoxBetween(b, {0.04f, 4.48f, -0.012f}, {1.44f, 4.66f, 0.012f});
    b.Paint(kDarkSteel);
    bake::BoxBetween(b, {-0.2f, 0, -0.2f}, {0.2f, 0.1f, 0.2f}, 0.01f);
    prop.Add(b, "model");
    return prop.model;
}

/// A speaker's rostrum on a stepped stage.
bake::Model Rostrum() {
    Prop prop("rostrum_01");
    MeshBuilder b = Builder("model");
    b.Paint(Color::Hex(0x6E2A24));
    bake::BoxBetween(b, {-1.6f, 0, -1.1f}, {1.6f, 0.3f, 1.1f}, 0.02f);
    b.Paint(Color::Hex(0x8A3A30));
    bake::BoxBetween(b, {-1.2f, 0.3f, -0.6f}, {1.2f, 0.5f, 0.9f}, 0.02f);
    b.Paint(kWood);
    bake::BoxBetween(b, {-0.35f, 0.5f, -0.45f}, {0.35f, 1.6f, -0.05f}, 0.02f);
    b.Paint(Color::Hex(0xE0C060));
    bake::BoxBetween(b, {-0.2f, 1.1f, -0.47f}, {0.2f, 1.35f, -0.45f});
    b.Paint(kDarkSteel);
    {
        const auto mic = b.Push(Vec3(0, 1.6f, -0.3f), engine::Euler({-30, 0, 0}));
        bake::Cylinder(b, 0.01f, 0.3f, 6);
    }
    prop.Add(b, "model");
    return prop.model;
}

/// A football in white with dark patches, centred on its origin so that it rolls true.
bake::Model Ball() {
    Prop prop("soccer_02", 30);
    MeshBuilder b = Builder("model");
    b.Paint(Color::Hex(0xF4F2EC)).Smooth(70);
    bake::Sphere(b, 0.11f, 16, 10);
    b.Paint(kTargetBlack);
    // Twelve patches, at the corners of an icosahedron.
    const float t = (1 + std::sqrt(5.0f)) / 2;
    const Vec3 corners[] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                            {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (const Vec3 corner : corners) {
        const Vec3 out = glm::normalize(corner);
        const auto patch = b.Push(out * 0.104f, engine::FromToRotation(engine::kUp, out));
        bake::Cylinder(b, 0.035f, 0.008f, 5);
    }
    prop.Add(b, "model");
    return prop.model;
}

std::vector<bake::Model> MakeProps() {
    return {RoadBarrier(), OilDrum(), RangeTarget(), RangeWall(), Flag(), Rostrum(), Ball()};
}

void DrawPictures(const std::filesystem::path& folder, const std::vector<bake::Model>& models) {
    std::filesystem::create_directories(folder);
    std::vector<bake::Image> pictures;
    for (const bake::Model& model : models) {
        const std::string& name = model.nodes[0].name;
        const float d = name == "soccer_02" ? 1.0f : name == "flag_01" ? 9.0f : 5.0f;
        const float h = name == "soccer_02" ? 0.0f : name == "flag_01" ? 2.5f : 0.7f;
        bake::PreviewCamera camera{
            .position = {d * 0.6f, h + d * 0.3f, -d * 0.8f}, .target = {0, h, 0}, .fovDegrees = 32};
        bake::PreviewRenderer renderer(300, 200, camera);
        renderer.Background(Color::Hex(0x9FB4CC), Color::Hex(0xE4D6C0));
        renderer.Draw(model, bake::Mat4(1), nullptr, 0);
        pictures.push_back(renderer.Finish());
    }
    bake::ContactSheet(pictures, 4).SavePng(folder / "props.png");
}

}  // namespace

int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "props", true, [](const bake::BakerFolders& folders) {
        const std::filesystem::path out = folders.out;
        std::filesystem::create_directories(out / "props");
        const std::vector<bake::Model> models = MakeProps();
        for (const bake::Model& model : models) bake::SaveGlb(model, out / "props" / (model.nodes[0].name + ".glb"));
        if (folders.pictures) DrawPictures(*folders.pictures, models);
    });
}
