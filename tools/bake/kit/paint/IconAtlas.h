#pragma once

#include <filesystem>
#include <string>

#include "bake/kit/paint/TextureAtlas.h"

namespace bake {

/// Icons written as SVG, drawn at a generous size and packed into one atlas with its JSON description
/// (see `TextureAtlas`).
class IconAtlas {
public:
    /// An icon drawn at `size` pixels; a nine-slice border (left, top, right, bottom) is in those pixels.
    void Add(const std::string& name, std::string_view svg, glm::ivec2 size, glm::ivec4 border = glm::ivec4(0));
    /// Every `.svg` file in a folder, named by file name without the extension, at one size; returns how
    /// many. A missing folder adds none.
    int AddFolder(const std::filesystem::path& folder, glm::ivec2 size);

    /// Packs with transparent padding between icons, and writes `<base>.png` and `<base>.json`.
    const TextureAtlas& Save(const std::filesystem::path& base, int padding = 4);

private:
    TextureAtlas atlas;
};

}  // namespace bake
