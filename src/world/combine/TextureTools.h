#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
struct Image;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

/// Packs the textures of a set of objects into one atlas when it starts, pointing each material's scale and
/// offset at its piece; textures the packer had to shrink are shrunk to that size and packed again, so that
/// every piece is sampled at the size it shows.
class TextureCombiner : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    std::shared_ptr<engine::Texture> combined2Texture;
    int textureSize = 1024;

    static void Reflect(engine::TypeBuilder<TextureCombiner>& type);
    void OnStart() override;

    /// The main texture of each material of each object's renderer, in order (none where there is none).
    std::vector<std::shared_ptr<engine::Texture>> GetTextures(
        const std::vector<engine::Ref<engine::GameObject>>& gos) const;
    /// A new atlas of the textures; each material takes its piece. The pieces, as fractions of the atlas.
    std::vector<engine::Rect> PackAndSetTextures(const std::vector<engine::Ref<engine::GameObject>>& gos,
                                                 const std::vector<std::shared_ptr<engine::Texture>>& textures);
    /// Shrinks the textures that the packer shrank and packs again when any was.
    void CheckSize(const std::shared_ptr<engine::Texture>& cbTexture,
                   const std::vector<engine::Ref<engine::GameObject>>& gos, const std::vector<engine::Rect>& rects,
                   std::vector<std::shared_ptr<engine::Texture>>& textures);
    /// A new texture `factor` times the size of the source, rounded up, resampled from it.
    static std::shared_ptr<engine::Texture> ScaleTexture(const engine::Texture& source, float factor);
};

/// Pastes pieces of pictures into textures.
class Texture2DHelper {
public:
    /// Where a piece of a packaged picture goes in a texture, in pixels.
    struct TextureInfo {
        std::string path;
        int x = 0, y = 0, blockWidth = 0, blockHeight = 0;

        /// "path,x,y,width,height".
        std::string ToString() const;
        /// Reads the five parts; any other number of parts leaves the record as it was.
        void FromString(std::string_view text);
    };

    /// The packaged picture at the path, whole, at (x, y); nothing when there is none.
    static void replaceTexture2D(engine::Texture& target, std::string_view piecePath, int x, int y);
    static void replaceTexture2D(engine::Texture& target, const engine::Texture& piece, int x, int y);
    /// A rectangle of the piece.
    static void replaceTexture2D(engine::Texture& target, const engine::Texture& piece, int x, int y, int sourceX,
                                 int sourceY, int width, int height);
    /// A block of pixels, `width` by `height`.
    static void replaceTexture2D(engine::Texture& target, const engine::Image& pixels, int x, int y, int width,
                                 int height);
    static void replaceTexture2D(engine::Texture&, const TextureInfo&) {}
};

/// Loads copies of packaged textures and pastes pieces into a person's texture. One instance for the game.
class TextureManager {
public:
    enum class TextureState { Normal = 0, Half = 1, Quater = 2 };

    static TextureManager& GetInstance();

    TextureState textureState = TextureState::Normal;

    /// A copy of its own of the packaged texture; none when there is none.
    std::shared_ptr<engine::Texture> Load(std::string_view path) const;
    std::shared_ptr<engine::Texture> LoadWithState(std::string_view path) const { return Load(path); }
    /// Pastes the piece into the main texture of the renderer's material; a failure is logged and changes
    /// nothing.
    void Set(engine::SkinnedMeshRenderer& target, const Texture2DHelper::TextureInfo& textureInfo) const;

private:
    TextureManager();
};

/// An atlas of a list of textures.
class TexturePacker {
public:
    static constexpr int ATLAS_WIDTH = 1024;
    static constexpr int ATLAS_HEIGHT = 1024;
    static constexpr bool ATLAS_MIMAP = false;

    TexturePacker();
    void Add() {}
    /// Packs `textures` into `resultTexture`.
    void Pack();

    std::shared_ptr<engine::Texture> resultTexture;
    std::vector<std::shared_ptr<engine::Texture>> textures;
};
