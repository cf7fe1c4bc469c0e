#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"

/// A baked city block read straight from its model, for drawing with the renderer alone: the meshes with
/// their materials and baked light, and the root's template keys.
struct BlockPreview {
    struct Part {
        std::string node;
        std::shared_ptr<engine::Mesh> mesh;
        std::vector<std::shared_ptr<engine::Material>> materials;
        bool lightmapped = false;
    };
    std::vector<Part> parts;
    std::shared_ptr<engine::TextureBase> lightmap;
    engine::Json rootExtras;
    /// Every node's name, its position (models here keep nodes unturned at the root) and its extras.
    struct Node {
        std::string name;
        std::string parent;
        engine::Vec3 position{};
        engine::Quat rotation = engine::kNoRotation;
        engine::Json extras;
    };
    std::vector<Node> nodes;

    /// Reads `<folder>/SceneMap/<name>.glb`. Throws `std::runtime_error` when it cannot. What waits switched off
    /// is left out, unless `switchedOff` names it.
    static BlockPreview Load(const std::filesystem::path& folder, const std::string& name,
                             const std::vector<std::string>& switchedOff = {});
    /// Adds a draw of every part, using lightmap `lightmapIndex` of the environment.
    void Submit(engine::RenderFrame& frame, int lightmapIndex) const;
};
