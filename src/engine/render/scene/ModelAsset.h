#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"

// Models are binary glTF files that load as templates (see docs/architecture.md, "Models").
namespace engine {

class Mesh;
class AnimationClip;
class Material;

/// Everything read from one model file: its meshes, materials and clips by name, and the template that its
/// node tree becomes, whose renderers and animation name those assets as "path#name".
struct ModelAsset {
    std::string path;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    /// The model's name for each material; one that stands for a shared material keeps that one's own.
    std::vector<std::string> materialNames;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    Json templateNode;

    std::shared_ptr<Mesh> FindMesh(std::string_view name) const;
    std::shared_ptr<Material> FindMaterial(std::string_view name) const;
    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;
};

/// Reads a binary glTF made for the asset at `path` (without extension). Textures it names by file load
/// through `Resources` from beside it. Throws `std::runtime_error` with the reason when it cannot.
std::shared_ptr<ModelAsset> ImportModel(std::span<const uint8_t> bytes, const std::string& path);

/// Applies `.mat` keys (`shader`, `queue`, `colors`, `floats`, `vectors`, `textures`) to a material;
/// throws `std::runtime_error` naming the key at fault.
void ApplyMaterialKeys(Material& material, const Json& keys);

/// Lets `Resources` load textures (.png), materials (.mat, and `model#name`), meshes and clips
/// (`model#name`), models as templates (.glb), and points the shader library at the asset folder's
/// `shaders/`. Call after `Resources::SetRoot`.
void AddRenderAssetLoaders();

}  // namespace engine
