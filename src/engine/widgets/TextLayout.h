#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/TextMarkup.h"

namespace engine {

class Font;

enum class TextAlignment { Left, Center, Right };

/// How a block of text is set: the font at the pixel size it is rasterised at, how large one of those
/// pixels is in interface units (the screen's scale), and the width to wrap at.
struct TextSettings {
    Font* font = nullptr;
    /// The size glyphs are drawn at on screen, in real pixels.
    int pixelSize = 20;
    /// Interface units per real pixel: 1 / the interface's scale.
    float unitsPerPixel = 1;
    /// Wraps lines at this width, in interface units; 0 for no wrapping.
    float maxWidth = 0;
    /// Extra room between letters and between lines, in interface units.
    float spacingX = 0;
    float spacingY = 0;
    TextAlignment alignment = TextAlignment::Left;
    /// Lines beyond this many are left out; 0 for no limit.
    int maxLines = 0;
    /// Inline icons are this many times the font's size across.
    float iconScale = 1.25f;
};

/// A piece placed on the block: where it lies in interface units, with the block's top left at the origin
/// and y up (so every piece lies below zero).
struct PlacedPiece {
    Rect rect;
    Vec4 uv{};
    std::optional<Color> tint;
    std::string icon;
    int line = 0;
};

struct TextBlock {
    std::vector<PlacedPiece> pieces;
    std::vector<float> lineWidths;
    /// The width of the widest line and the height of every line.
    Vec2 size{};
    float lineHeight = 0;
    /// Whether lines were dropped for `maxLines`.
    bool truncated = false;
    int LineCount() const { return int(lineWidths.size()); }
};

/// Sets pieces into lines: words wrap as a whole at `maxWidth` and break only when one word is longer than
/// a line; a new line breaks at '\n'; blanks at the end of a wrapped line take no room. Pen positions
/// fall on whole screen pixels so that glyphs stay sharp.
TextBlock LayoutText(const std::vector<TextPiece>& pieces, const TextSettings& settings);

}  // namespace engine
