/*
 * Keeps a one-byte-a-pixel picture in memory and copies it to a GL texture on demand. Writes touch
 * only the memory copy and widen one range of changed rows; GpuTexture then uploads that range, or
 * the whole picture when there is no current texture, and empties it.
 */
#include "engine/render/AlphaTexture.h"

#include <algorithm>

#include "engine/render/Gl.h"

namespace engine {

AlphaTexture::AlphaTexture(int width, int height) {
    this->width = std::max(width, 1);
    this->height = std::max(height, 1);
    alpha.assign(std::size_t(this->width) * std::size_t(this->height), 0);
    changedHigh = this->height;
}

AlphaTexture::~AlphaTexture() {
    if (gpu.IsCurrent()) glDeleteTextures(1, &gpu.id);
}

void AlphaTexture::SetBlock(int x, int y, int blockWidth, std::span<const std::uint8_t> block) {
    if (blockWidth <= 0) return;
    const int blockHeight = int(block.size()) / blockWidth;
    const int x0 = std::max(x, 0), x1 = std::min(x + blockWidth, width);
    const int y0 = std::max(y, 0), y1 = std::min(y + blockHeight, height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        // Skips the part of the block cut off below and to the left. A block 5 wide at x = -2
        // gives x0 = 0 and x1 = 3, so each row copies 3 values starting from its third.
        const auto from = block.begin() + std::ptrdiff_t(row - y) * blockWidth + (x0 - x);
        std::copy(from, from + (x1 - x0), alpha.begin() + std::ptrdiff_t(row) * width + x0);
    }
    // An empty range must not take part in the minimum, or its 0 would pull in all rows from the
    // bottom. Rows 5 to 8 followed by 20 to 22 leave 5 to 22, gap included.
    changedLow = changedLow < changedHigh ? std::min(changedLow, y0) : y0;
    changedHigh = std::max(changedHigh, y1);
}

void AlphaTexture::Clear() {
    std::fill(alpha.begin(), alpha.end(), std::uint8_t(0));
    changedLow = 0;
    changedHigh = height;
}

bool AlphaTexture::NeedsUpload() const {
    return !gpu.IsCurrent() || changedLow < changedHigh;
}

unsigned AlphaTexture::GpuTexture() {
    // Returning here leaves the changed range as it is, so the rows are still due once a context
    // exists.
    if (!gl::HasContext()) return 0;
    // Rows are packed without padding; under GL's default alignment of 4, a picture 5 wide would
    // be read as if its rows were 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!gpu.IsCurrent()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        gpu.Set(id);
        samplingChanged = true;
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
        // Sampled as white with the value as its alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        if (changedLow < changedHigh) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changedLow, width, changedHigh - changedLow, GL_RED, GL_UNSIGNED_BYTE,
                            alpha.data() + std::size_t(changedLow) * std::size_t(width));
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    changedLow = changedHigh = 0;
    ApplySampling(false);
    return gpu.id;
}

}  // namespace engine
