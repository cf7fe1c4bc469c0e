#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/base/Math.h"

namespace engine {

using Color32 = glm::u8vec4;

/// Straight-alpha RGBA pixels, 8 bits a channel. Row 0 is the bottom of the picture, as everywhere in
/// the engine: pixel (0, 0) sits at texture coordinate (0, 0) and at the bottom left of the screen.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    Color32& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Color32 At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    /// Bilinear sample at texture coordinates, clamped to the edges.
    Vec4 Sample(Vec2 uv) const;
    /// A copy scaled to a new size with bilinear filtering.
    Image Resized(int newWidth, int newHeight) const;
    /// Copies `source` with its bottom left corner at (x, y); what falls outside is cut off.
    void Paste(const Image& source, int x, int y);
    /// The next level of a mipmap chain: half the size, rounded down but at least one pixel a side, each pixel the
    /// rounded average of the two by two it covers (a side of one pixel, or an odd side's last column or row,
    /// counts what it has).
    Image HalfSize() const;

    /// Reads a PNG (or any format SDL_image knows); none, with the reason logged, when it cannot.
    static std::optional<Image> Load(const std::filesystem::path& file);
    /// The same without logging, for a thread other than the main one: the reason goes to `error`.
    static std::optional<Image> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<Image> Decode(std::span<const uint8_t> bytes, const std::string& nameForLog);
    /// Writes a PNG, creating its folders. Throws `std::runtime_error` on failure.
    void SavePng(const std::filesystem::path& file) const;
};

/// Every level of a mipmap chain below the picture itself, halving down to one pixel.
std::vector<Image> MipmapLevels(const Image& image);

Color32 ToColor32(const Color& color);
Color ToColor(Color32 color);

}  // namespace engine
