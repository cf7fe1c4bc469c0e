#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/kit/paint/Image.h"
#include "engine/base/Json.h"

namespace bake {

/// Packs named pictures into one page, and describes where each went.
///
/// The description, written beside the page as JSON, reads
/// `{"width": 512, "height": 256, "sprites": {"cash": {"x": 2, "y": 2, "w": 96, "h": 96}, "panel": {…,
/// "border": [12, 12, 12, 12]}}}`, in pixels from the top left, sprites by name; a nine-slice border lists
/// left, top, right and bottom.
class TextureAtlas {
public:
    struct Sprite {
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
        /// Left, top, right, bottom; all zero for none.
        glm::ivec4 border{0};
    };

    /// Throws `std::invalid_argument` for a name already added.
    void Add(std::string name, Image image, glm::ivec4 border = glm::ivec4(0));

    /// Places everything added. With `bleed` the pixels at each picture's edge are copied out into its
    /// padding, so that filtering and mipmaps of a tiling texture do not pick up its neighbours.
    void Pack(int padding = 2, bool bleed = false, int maxSide = 4096);

    const Image& Page() const { return page; }
    const std::vector<Sprite>& Sprites() const { return sprites; }
    /// Throws `std::out_of_range` for a name not added.
    const Sprite& Find(std::string_view name) const;
    /// A sprite's corners as texture coordinates of the page: u0, v0, u1, v1.
    Vec4 UvRect(std::string_view name) const;
    engine::Json Describe() const;

    /// Writes `<base>.png` and `<base>.json`.
    void Save(const std::filesystem::path& base) const;

private:
    std::vector<Image> images;
    std::vector<Sprite> sprites;
    Image page;
};

}  // namespace bake
