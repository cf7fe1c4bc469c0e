// Bakes the city's blocks from content/city/city.json: for each block a model under SceneMap/ with its
// lightmap, named points and colliders, and for each playable block its navigation mesh. Prints what each
// block costs to draw.

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <thread>

#include "bake/city/Geometry.h"
#include "bake/city/Paint.h"
#include "bake/city/Plan.h"
#include "bake/kit/Main.h"
#include "bake/kit/light/Lightmapper.h"
#include "bake/kit/model/GlbWriter.h"
#include "bake/kit/model/Model.h"
#include "engine/base/Files.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace {

using namespace city;
using engine::Json;

// The shader's name travels in the material's extras, beside the texture's file name.
bake::Material MakeMaterial(std::string name, std::string texture, std::string shader) {
    bake::Material material;
    material.name = std::move(name);
    material.texture = std::move(texture);
    material.extras = {{"shader", std::move(shader)}};
    return material;
}

// Every block's model gets this same list in this same order, whether or not the block uses each
// entry. The tiles_N and tiles_lit_N materials share one picture per style and differ only in
// shader.
void AddMaterials(bake::Model& model) {
    model.AddMaterial(MakeMaterial("facades", "city_facades.png", "Lightmapped"));
    model.AddMaterial(MakeMaterial("road", "city_road.png", "LightmappedGround"));
    model.AddMaterial(MakeMaterial("paving", "city_paving.png", "LightmappedGround"));
    model.AddMaterial(MakeMaterial("cobbles", "city_cobbles.png", "LightmappedGround"));
    model.AddMaterial(MakeMaterial("grass", "city_grass.png", "LightmappedGround"));
    model.AddMaterial(MakeMaterial("roof", "city_roof.png", "Lightmapped"));
    model.AddMaterial(MakeMaterial("props", "", "Diffuse"));
    for (int style = 0; style < kStyleCount; ++style)
        model.AddMaterial(
            MakeMaterial(fmt::format("tiles_{}", style), fmt::format("city_tiles_{}.png", style), "Lightmapped"));
    for (int style = 0; style < kStyleCount; ++style)
        model.AddMaterial(
            MakeMaterial(fmt::format("tiles_lit_{}", style), fmt::format("city_tiles_{}.png", style), "Diffuse"));
    model.AddMaterial(MakeMaterial("seats", "city_seats.png", "Lightmapped"));
    model.AddMaterial(MakeMaterial("lamp_glow", "", "Unlit"));
    model.AddMaterial(MakeMaterial("lamp_pool", "city_lamp_pool.png", "Glow"));
}

Json Vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

/// The triangles of a box, for the navigation mesh to step round.
void AddBoxTriangles(const Solid& solid, std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices,
                     std::vector<std::uint8_t>& areas) {
    const Quat turn = engine::Euler({0, solid.yaw, 0});
    const Vec3 h = solid.size * 0.5f;
    // Indices are offset by the vertices already present, so boxes can be appended one after
    // another to the same arrays.
    const auto first = std::uint32_t(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs of x, y and z: i = 5 is binary 101 and gives (+x,
        // -y, +z). The face table below relies on this numbering.
        const Vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(solid.centre + turn * corner);
    }
    // Each face as two triangles; their winding does not matter for an obstacle.
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        // A face's corners 0 to 3 split into triangles 0,1,2 and 0,2,3. One area is pushed per
        // triangle, keeping areas a third as long as indices; a box adds 12 triangles. Area 0 sets
        // them apart from the walkable kNavGroundArea.
        for (const int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + std::uint32_t(f[k]));
        areas.push_back(0);
        areas.push_back(0);
    }
}

struct Counts {
    int triangles = 0;
    int primitives = 0;
};

Counts Count(const bake::Model& model) {
    Counts counts;
    for (const bake::Mesh& mesh : model.meshes) {
        counts.triangles += mesh.TriangleCount();
        // Primitives without indices draw nothing and are left out, so this number matches the
        // draws that get printed.
        for (const bake::Primitive& primitive : mesh.primitives) counts.primitives += primitive.indices.empty() ? 0 : 1;
    }
    return counts;
}

// Takes one block from plan to files. The order matters: triangle sums, sight lines and the
// lightmap all read the meshes, and addMesh then moves those meshes into the model. The collision
// solids and walkable vertices are not moved, so the navigation mesh can be built from them at the
// end. A blocked view throws before any file of this block is written.
void BakeBlock(const City& city, const Block& block, const bake::TextureAtlas& atlas,
               const std::filesystem::path& out) {
    const auto start = std::chrono::steady_clock::now();
    BlockMeshes meshes = BuildBlock(block, city.street, atlas);
    const auto sum = [](const std::vector<bake::Mesh>& pieces) {
        int n = 0;
        for (const bake::Mesh& mesh : pieces) n += mesh.TriangleCount();
        return n;
    };
    // Counted now, because the meshes are moved out further down.
    const int groundTriangles = meshes.ground.TriangleCount(), buildingTriangles = sum(meshes.buildings),
              propTriangles = sum(meshes.props);
    const bool lit = block.kind != BlockKind::Skyline && block.kind != BlockKind::Hills;

    bake::RayScene scene;
    // The lamps' meshes are left out of the ray scene, so they neither block a view nor take part
    // in the light's rays.
    scene.Add(meshes.ground);
    for (const bake::Mesh& mesh : meshes.buildings) scene.Add(mesh);
    for (const bake::Mesh& mesh : meshes.props) scene.Add(mesh);
    scene.Build();
    for (const auto& [from, to] : block.views) {
        const Vec3 direction = glm::normalize(to - from);
        // The ray ends 0.3 short of the target, so a surface right at the target does not count as
        // an obstacle: for points 10 apart, the search covers 9.7. A negative result means nothing
        // was hit.
        const float hit = scene.Hit(from, direction, glm::length(to - from) - 0.3f);
        if (hit >= 0) {
            const Vec3 at = from + direction * hit;
            throw std::runtime_error(
                fmt::format("block \"{}\": the view from ({}, {}, {}) to ({}, {}, {}) is blocked at ({}, {}, {})",
                            block.name, from.x, from.y, from.z, to.x, to.y, to.z, at.x, at.y, at.z));
        }
    }

    // Kept without an extension because it serves twice: with ".png" as the file to write, and
    // bare as the asset name in the LightmapItem component.
    const std::string lightmapAsset = "SceneMap/" + block.name + "_lightmap";
    if (lit) {
        const bool play = IsPlayable(block.kind);
        const bool alone = block.kind == BlockKind::Stadium || block.kind == BlockKind::Range;
        // The stadium and the range are tested first and get 1.0; other playable blocks get 0.45
        // and the remaining lit ones 1.2. Targets hold pointers into meshes, so the meshes must
        // stay in place until the lightmap is baked.
        std::vector<bake::LightmapTarget> targets = {{&meshes.ground, Mat4(1), alone ? 1.0f : play ? 0.45f : 1.2f}};
        for (bake::Mesh& mesh : meshes.buildings) {
            if (mesh.TriangleCount() > 0) targets.push_back({&mesh, Mat4(1), play ? 0.4f : 1.0f});
        }
        bake::LightSettings settings;
        settings.skySamples = play ? 24 : 12;
        settings.sunSamples = play ? 4 : 2;
        // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into
        // one thread and caps large machines at eight.
        settings.threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
        const bake::Image lightmap = bake::BakeLightmap(targets, scene, settings);
        lightmap.SavePng(out / (lightmapAsset + ".png"));
    }

    bake::Model model;
    AddMaterials(model);
    const int root = model.AddNode(block.name);
    Json components = Json::object();
    std::vector<std::string> lightmapped;
    // Empty meshes leave no node behind. The mesh's name carries the block's name, as in
    // "b03_ground", while the node is plain "ground". The lightmapped flag is read before the
    // move, and the caller's mesh must not be used afterwards.
    const auto addMesh = [&](bake::Mesh& mesh, const std::string& name) {
        if (mesh.TriangleCount() == 0) return;
        mesh.name = block.name + "_" + name;
        const int node = model.AddNode(name, root);
        if (mesh.lightmapped) lightmapped.push_back(name);
        model.AddMesh(std::move(mesh), node);
    };
    addMesh(meshes.ground, "ground");
    for (std::size_t i = 0; i < meshes.buildings.size(); ++i)
        addMesh(meshes.buildings[i], fmt::format("buildings_{}", i));
    for (std::size_t i = 0; i < meshes.props.size(); ++i) addMesh(meshes.props[i], fmt::format("props_{}", i));
    // The lamps' lights wait switched off: a mission keeps the afternoon, the dusk scene switches them on.
    if (meshes.lamps.TriangleCount() > 0) {
        // addMesh returns no index, so the node's index is taken beforehand as the current node
        // count. This holds only because the check above ensures that addMesh will really add a
        // node.
        const int lampsNode = int(model.nodes.size());
        addMesh(meshes.lamps, "lamps");
        model.nodes[std::size_t(lampsNode)].extras = {{"active", false}};
    }
    if (lit) {
        Json infos = Json::array();
        for (const std::string& name : lightmapped) {
            // A block has one lightmap, hence index 0 and a tiling of 1 with offset 0. The path
            // equals the name because these nodes hang directly under the root.
            infos.push_back(
                {{"name", name}, {"path", name}, {"lightmapIndex", 0}, {"lightmapTilingOffset", {1, 1, 0, 0}}});
        }
        components["LightmapItem"] = {{"lightmaps", Json::array({{{"lightmapFar", lightmapAsset}}})},
                                      {"rootTransform", "."},
                                      {"lightmapInfos", infos}};
    }
    if (IsPlayable(block.kind)) {
        const int points = model.AddNode("points", root);
        Json paths = Json::array();
        for (const Point& point : block.points) {
            model.AddNode(point.name, points, point.position, engine::Euler({0, point.yaw, 0}));
            // Paths are relative to the block's root, for example "points/roof_lookout".
            paths.push_back("points/" + point.name);
        }
        components["SceneMapBlock"] = {{"publicPositionParent", "points"}, {"publicPositions", paths}};
    }
    // One collider with its hit answer per building, the ground included; cover on the layer that thermal sight sees
    // through.
    const int colliders = model.AddNode("colliders", root);
    // Scenery colliders lie on the default layer, the cover among them on its own.
    model.nodes[std::size_t(colliders)].extras = {{"layer", "Default"}};
    // A copy, so that the ground and pavement slabs added below become colliders without also
    // entering the navigation mesh as obstacles; that is built later from meshes.solids.
    std::vector<Solid> solids = meshes.solids;
    const float margin = block.kind == BlockKind::Stadium || block.kind == BlockKind::Range ? 400.0f : 0.0f;
    for (const Rect& area : block.areas) {
        // The margin is added on both sides: at the stadium or the range, an area 100 wide gets a
        // ground box 900 wide.
        const Vec2 c = area.Centre(), s = area.Size() + 2 * margin;
        // Centred at -0.25 and 0.5 thick, the slab has its top face at height 0.
        solids.push_back({block.name + "_ground", Vec3(c.x, -0.25f, c.y), Vec3(s.x, 0.5f, s.y), 0, false});
    }
    for (const Island& island : block.islands) {
        const Vec2 c = island.area.Centre(), s = island.area.Size();
        // The box runs from height 0 to 0.15, standing on the ground slab's top.
        solids.push_back({"pavement", Vec3(c.x, 0.075f, c.y), Vec3(s.x, 0.15f, s.y), 0, false});
    }
    std::map<std::string, int> used;
    for (const Solid& solid : solids) {
        // The first solid of a name keeps it and later ones are numbered, so three called "car"
        // become "car", "car_1" and "car_2".
        const int n = used[solid.name]++;
        const std::string name = n == 0 ? solid.name : fmt::format("{}_{}", solid.name, n);
        const int node = model.AddNode(name, colliders, solid.centre, engine::Euler({0, solid.yaw, 0}));
        Json extras = {{"components",
                        {{"BoxCollider", {{"size", Vec(solid.size)}}},
                         {"BackgroundItem", {{"hitSound", "hit_ground"}, {"hitEffect", "hole"}}}}}};
        if (solid.cover) extras["layer"] = "Scene1";
        model.nodes[std::size_t(node)].extras = extras;
    }
    for (const Solid& trigger : meshes.triggers) {
        const int node = model.AddNode(trigger.name, colliders, trigger.centre);
        model.nodes[std::size_t(node)].extras = {
            {"layer", "Nav"},
            {"components",
             {{"BoxCollider", {{"size", Vec(trigger.size)}, {"isTrigger", true}}}, {"Goal", Json::object()}}}};
    }
    // The emptiness check protects front() below, which is undefined on an empty vector.
    if (IsPlayable(block.kind) && !meshes.walkVertices.empty()) {
        // The block's navigation region: its mesh, and a box over everything walkable, up past the roofs, that
        // says which points the region serves.
        Vec3 low = meshes.walkVertices.front(), high = low;
        for (const Vec3& v : meshes.walkVertices) {
            low = glm::min(low, v);
            high = glm::max(high, v);
        }
        // For walkable heights from 0 to 0.15, the box spans -1 to 60.15. The node sits at the
        // middle of the widened box and the collider takes its full size, so both must be computed
        // after these two lines.
        low.y -= 1;
        high.y += 60;
        const int node = model.AddNode("navigation", root, (low + high) * 0.5f);
        model.nodes[std::size_t(node)].extras = {
            {"layer", "Nav"},
            {"components",
             {{"BoxCollider", {{"size", Vec(high - low)}, {"isTrigger", true}}},
              {"NavManagerProvider", {{"mNavmeshData", "navigation/" + block.name}}}}}};
    }
    // A block that is neither lit nor playable has collected nothing here, and its root stays
    // without extras.
    if (!components.empty()) model.nodes[std::size_t(root)].extras = {{"components", components}};
    // Counted on the finished model, so the printed total includes the lamps, which the ground,
    // building and prop sums leave out.
    const Counts counts = Count(model);
    bake::SaveGlb(model, out / "SceneMap" / (block.name + ".glb"));

    if (IsPlayable(block.kind)) {
        std::vector<Vec3> vertices = meshes.walkVertices;
        std::vector<std::uint32_t> indices = meshes.walkIndices;
        // The walkable triangles get the ground area first; the boxes then append their vertices,
        // indices and areas together, so the arrays stay in step.
        std::vector<std::uint8_t> areas(indices.size() / 3, engine::kNavGroundArea);
        for (const Solid& solid : meshes.solids) AddBoxTriangles(solid, vertices, indices, areas);
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.3f;
        settings.cellHeight = 0.1f;
        const auto blob = engine::BuildNavMeshBlob({vertices, indices, areas}, settings);
        // The file's name has to agree with mNavmeshData on the navigation node, which holds the
        // same path without ".nav".
        engine::WriteFile(out / "navigation" / (block.name + ".nav"),
                          std::string_view(reinterpret_cast<const char*>(blob.data()), blob.size()));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "city: %-10s %6d triangles (ground %d, buildings %d, props %d), %2d draws, %3zu buildings, %4zu props, "
        "%3zu points, %.1f s\n",
        block.name.c_str(), counts.triangles, groundTriangles, buildingTriangles, propTriangles, counts.primitives,
        block.buildings.size(), block.props.size(), block.points.size(), seconds);
}

}  // namespace

int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "city", false, [](const bake::BakerFolders& folders) {
        const std::filesystem::path content = folders.content;
        const std::filesystem::path out = folders.out;
        // Both folders are made first, since the pictures, models and navigation files below are
        // written straight into them.
        std::filesystem::create_directories(out / "SceneMap");
        std::filesystem::create_directories(out / "navigation");
        const City city = LoadCity(content / "city" / "city.json");
        // The atlas is painted before any block because BuildBlock needs it for every one of them.
        const bake::TextureAtlas atlas = PaintFacades(city);
        atlas.Page().SavePng(out / "SceneMap" / "city_facades.png");
        PaintGround(out / "SceneMap");
        PaintTiles(out / "SceneMap");
        PaintSeats(out / "SceneMap");
        PaintLampPool(out / "SceneMap");
        // The main screen's dusk scene shows the old town with its lights on.
        PaintFacades(city, true).Page().SavePng(out / "SceneMap" / "city_facades_dusk.png");
        PaintTiles(out / "SceneMap", true);
        // An exception from one block leaves this loop, so the blocks after it are not baked in
        // that run.
        for (const Block& block : city.blocks) BakeBlock(city, block, atlas, out);
    });
}
