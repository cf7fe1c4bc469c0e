/*
 * Gathers named pictures, lays them out in one page and reports where each landed. `Add` stores
 * the picture and its size; `Pack` picks the page size, copies the pixels and fills in the
 * positions that `UvRect`, `Describe` and `Save` read. So `Pack` must run before those, and again
 * after a later `Add`.
 */
#include "bake/kit/paint/TextureAtlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bake/kit/paint/RectPacker.h"
#include "engine/base/Files.h"

namespace bake {

void TextureAtlas::Add(std::string name, Image image, glm::ivec4 border) {
    for (const Sprite& sprite : sprites) {
        if (sprite.name == name) throw std::invalid_argument("The atlas already has a picture named " + name);
    }
    // `sprites` and `images` run in parallel: index i in both is the same picture, which `Pack`
    // relies on. The size is read here, before the image is moved away.
    sprites.push_back({std::move(name), 0, 0, image.Width(), image.Height(), border});
    images.push_back(std::move(image));
}

void TextureAtlas::Pack(int padding, bool bleed, int maxSide) {
    std::vector<glm::ivec2> sizes;
    sizes.reserve(sprites.size());
    for (const Sprite& sprite : sprites) sizes.emplace_back(sprite.w, sprite.h);
    const auto [size, placements] = RectPacker::PackSmallest(sizes, padding, maxSide);
    page = Image(size.x, size.y);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        Sprite& sprite = sprites[i];
        sprite.x = placements[i].x;
        sprite.y = placements[i].y;
        const Image& image = images[i];
        // Neighbours are `padding` apart and each may spread over half of it, rounded down: with
        // padding 5 the reach is 2, which leaves one pixel between them. The same limit keeps the
        // writes inside the page.
        const int reach = bleed ? padding / 2 : 0;
        for (int y = -reach; y < sprite.h + reach; ++y) {
            for (int x = -reach; x < sprite.w + reach; ++x) {
                page.Set(sprite.x + x, sprite.y + y,
                         image.Get(std::clamp(x, 0, sprite.w - 1), std::clamp(y, 0, sprite.h - 1)));
            }
        }
    }
}

const TextureAtlas::Sprite& TextureAtlas::Find(std::string_view name) const {
    for (const Sprite& sprite : sprites) {
        if (sprite.name == name) return sprite;
    }
    throw std::out_of_range("The atlas has no picture named " + std::string(name));
}

Vec4 TextureAtlas::UvRect(std::string_view name) const {
    const Sprite& s = Find(name);
    const float w = float(page.Width()), h = float(page.Height());
    // With x 2 and w 96 in a page 512 wide, u runs from 2/512 to 98/512.
    return {float(s.x) / w, float(s.y) / h, float(s.x + s.w) / w, float(s.y + s.h) / h};
}

engine::Json TextureAtlas::Describe() const {
    std::vector<const Sprite*> byName;
    byName.reserve(sprites.size());
    for (const Sprite& sprite : sprites) byName.push_back(&sprite);
    std::sort(byName.begin(), byName.end(), [](const Sprite* a, const Sprite* b) { return a->name < b->name; });
    engine::Json list = engine::Json::object();
    for (const Sprite* s : byName) {
        engine::Json entry{{"x", s->x}, {"y", s->y}, {"w", s->w}, {"h", s->h}};
        if (s->border != glm::ivec4(0)) entry["border"] = {s->border.x, s->border.y, s->border.z, s->border.w};
        list[s->name] = std::move(entry);
    }
    return {{"width", page.Width()}, {"height", page.Height()}, {"sprites", std::move(list)}};
}

void TextureAtlas::Save(const std::filesystem::path& base) const {
    // `replace_extension` changes the path in place, hence two copies; an extension already on
    // `base` is replaced.
    std::filesystem::path png = base, json = base;
    page.SavePng(png.replace_extension(".png"));
    engine::WriteFile(json.replace_extension(".json"), Describe().dump(2) + "\n");
}

}  // namespace bake
