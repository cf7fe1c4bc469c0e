/*
 * Builds a two-square mesh by hand, reloads the lightmaps, logs ordered hooks and loads a small
 * JSON asset, with no state shared between these classes. The three script classes work in the
 * hooks the engine or the ordered manager calls, and their Reflect methods name the base type. The
 * asset class works through static methods: RegisterLoader supplies the parser for .json files,
 * Create looks the asset up, and Instance keeps the result.
 */
#include "devtools/scenes/MeshTestScenes.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Logger.h"
#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "world/lightmaps/Lightmaps.h"

void MeshUvTest::OnStart() {
    auto mesh = std::make_shared<engine::Mesh>();
    // Vertices 0 to 3 are the right square; 4 and 5 are the outer edge of the left one, which
    // shares the seam vertices 0 and 1.
    mesh->SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {-1, 1, 0}});
    mesh->SetNormals(std::vector<engine::Vec3>(6, engine::Vec3{0, 0, -1}));
    // With x to the right and y up, the four triangles run clockwise, matching the normals towards
    // -z.
    mesh->SetIndices(0, {0, 1, 2, 2, 3, 0, 0, 4, 5, 5, 1, 0});
    // The shared seam has u = 0 and both outer edges have u = 1, so the seam needs no doubled
    // vertices.
    mesh->SetUv0({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, 0}, {1, 1}});
    // Here u is (x + 1) / 2: x = -1 gives 0, the seam gives 0.5 and x = 1 gives 1.
    mesh->SetUv1({{0.5f, 0}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}});
    engine::MeshRenderer* renderer = GetGameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) throw std::runtime_error("MeshUvTest needs a mesh renderer on its object");
    renderer->mesh = std::move(mesh);
}

void MeshUvTest::Reflect(engine::TypeBuilder<MeshUvTest>& type) {
    type.Base<engine::Script>();
}

void TestLightMap::OnCreate() {
    engine::SetDebugLogEnabled(true);
    Logger::W("test light map awake");
    engine::LogDebug("test lightmap wake");
}

void TestLightMap::OnStart() {
    LightmapManager::Instance().Reload();
}

void TestLightMap::Reflect(engine::TypeBuilder<TestLightMap>& type) {
    type.Base<engine::Script>();
}

void TestOrder::OrderOnCreate() {
    Logger::D(GetGameObject()->GetName() + ":TestOrder OrderAwake");
}
void TestOrder::OrderOnStart() {
    Logger::D(GetGameObject()->GetName() + "TestOrder OrderStart");
}
void TestOrder::OrderOnFrame() {
    Logger::D(GetGameObject()->GetName() + "TestOrder OrderUpdate");
}
void TestOrder::OrderOnLateFrame() {
    Logger::D(GetGameObject()->GetName() + "TestOrder OrderLateUpdate");
}
void TestOrder::OrderOnDestroyed() {
    Logger::D(GetGameObject()->GetName() + "TestOrder OrderOnDestroy");
}

void TestOrder::Reflect(engine::TypeBuilder<TestOrder>& type) {
    type.Base<AbsOrderedComponent>();
}

std::shared_ptr<TestScriptableObject> TestScriptableObject::_instance;

std::shared_ptr<TestScriptableObject> TestScriptableObject::Instance() {
    if (!_instance) _instance = Create();
    return _instance;
}

std::shared_ptr<TestScriptableObject> TestScriptableObject::Create() {
    // A missing asset is an ordinary answer here, not an error worth a log line.
    if (!engine::Resources::FindFile(typeid(TestScriptableObject), "TestData")) return nullptr;
    return engine::Resources::Load<TestScriptableObject>("TestData");
}

void TestScriptableObject::RegisterLoader() {
    engine::Resources::AddLoader<TestScriptableObject>(
        {".json"}, [](const std::filesystem::path& file, const std::string&) {
            std::ifstream in(file);
            // Text that is not valid JSON makes the parse throw, and so does a missing "intList"
            // or one of the wrong type below, so a broken file never yields an empty asset.
            const nlohmann::json json = nlohmann::json::parse(in);
            auto asset = std::make_shared<TestScriptableObject>();
            asset->intList = json.at("intList").get<std::vector<std::int32_t>>();
            return asset;
        });
}
