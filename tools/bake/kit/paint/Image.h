#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bake/kit/model/Mesh.h"

namespace bake {

/// An RGBA8 picture with straight alpha, row 0 at the top. The drawing calls blend with "over" and take
/// pixel coordinates as floats, so shapes have soft, anti-aliased edges.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color{0, 0, 0, 0});

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::vector<std::uint8_t>& Pixels() { return pixels; }

    Color Get(int x, int y) const;
    /// Wraps round the edges, for textures that tile.
    Color GetWrapped(int x, int y) const;
    /// Bilinear, wrapping, at texture coordinates in [0, 1] from the top left.
    Color Sample(Vec2 uv) const;
    void Set(int x, int y, Color color);
    /// Lays `color` over the pixel with `coverage` in [0, 1].
    void Blend(int x, int y, Color color, float coverage = 1);

    void Fill(Color color);
    void FillRect(float x, float y, float w, float h, Color color);
    /// A rectangle with rounded corners, or a frame of `stroke` width when one is given.
    void RoundedRect(float x, float y, float w, float h, float radius, Color color, float stroke = 0);
    void Circle(float cx, float cy, float radius, Color color, float stroke = 0);
    void Line(Vec2 from, Vec2 to, float width, Color color);
    /// Top to bottom when `vertical`, else left to right, over the whole picture or a rectangle.
    void Gradient(Color from, Color to, bool vertical = true);
    void RadialGradient(Vec2 center, float radius, Color inner, Color outer);
    /// Multiplies every pixel by a colour, as light or a tint does.
    void Multiply(Color color);
    /// Copies another picture in, blending over.
    void Draw(const Image& source, int x, int y);

    std::string EncodePng() const;
    void SavePng(const std::filesystem::path& file) const;

private:
    /// Blends `color` wherever `coverage(x, y)` of a pixel centre is above zero, inside a box.
    template <class Coverage>
    void Cover(float x0, float y0, float x1, float y1, Color color, Coverage coverage);

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace bake
