/*
 * Paints procedural surfaces over a whole picture: blotches, brickwork, facades, wood and cloth.
 * Bricks and windows are layered from shapes, with later calls covering earlier ones, and both use
 * `Mottle` for uneven colour. Wood and cloth compute each pixel directly and overwrite what was
 * there. Variation comes from noise and hashes of position and seed, not from a running random
 * state, so drawing order does not change the pattern.
 */
#include "bake/kit/paint/Patterns.h"

#include <algorithm>
#include <cmath>

#include "bake/kit/Noise.h"

namespace bake {
namespace {

Color Shade(Color color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

}  // namespace

void Mottle(Image& image, Color other, float cell, float strength, std::uint32_t seed, int octaves) {
    // The cell size is adjusted so that a whole number of cells spans the width. At width 256, a
    // cell of 60 gives a period of 4, and the cells become 64 pixels wide.
    const int period = std::max(1, int(std::lround(float(image.Width()) / cell)));
    const float scale = float(period) / float(image.Width());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float n = Fbm({float(x) * scale, float(y) * scale}, seed, octaves, period);
            // Noise of 0.35 or less leaves the pixel as it was. Above that the cover grows: noise
            // 0.6 at strength 0.25 gives 0.125.
            image.Blend(x, y, other, std::clamp((n - 0.35f) * 2 * strength, 0.0f, 1.0f));
        }
    }
}

void Bricks(Image& image, const BrickStyle& style) {
    image.Fill(style.mortarColor);
    // Rounded up, so a height of 64 with bricks 12 high gets 6 courses, the last one cut by the
    // edge.
    const int courses = (image.Height() + style.brickHeight - 1) / style.brickHeight;
    const int across = (image.Width() + style.brickWidth - 1) / style.brickWidth + 1;
    for (int row = 0; row < courses; ++row) {
        const float shift = std::fmod(float(row) * style.offset, 1.0f) * float(style.brickWidth);
        // Column -1 fills the gap that a shifted course leaves at the left edge.
        for (int column = -1; column < across; ++column) {
            const float x = float(column * style.brickWidth) + shift;
            const float y = float(row * style.brickHeight);
            // The two halves of a brick cut by the side edges must share a shade. At width 128
            // with bricks 32 wide, `across` is 5 and column -1 wraps to 3, the column that runs
            // out on the right.
            const int wrapped = ((column % (across - 1)) + (across - 1)) % (across - 1);
            const float shade =
                1 + style.variation * (HashUnit(std::uint32_t(wrapped), std::uint32_t(row), style.seed) * 2 - 1);
            // Each brick gives up half a joint on every side, so two neighbours together leave one
            // full mortar width.
            const float inset = float(style.mortar) * 0.5f;
            image.RoundedRect(x + inset, y + inset, float(style.brickWidth - style.mortar),
                              float(style.brickHeight - style.mortar), 1.0f, Shade(style.brick, shade));
        }
    }
    // Weathering: darker blotches, the same on both sides of every edge.
    Mottle(image, Shade(style.brick, 0.6f).WithAlpha(1), float(style.brickWidth) * 2, 0.25f, style.seed + 7);
}

void Windows(Image& image, const WindowStyle& style) {
    image.Fill(style.wall);
    Mottle(image, Shade(style.wall, 0.85f), float(image.Width()) / 4, 0.3f, style.seed);
    const float cellW = float(image.Width()) / float(style.columns), cellH = float(image.Height()) / float(style.rows);
    const float w = cellW * style.opening.x, h = cellH * style.opening.y;
    const float f = float(style.frame);
    for (int row = 0; row < style.rows; ++row) {
        for (int column = 0; column < style.columns; ++column) {
            const float x = float(column) * cellW + (cellW - w) * 0.5f;
            // The factor 0.45 sets the window slightly above the middle of its cell, leaving more
            // wall below it for the sill.
            const float y = float(row) * cellH + (cellH - h) * 0.45f;
            // A shadowed reveal round the opening, then the frame, then the glass.
            image.FillRect(x - f, y - f, w + 2 * f, h + 2 * f, Shade(style.wall, 0.7f));
            // This fills the whole opening; the glass then covers all but a border `f` wide, and
            // the bars go on top of the glass.
            image.FillRect(x, y, w, h, style.frameColor);
            const bool lit = HashUnit(std::uint32_t(column), std::uint32_t(row), style.seed) < style.litShare;
            const float gx = x + f, gy = y + f, gw = w - 2 * f, gh = h - 2 * f;
            // Glass is laid in strips one pixel high, each with its own colour, to make the
            // vertical shading.
            for (int py = int(gy); py < int(gy + gh); ++py) {
                const float t = (float(py) + 0.5f - gy) / gh;
                const Color glass = lit ? engine::Lerp(style.lit, Shade(style.lit, 0.8f), t)
                                        : engine::Lerp(style.glassTop, style.glassBottom, t);
                image.FillRect(gx, float(py), gw, 1, glass);
            }
            // Mullion and transom.
            image.FillRect(x + w * 0.5f - f * 0.5f, y, f, h, style.frameColor);
            image.FillRect(x, y + h * 0.3f - f * 0.5f, w, f, style.frameColor);
            if (style.sill) image.FillRect(x - f * 1.5f, y + h, w + 3 * f, f * 1.3f, Shade(style.frameColor, 0.9f));
        }
    }
}

void WoodGrain(Image& image, const WoodStyle& style) {
    const float widthF = float(image.Width()), heightF = float(image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float v = float(y) / heightF, u = float(x) / widthF;
            const float bend = Fbm({u * 3, v * 2}, style.seed, 3, 3) * style.waviness;
            // The noise bends the lines sideways as they run down. A whole number of `rings`
            // brings the sine back to the same phase across the width.
            const float ring = (u + bend * 0.3f) * style.rings;
            const float grain = 0.5f + 0.5f * std::sin(ring * 2 * engine::kPi);
            const float fibre = Fbm({u * 40, v * 4}, style.seed + 3, 2, 4);
            // Cubing the wave narrows the dark lines: a half-way value of 0.5 drops to 0.125.
            image.Set(x, y, engine::Lerp(style.light, style.dark, std::pow(grain, 3.0f) * 0.8f + fibre * 0.25f));
        }
    }
}

void Fabric(Image& image, const FabricStyle& style) {
    // Values below 1 count as 1, which keeps the divisions and remainders below valid.
    const int t = std::max(1, style.thread);
    const int step = std::max(1, style.twill);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const int cx = x / t, cy = y / t;
            // In a twill the warp rides over `step` threads, moving one along each row.
            const bool warpOver = ((cx + cy) % (step + 1)) < step;
            const float along = warpOver ? float(y % t) / float(t) : float(x % t) / float(t);
            // Darkens the start of each visible thread so that it looks round: a thread 2 pixels
            // wide gets 0.8, then 1.
            const float round = 0.8f + 0.2f * std::sin(along * engine::kPi);
            const float fleck = 0.94f + 0.12f * HashUnit(std::uint32_t(cx), std::uint32_t(cy), style.seed);
            image.Set(x, y, Shade(warpOver ? style.warp : style.weft, round * fleck));
        }
    }
}

}  // namespace bake
