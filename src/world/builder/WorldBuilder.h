#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class Material;
}  // namespace engine

// An edit-time layout tool: a tree of item components, each built by its processor into a separate tree of
// plain objects that mirrors it. Nothing in the running game calls it.

class AbsWBItem;

/// Settings that build one kind of item's content under its result object.
class AbsWBProcessor {
public:
    virtual ~AbsWBProcessor() = default;
    virtual void Process(AbsWBItem& item, engine::GameObject& targetGo) = 0;

protected:
    /// A copy of `srcGo` under `parentGo`, every active object of it renamed `newName` + "_" + its name, and the
    /// copy itself named `newName`.
    static engine::GameObject* NewGo(const engine::GameObject& srcGo, engine::GameObject& parentGo,
                                     const std::string& newName);
    /// The processor's own container under `targetGo`, named after both.
    static engine::GameObject& Container(engine::GameObject& targetGo, const std::string& processorName);
};

class AbsWBItem : public engine::Script {
public:
    engine::Ref<engine::GameObject> targetGo;
    std::shared_ptr<AbsWBProcessor> processor;

    static void Reflect(engine::TypeBuilder<AbsWBItem>& type);
    virtual void OnBuild() = 0;
    virtual engine::GameObject* Build();
    virtual void ResetTargetGo();
};

class WBItem : public AbsWBItem {
public:
    static void Reflect(engine::TypeBuilder<WBItem>& type);
    void OnBuild() override;
};

class WorldBuilder : public AbsWBItem {
public:
    std::string targetName = "WB";
    static void Reflect(engine::TypeBuilder<WorldBuilder>& type);
    void OnBuild() override;
};

class SingleWBItem : public WBItem {
public:
    static void Reflect(engine::TypeBuilder<SingleWBItem>& type);
};

class TileWBItem : public WBItem {
public:
    engine::Vec3 euler{90, 0, 0};
    int xCount = 21;
    int yCount = 21;
    float xWidth = 5;
    float yWidth = 5;
    float xSpacing = 0;
    float ySpacing = 0;
    /// One column of flags per x; a set flag is a filled cell.
    std::vector<std::vector<bool>> tiles;

    static void Reflect(engine::TypeBuilder<TileWBItem>& type);
};

class WallWBItem : public WBItem {
public:
    int xCount = 20;
    int yCount = 20;
    /// x: the cell size; y: the wall height.
    engine::Vec3 size{1, 3, 0.2f};
    std::vector<std::vector<int>> xWalls;
    std::vector<std::vector<int>> yWalls;
    int wallType = 1;

    static void Reflect(engine::TypeBuilder<WallWBItem>& type);
    int GetWallCount() const;
};

class BuildingWBItem : public WBItem {
public:
    int totalFloor = 10;
    engine::Vec3 scale{1, 1, 1};
    static void Reflect(engine::TypeBuilder<BuildingWBItem>& type);
};

template <class T>
class AbsWBProcessorT : public AbsWBProcessor {
public:
    void Process(AbsWBItem& item, engine::GameObject& targetGo) override {
        if (T* typed = item.GetGameObject()->GetComponent<T>()) OnProcess(*typed, targetGo);
    }
    virtual void OnProcess(T& item, engine::GameObject& targetGo) = 0;
};

class SingleWBProcessor : public AbsWBProcessorT<SingleWBItem> {
public:
    std::shared_ptr<engine::GameObject> singleGo;
    void OnProcess(SingleWBItem& item, engine::GameObject& targetGo) override;
};

class TileWBProcessor : public AbsWBProcessorT<TileWBItem> {
public:
    std::shared_ptr<engine::GameObject> empty;
    /// Indexed by tile class, 0 to 19.
    std::vector<std::shared_ptr<engine::GameObject>> tiles;
    void OnProcess(TileWBItem& item, engine::GameObject& targetGo) override;
    /// The class of cell (x, y) from its empty neighbours, -1 to 19.
    static int GetIndex(int x, int y, const TileWBItem& item);
    /// Which template a filled cell takes, or a negative number for none.
    static int Choose(int i, int j, const TileWBItem& item);
};

class WallWBProcessor : public AbsWBProcessorT<WallWBItem> {
public:
    std::shared_ptr<engine::Material> wallMat;
    void OnProcess(WallWBItem& item, engine::GameObject& targetGo) override;
};

class BuildingWBProcessor : public AbsWBProcessorT<BuildingWBItem> {
public:
    std::shared_ptr<engine::GameObject> roofGo, floorGo, baseGo;
    void OnProcess(BuildingWBItem& item, engine::GameObject& targetGo) override;
    /// The world box round `go` and every active renderer on and beneath it, starting empty at its position.
    static engine::Bounds GetBounds(const engine::GameObject& go);
};
