#pragma once

#include <cstdint>

#include "bake/kit/paint/Image.h"

// Painted patterns without text, each covering a whole picture and tiling across its edges when the
// picture's size is a whole number of the pattern's cells.
namespace bake {

/// Mottles the picture between its colours and `other` by fractal noise with cells `cell` pixels wide.
void Mottle(Image& image, Color other, float cell, float strength, std::uint32_t seed, int octaves = 4);

struct BrickStyle {
    int brickWidth = 32;
    int brickHeight = 12;
    int mortar = 2;
    /// How far each course is moved along: 0.5 for a running bond, 0 for stacked tiles or paving.
    float offset = 0.5f;
    Color brick = Color::Hex(0xA85A3C);
    Color mortarColor = Color::Hex(0xCFC3AE);
    /// How much one brick's shade differs from the next.
    float variation = 0.12f;
    std::uint32_t seed = 1;
};
void Bricks(Image& image, const BrickStyle& style = {});

struct WindowStyle {
    int columns = 2;
    int rows = 2;
    /// Of each cell, what share the window takes across and down.
    Vec2 opening{0.56f, 0.62f};
    int frame = 3;
    Color wall = Color::Hex(0xD8C7A8);
    Color frameColor = Color::Hex(0xF2EEE6);
    Color glassTop = Color::Hex(0x9DB9CF);
    Color glassBottom = Color::Hex(0x3A4E63);
    /// Share of windows lit from inside, in a warm colour.
    float litShare = 0.15f;
    Color lit = Color::Hex(0xFFD58A);
    bool sill = true;
    std::uint32_t seed = 1;
};
/// A facade tile: wall with a grid of framed windows, glass shaded from sky at the top to dark below.
void Windows(Image& image, const WindowStyle& style = {});

struct WoodStyle {
    Color light = Color::Hex(0xB98556);
    Color dark = Color::Hex(0x7A4E2D);
    /// Grain lines across the picture's width.
    float rings = 9;
    float waviness = 0.6f;
    std::uint32_t seed = 1;
};
/// Grain running from top to bottom.
void WoodGrain(Image& image, const WoodStyle& style = {});

struct FabricStyle {
    Color warp = Color::Hex(0x3C4A63);
    Color weft = Color::Hex(0x55657F);
    int thread = 2;
    /// 1 for a plain weave, 2 or more for a twill's diagonal.
    int twill = 2;
    std::uint32_t seed = 1;
};
void Fabric(Image& image, const FabricStyle& style = {});

}  // namespace bake
