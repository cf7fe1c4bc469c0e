#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/widgets/UiGeometry.h"

namespace engine {

class Texture;

/// One picture of an atlas: where it lies on the page, in pixels and as texture coordinates, and its
/// nine-slice border in pixels.
struct AtlasSprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // From the page's top left, as the baker writes them.
    SliceBorder border;
    Vec4 uv{0, 0, 1, 1};  // u0, v0 (bottom left), u1, v1 (top right).
    /// The border as a share of the page, for slicing texture coordinates.
    SliceBorder UvBorder(Vec2 pageSize) const;
};

/// A page of sprites with its description, as the baker writes them (`<path>.png` and `<path>.json`);
/// loaded through `Resources` and shared by every sprite widget that names it.
class Atlas {
public:
    Atlas() = default;
    /// Pairs a page with its description (see the baker's texture atlas for the format).
    Atlas(std::shared_ptr<Texture> page, const Json& description);
    /// Reads `<file>.json` and the picture beside it; throws `std::runtime_error` naming the file.
    static std::shared_ptr<Atlas> Load(const std::filesystem::path& jsonFile);

    const std::shared_ptr<Texture>& Page() const { return page; }
    Vec2 PageSize() const;
    /// The sprite of that name, or none.
    const AtlasSprite* Find(std::string_view spriteName) const;
    const std::map<std::string, AtlasSprite, std::less<>>& Sprites() const { return sprites; }
    /// Adds or replaces a sprite given in page pixels from the top left.
    void AddSprite(AtlasSprite sprite);

    std::string name;

private:
    std::shared_ptr<Texture> page;
    std::map<std::string, AtlasSprite, std::less<>> sprites;
};

}  // namespace engine
