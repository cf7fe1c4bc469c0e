#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/GpuName.h"
#include "engine/render/Texture.h"

namespace engine {

/// A picture in white of one channel, its alpha: a page of glyphs that text is drawn from. It is written in code a
/// block at a time, held at one byte a pixel on both sides, and only the rows that changed are copied up again.
class AlphaTexture : public TextureBase {
public:
    AlphaTexture(int width, int height);
    ~AlphaTexture() override;
    AlphaTexture(const AlphaTexture&) = delete;
    AlphaTexture& operator=(const AlphaTexture&) = delete;

    std::uint8_t At(int x, int y) const { return alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    /// Writes `block`, rows of `blockWidth` values from the bottom row up, with its bottom left corner at (x, y);
    /// what falls outside is cut off.
    void SetBlock(int x, int y, int blockWidth, std::span<const std::uint8_t> block);
    /// Clears every pixel to nothing.
    void Clear();

    unsigned GpuTexture() override;
    bool NeedsUpload() const override;

private:
    std::vector<std::uint8_t> alpha;
    /// The rows written since they were last copied up, from `changedLow` to below `changedHigh`.
    int changedLow = 0, changedHigh = 0;
    GpuName gpu;
};

}  // namespace engine
