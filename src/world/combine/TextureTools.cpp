/*
 * Packs textures into atlases and pastes pieces into existing ones. TextureCombiner gathers the
 * main textures of its objects' materials, packs them, points the materials at their rectangles,
 * and packs once more if a texture was larger than its place. Its steps share one index: texture,
 * rectangle and material k belong together. Texture2DHelper copies pixel blocks and reads or
 * writes the text record of a piece, which TextureManager uses to paste a loaded texture into a
 * renderer's material. TexturePacker fills one atlas from a plain list.
 */
#include "world/combine/TextureTools.h"

#include <cmath>
#include <exception>
#include <map>

#include "core/Logger.h"
#include "core/device/SysInfoManager.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

namespace {

/// Each material of each object's renderer, in order.
std::vector<std::shared_ptr<Material>> MaterialsOf(const std::vector<Ref<GameObject>>& gos) {
    std::vector<std::shared_ptr<Material>> materials;
    for (const Ref<GameObject>& object : gos) {
        const GameObject* live = object.TryGet();
        const MeshRenderer* renderer = live ? live->GetComponent<MeshRenderer>() : nullptr;
        if (!renderer) continue;
        // Null materials stay in the list: dropping them here would be harmless only if both the
        // gathering and the packing step saw the same gaps, as the two match their lists by
        // position.
        for (const auto& material : renderer->materials) materials.push_back(material);
    }
    return materials;
}

}  // namespace

void TextureCombiner::Reflect(TypeBuilder<TextureCombiner>& type) {
    type.Base<Script>()
        .Field("gameObjects", &TextureCombiner::gameObjects)
        .Field("combined2Texture", &TextureCombiner::combined2Texture)
        .Field("textureSize", &TextureCombiner::textureSize);
}

void TextureCombiner::OnStart() {
    // The textures must be gathered before packing, which puts the atlas in each material's main
    // texture slot; gathered later, the list would hold the atlas itself.
    std::vector<std::shared_ptr<Texture>> textures = GetTextures(gameObjects);
    const std::vector<Rect> rects = PackAndSetTextures(gameObjects, textures);
    CheckSize(combined2Texture, gameObjects, rects, textures);
}

std::vector<std::shared_ptr<Texture>> TextureCombiner::GetTextures(const std::vector<Ref<GameObject>>& gos) const {
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& material : MaterialsOf(gos)) {
        textures.push_back(material ? std::dynamic_pointer_cast<Texture>(material->GetTexture("_MainTex")) : nullptr);
    }
    return textures;
}

std::vector<Rect> TextureCombiner::PackAndSetTextures(const std::vector<Ref<GameObject>>& gos,
                                                      const std::vector<std::shared_ptr<Texture>>& textures) {
    combined2Texture = std::make_shared<Texture>(textureSize, textureSize);
    combined2Texture->SetMipmaps(true);
    const std::vector<Rect> rects = combined2Texture->PackTextures(textures, 0, textureSize);
    const std::vector<std::shared_ptr<Material>> materials = MaterialsOf(gos);
    // Scale and offset do the mapping, so the meshes stay untouched. With a rectangle at (0.5, 0)
    // of size 0.25 by 0.5, the coordinate (1, 1) lands on (0.75, 0.5). The materials are changed
    // in place, so other renderers that hold one of them show the atlas too.
    for (std::size_t k = 0; k < materials.size() && k < rects.size(); ++k) {
        if (!materials[k]) continue;
        materials[k]->SetTexture("_MainTex", combined2Texture);
        materials[k]->SetTextureScale("_MainTex", {rects[k].width, rects[k].height});
        materials[k]->SetTextureOffset("_MainTex", {rects[k].x, rects[k].y});
    }
    return rects;
}

void TextureCombiner::CheckSize(const std::shared_ptr<Texture>& cbTexture, const std::vector<Ref<GameObject>>& gos,
                                const std::vector<Rect>& rects, std::vector<std::shared_ptr<Texture>>& textures) {
    if (!cbTexture) return;
    const float width = float(cbTexture->Width()), height = float(cbTexture->Height());
    std::map<const Texture*, bool> resized;
    bool needResize = false;
    for (std::size_t k = 0; k < rects.size() && k < textures.size(); ++k) {
        Texture* texture = textures[k].get();
        if (!texture) continue;
        // Rectangles are fractions of the atlas: a width of 0.125 in an atlas 1024 wide is 128
        // pixels, so a texture 256 wide is resized to 128. One side being too large is enough, and
        // both sides then take the new size.
        const int newWidth = int(rects[k].width * width), newHeight = int(rects[k].height * height);
        if (newWidth >= texture->Width() && newHeight >= texture->Height()) continue;
        if (!resized.contains(texture)) {
            // A texture met again keeps the size it was given the first time.
            Logger::D("!textureMap.Contains");
            Logger::D("newWith:" + std::to_string(newWidth));
            Logger::D("newHeight:" + std::to_string(newHeight));
            Logger::D("texture.width:" + std::to_string(texture->Width()));
            Logger::D("texture.height:" + std::to_string(texture->Height()));
            texture->Resize(newWidth, newHeight);
            resized[texture] = true;
            needResize = true;
        }
    }
    if (!needResize) return;
    Logger::D("needResize");
    // The resized textures are the same objects the list points to, so the list can be packed
    // again as it is. When cbTexture is the member combined2Texture, as from OnStart, this call
    // replaces it, so its size is read beforehand. The second result is not checked again.
    PackAndSetTextures(gos, textures);
}

std::shared_ptr<Texture> TextureCombiner::ScaleTexture(const Texture& source, float factor) {
    // Rounds up and keeps at least one pixel a side: 5 pixels at a factor of 0.5 become 3, and a
    // factor of 0 gives 1.
    const int width = std::max(1, int(std::ceil(float(source.Width()) * factor)));
    const int height = std::max(1, int(std::ceil(float(source.Height()) * factor)));
    return std::make_shared<Texture>(source.Pixels().Resized(width, height));
}

// The field order must match FromString. A path with a comma in it would read back as more than
// five parts and be refused.
std::string Texture2DHelper::TextureInfo::ToString() const {
    return path + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(blockWidth) + "," +
           std::to_string(blockHeight);
}

void Texture2DHelper::TextureInfo::FromString(std::string_view text) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(',', start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (parts.size() != 5) return;
    // The numbers go into a separate record first, so a failure at the last one cannot leave this
    // one half changed. An empty number or one too large for an int throws; digits followed by
    // letters, such as 12px, read as 12.
    TextureInfo read;
    try {
        read = {parts[0], std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3]), std::stoi(parts[4])};
    } catch (const std::exception&) {
        return;  // A number that is no number leaves the record as it was.
    }
    *this = read;
}

void Texture2DHelper::replaceTexture2D(Texture& target, std::string_view piecePath, int x, int y) {
    // A piece that cannot be loaded leaves the target as it was.
    if (const auto piece = Resources::Load<Texture>(piecePath)) replaceTexture2D(target, *piece, x, y);
}

void Texture2DHelper::replaceTexture2D(Texture& target, const Texture& piece, int x, int y) {
    target.SetPixels(x, y, piece.Pixels());
}

void Texture2DHelper::replaceTexture2D(Texture& target, const Texture& piece, int x, int y, int sourceX, int sourceY,
                                       int width, int height) {
    target.SetPixels(x, y, piece.GetPixels(sourceX, sourceY, width, height));
}

void Texture2DHelper::replaceTexture2D(Texture& target, const Image& pixels, int x, int y, int width, int height) {
    // The block has the size asked for, so width and height decide the area written, not the
    // image's own size.
    Image block(width, height);
    block.Paste(pixels, 0, 0);
    target.SetPixels(x, y, block);
}

TextureManager& TextureManager::GetInstance() {
    static TextureManager instance;
    return instance;
}

TextureManager::TextureManager()
    : textureState(SysInfoManager::IsSysLevelHigh() ? TextureState::Normal : TextureState::Half) {}

std::shared_ptr<Texture> TextureManager::Load(std::string_view path) const {
    // The caller gets a new texture built from the loaded pixels, so pasting into it leaves the
    // loaded one alone.
    const auto packaged = Resources::Load<Texture>(path);
    return packaged ? std::make_shared<Texture>(packaged->Pixels()) : nullptr;
}

void TextureManager::Set(SkinnedMeshRenderer& target, const Texture2DHelper::TextureInfo& textureInfo) const {
    // Each check throws before the first write, so a missing material, texture or piece leaves the
    // target unchanged and ends in the log, not at the caller. The paste goes into the texture the
    // material already holds, so other materials using that texture change with it.
    try {
        const std::shared_ptr<Material> material = target.GetSharedMaterial();
        if (!material) throw std::runtime_error("the renderer has no material");
        auto texture = std::dynamic_pointer_cast<Texture>(material->GetTexture("_MainTex"));
        if (!texture) throw std::runtime_error("the material has no texture to paste into");
        const auto piece = Load(textureInfo.path);
        if (!piece) throw std::runtime_error("no texture at " + textureInfo.path);
        texture->SetPixels(textureInfo.x, textureInfo.y, piece->Pixels());
        material->SetTexture("_MainTex", texture);
    } catch (const std::exception& error) {
        Logger::E(error);
    }
}

TexturePacker::TexturePacker() : resultTexture(std::make_shared<Texture>(ATLAS_WIDTH, ATLAS_HEIGHT)) {
    resultTexture->SetMipmaps(ATLAS_MIMAP);
}

void TexturePacker::Pack() {
    // Packs into the same texture object on each call, so whoever holds resultTexture sees the new
    // contents.
    resultTexture->PackTextures(textures, 0, 1024);
}
