#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ordered/OrderedComponentManager.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

/// Gives its object a strip of two squares with two texture mappings: under the first each square shows the
/// whole texture, the left one mirrored; under the second the texture runs once across the strip.
class MeshUvTest : public engine::Script {
public:
    void OnStart() override;

    static void Reflect(engine::TypeBuilder<MeshUvTest>& type);
};

/// Announces itself in the logs, then has the lightmap manager install every registered lightmap and point each
/// item's renderers at their entries.
class TestLightMap : public engine::Script {
public:
    void OnCreate() override;
    void OnStart() override;

    static void Reflect(engine::TypeBuilder<TestLightMap>& type);
};

/// Logs each ordered hook with its object's name, to show the order the manager calls its list in.
class TestOrder : public AbsOrderedComponent {
public:
    void OrderOnCreate() override;
    void OrderOnStart() override;
    void OrderOnFrame() override;
    void OrderOnLateFrame() override;
    void OrderOnDestroyed() override;

    static void Reflect(engine::TypeBuilder<TestOrder>& type);
};

/// A data asset with a list of numbers, shared once loaded from the asset "TestData" (a JSON file with an
/// "intList" array).
class TestScriptableObject {
public:
    std::vector<std::int32_t> intList;

    /// The shared instance; empty while "TestData" is missing, and each call tries the load again.
    static std::shared_ptr<TestScriptableObject> Instance();
    /// Loads "TestData", or gives none when it is missing or not such an asset.
    static std::shared_ptr<TestScriptableObject> Create();
    /// Teaches the asset loader the file form of this asset.
    static void RegisterLoader();

private:
    static std::shared_ptr<TestScriptableObject> _instance;
};
