// The show stage of the menus' weapon preview: a dark studio floor under a dusk studio sky, and the turntable
// that each weapon camera rig puts under its class of gun. The gun stands at the origin, barrel along +z.

#include "bake/screens/WeaponStage.h"

#include <filesystem>

#include "bake/kit/model/GlbWriter.h"
#include "bake/kit/model/MeshBuilder.h"
#include "bake/kit/model/Model.h"
#include "bake/kit/model/Shapes.h"

namespace {

using bake::Color;
using bake::Vec3;

// Below the lowest point of any gun, and of any plinth the rigs stand under their class of gun.
constexpr float kFloor = -0.32f;

bake::Material Matte() {
    bake::Material matte;
    matte.name = "stage";
    matte.baseColor = Color{1, 1, 1, 1};
    return matte;
}

/// A turntable of radius 1 with its top at the origin, which each rig scales to its class of gun.
void BakePlinth(const std::filesystem::path& file) {
    bake::Model model;
    const int root = model.AddNode("plinth");
    model.nodes[std::size_t(root)].extras = {{"layer", "Item1"}};
    model.AddMaterial(Matte());
    bake::MeshBuilder table("table");
    table.Material(0).Smooth(40);
    {
        auto base = table.Push(Vec3(0, -0.12f, 0));
        table.Paint(Color::Hex(0x3A4452));
        bake::Frustum(table, 1.0f, 0.95f, 0.08f, 64);
        auto rim = table.Push(Vec3(0, 0.08f, 0));
        table.Paint(Color::Hex(0xD99022));
        bake::Cylinder(table, 0.955f, 0.015f, 64);
        auto top = table.Push(Vec3(0, 0.015f, 0));
        table.Paint(Color::Hex(0x4A5668));
        bake::Frustum(table, 0.93f, 0.9f, 0.025f, 64);
    }
    model.AddMesh(table.Build(), model.AddNode("table", root));
    bake::SaveGlb(model, file);
}

}  // namespace

void BakeWeaponStage(const std::filesystem::path& out) {
    bake::Model model;
    const int root = model.AddNode("Scene_WeaponShow");
    // The stage draws only for the gun camera, and brings the studio's light and sky. Colours go as numbers,
    // since a text starting with "#" in a model names a part of the model.
    model.nodes[std::size_t(root)].extras = {{"layer", "Item1"},
                                             {"components",
                                              {{"RenderSettings",
                                                {{"ambientSky", {0.486, 0.553, 0.651, 1.0}},
                                                 {"ambientGround", {0.227, 0.204, 0.188, 1.0}},
                                                 {"fog", true},
                                                 {"fogColor", {0.165, 0.200, 0.251, 1.0}},
                                                 {"fogStart", 3.0},
                                                 {"fogEnd", 14.0},
                                                 {"skyZenith", {0.106, 0.145, 0.200, 1.0}},
                                                 {"skyHorizon", {0.333, 0.376, 0.431, 1.0}},
                                                 {"skyGround", {0.125, 0.149, 0.180, 1.0}},
                                                 {"sunGlow", {0.949, 0.761, 0.478, 1.0}},
                                                 {"cloudCount", 0}}}}}};
    model.AddMaterial(Matte());

    bake::MeshBuilder floor("floor");
    floor.Material(0).Smooth(40).Paint(Color::Hex(0x262C34));
    {
        auto at = floor.Push(Vec3(0, kFloor, 0));
        bake::Cylinder(floor, 9.0f, 0.02f, 64);
    }
    const int node = model.AddNode("floor", root);
    model.AddMesh(floor.Build(), node);
    std::filesystem::create_directories(out / "weapon_camera");
    bake::SaveGlb(model, out / "weapon_camera" / "Scene_WeaponShow.glb");
    BakePlinth(out / "weapon_camera" / "plinth.glb");
}
