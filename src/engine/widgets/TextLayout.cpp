/*
 * Lays text pieces out into lines in two passes. Run moves a pen through the pieces in screen
 * pixels, breaking lines and placing rectangles; Finish then aligns the lines and converts
 * everything to interface units. Alignment waits for the second pass because it needs the widest
 * line. A Setter serves one run, as its block is moved out at the end.
 */
#include "engine/widgets/TextLayout.h"

#include <cmath>

#include "engine/widgets/Font.h"

namespace engine {

namespace {

// Icons fail this test, so an icon touching letters belongs to their word and wraps with them.
bool IsBlank(const TextPiece& piece) {
    return !piece.IsIcon() && (piece.character == ' ' || piece.character == '\t' || piece.character == 0x3000);
}

bool IsNewLine(const TextPiece& piece) {
    return !piece.IsIcon() && piece.character == '\n';
}

// Sets the pieces in real pixels, then scales the result to interface units.
class Setter {
public:
    // Lengths in interface units are divided into pixels here: a maxWidth of 300 at 0.5 units per
    // pixel gives a limit of 600. unitsPerPixel must not be zero.
    Setter(const TextSettings& settings) : s(settings) {
        lineHeight = std::round(s.font->LineHeight(s.pixelSize) + s.spacingY / s.unitsPerPixel);
        ascender = std::round(s.font->Ascender(s.pixelSize));
        limit = s.maxWidth > 0 ? s.maxWidth / s.unitsPerPixel : 0;
        spacing = s.spacingX / s.unitsPerPixel;
        iconSize = std::round(float(s.pixelSize) * s.iconScale);
    }

    TextBlock Run(const std::vector<TextPiece>& pieces) {
        std::size_t i = 0;
        while (i < pieces.size() && !stopped) {
            if (IsNewLine(pieces[i])) {
                NewLine();
                ++i;
            } else if (IsBlank(pieces[i])) {
                // Blanks that would start a wrapped line are dropped.
                if (!(wrapped && penX == 0)) penX += Advance(pieces[i]);
                ++i;
            } else {
                std::size_t end = i;
                float width = 0;
                while (end < pieces.size() && !IsBlank(pieces[end]) && !IsNewLine(pieces[end])) {
                    width += Advance(pieces[end++]);
                }
                // The spacing after the last letter does not count: with a limit of 100, a pen at
                // 60, a spacing of 2 and a word of 42, 60 + 42 - 2 is 100 and still fits.
                if (limit > 0 && penX > 0 && penX + width - spacing > limit) {
                    NewLine();
                    wrapped = true;
                }
                for (; i < end && !stopped; ++i) {
                    const float advance = Advance(pieces[i]);
                    // Reached by words wider than a line. The penX > 0 test puts at least one
                    // piece on a line, so a very narrow limit gives no empty lines.
                    if (limit > 0 && penX > 0 && penX + advance - spacing > limit) {
                        NewLine();
                        wrapped = true;
                        if (stopped) break;
                    }
                    Place(pieces[i]);
                    penX += advance;
                    // Blanks move penX but not lineEnd, which keeps trailing blanks out of the
                    // line's width.
                    lineEnd = penX - spacing;
                }
            }
        }
        // When stopped, NewLine has already closed the last line, and closing it again would add a
        // width too many. Empty input still gets one line of width 0.
        if (!stopped) CloseLine();
        return Finish();
    }

private:
    float Advance(const TextPiece& piece) {
        // At pixelSize 20 and iconScale 1.25 an icon is 25 wide plus a margin of 2; Place shifts
        // it by 1, so the margin is split between both sides.
        if (piece.IsIcon()) return iconSize + spacing + std::round(float(s.pixelSize) * 0.1f);
        return std::round(s.font->GetGlyph(piece.character, s.pixelSize).advance) + spacing;
    }

    void Place(const TextPiece& piece) {
        const float baseline = -(ascender + float(line) * lineHeight);
        PlacedPiece placed;
        placed.tint = piece.tint;
        placed.line = line;
        if (piece.IsIcon()) {
            // Icons sit on the line like a capital letter, a little below the baseline.
            const float bottom = baseline - std::round(iconSize * 0.18f);
            placed.rect = {penX + std::round(float(s.pixelSize) * 0.05f), bottom, iconSize, iconSize};
            placed.icon = piece.icon;
        } else {
            const Font::Glyph& glyph = s.font->GetGlyph(piece.character, s.pixelSize);
            // A glyph with nothing to draw adds no piece, though Run still moves the pen by its
            // advance.
            if (!glyph.present || glyph.size.x <= 0) return;
            placed.rect = {penX + glyph.bearing.x, baseline + glyph.bearing.y - glyph.size.y, glyph.size.x,
                           glyph.size.y};
            placed.uv = glyph.uv;
        }
        block.pieces.push_back(std::move(placed));
    }

    void CloseLine() { block.lineWidths.push_back(std::max(0.0f, lineEnd)); }

    void NewLine() {
        CloseLine();
        if (s.maxLines > 0 && line + 1 >= s.maxLines) {
            stopped = true;
            block.truncated = true;
            return;
        }
        ++line;
        penX = 0;
        lineEnd = 0;
        wrapped = false;
    }

    TextBlock Finish() {
        float widest = 0;
        for (float w : block.lineWidths) widest = std::max(widest, w);
        // Lines are aligned within the widest line, or within the wrapping width when there is one.
        const float alignWidth = limit > 0 ? std::max(limit, widest) : widest;
        for (PlacedPiece& piece : block.pieces) {
            // Never negative, as alignWidth is at least the widest line: a line of 40 within 100
            // leaves 60, and centring shifts it by 30.
            const float free = alignWidth - block.lineWidths[std::size_t(piece.line)];
            float shift = 0;
            if (s.alignment == TextAlignment::Center) shift = std::round(free * 0.5f);
            if (s.alignment == TextAlignment::Right) shift = free;
            piece.rect.x += shift;
        }
        const float k = s.unitsPerPixel;
        for (PlacedPiece& piece : block.pieces) {
            piece.rect = {piece.rect.x * k, piece.rect.y * k, piece.rect.width * k, piece.rect.height * k};
        }
        for (float& w : block.lineWidths) w *= k;
        block.lineHeight = lineHeight * k;
        // lineHeight holds spacingY for each line, but none belongs below the last: three lines of
        // 24 with a spacing of 4 give 72 - 4 = 68 pixels.
        const float height = float(block.lineWidths.size()) * lineHeight - (s.spacingY / k);
        block.size = {widest * k, std::max(0.0f, height) * k};
        return std::move(block);
    }

    // Held by reference, so the settings must outlive the Setter.
    const TextSettings& s;
    TextBlock block;
    float lineHeight = 0, ascender = 0, limit = 0, spacing = 0, iconSize = 0;
    float penX = 0, lineEnd = 0;
    int line = 0;
    bool wrapped = false;
    bool stopped = false;
};

}  // namespace

TextBlock LayoutText(const std::vector<TextPiece>& pieces, const TextSettings& settings) {
    // The block returned here has a LineCount of 0, unlike that of empty text.
    if (!settings.font || settings.pixelSize <= 0) return {};
    return Setter(settings).Run(pieces);
}

}  // namespace engine
