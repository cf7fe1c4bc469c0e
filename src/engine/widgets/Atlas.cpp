/*
 * Turns a JSON description and the picture beside it into sprites that are looked up by name. Load
 * reads both files and hands them to the constructor, which passes each entry to AddSprite, where
 * pixel rectangles become texture coordinates. That step divides by the page size, so the page
 * must be in place before sprites are added.
 */
#include "engine/widgets/Atlas.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/render/Texture.h"

namespace engine {

SliceBorder AtlasSprite::UvBorder(Vec2 pageSize) const {
    return {border.left / pageSize.x, border.bottom / pageSize.y, border.right / pageSize.x, border.top / pageSize.y};
}

Atlas::Atlas(std::shared_ptr<Texture> pageTexture, const Json& description) : page(std::move(pageTexture)) {
    for (const auto& [spriteName, entry] : description.at("sprites").items()) {
        AtlasSprite sprite;
        sprite.name = spriteName;
        sprite.x = ReadNumber<int>(entry.at("x"));
        sprite.y = ReadNumber<int>(entry.at("y"));
        sprite.width = ReadNumber<int>(entry.at("w"));
        sprite.height = ReadNumber<int>(entry.at("h"));
        // The border is optional, while a missing x, y, w or h makes at() throw and ends the whole
        // load.
        if (const auto border = entry.find("border"); border != entry.end()) {
            // Written as left, top, right, bottom.
            sprite.border = {ReadNumber<float>((*border)[0]), ReadNumber<float>((*border)[3]),
                             ReadNumber<float>((*border)[2]), ReadNumber<float>((*border)[1])};
        }
        AddSprite(std::move(sprite));
    }
}

Vec2 Atlas::PageSize() const {
    // Without a page the size counts as 1 by 1, which keeps AddSprite from dividing by zero.
    return page ? Vec2(float(page->Width()), float(page->Height())) : Vec2(1);
}

void Atlas::AddSprite(AtlasSprite sprite) {
    const Vec2 size = PageSize();
    // Pixel y runs down from the top but v runs up, hence the subtraction from 1. On a page 256
    // high, y 0 and height 64 give v0 = 0.75 and v1 = 1.
    sprite.uv = {float(sprite.x) / size.x, 1 - float(sprite.y + sprite.height) / size.y,
                 float(sprite.x + sprite.width) / size.x, 1 - float(sprite.y) / size.y};
    // The key is copied first because the sprite, name included, is moved in the same call.
    std::string key = sprite.name;
    sprites.insert_or_assign(std::move(key), std::move(sprite));
}

const AtlasSprite* Atlas::Find(std::string_view spriteName) const {
    const auto found = sprites.find(spriteName);
    return found == sprites.end() ? nullptr : &found->second;
}

std::shared_ptr<Atlas> Atlas::Load(const std::filesystem::path& jsonFile) {
    const auto text = ReadFile(jsonFile);
    if (!text) throw std::runtime_error(jsonFile.string() + ": the atlas description cannot be read");
    const Json description = ParseJson(*text, jsonFile.string());
    std::filesystem::path picture = jsonFile;
    picture.replace_extension(".png");
    auto page = Texture::Load(picture);
    if (!page) throw std::runtime_error(picture.string() + ": the atlas page cannot be read");
    // Icons are drawn large and shown small, so they need mipmaps to stay smooth.
    page->SetMipmaps(true);
    page->SetFilter(FilterMode::Trilinear);
    page->SetWrap(TextureWrapMode::Clamp);
    auto atlas = std::make_shared<Atlas>(std::move(page), description);
    atlas->name = jsonFile.stem().string();
    return atlas;
}

}  // namespace engine
