/*
 * Draws soft-edged shapes and gradients into a byte buffer of four channels per pixel and encodes
 * it as PNG. A shape supplies a signed distance to its outline, `EdgeCoverage` turns that into a
 * share of the pixel, and `Cover` passes the share to `Blend`. `Blend` mixes in floats and stores
 * through `Set`, so the result is rounded to bytes after each call. `Set` and `Blend` ignore
 * pixels outside the picture, while `Get` expects a valid position.
 */
#include "bake/kit/paint/Image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Files.h"

namespace bake {
namespace {

std::uint8_t ToByte(float value) {
    return std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

/// Coverage of a pixel by a shape whose signed distance (negative inside) is `d`.
float EdgeCoverage(float d) {
    // The edge ramp is one pixel wide: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

// The buffer is allocated before the body can check the size, so negative sides are raised to 0
// here; otherwise they would turn into a huge unsigned count.
Image::Image(int width, int height, Color fill)
    : width(width), height(height), pixels(std::size_t(std::max(width, 0)) * std::max(height, 0) * 4) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A picture needs a size");
    Fill(fill);
}

Color Image::Get(int x, int y) const {
    const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color Image::GetWrapped(int x, int y) const {
    // The remainder of a negative number is negative or zero in C++, hence the second step: at
    // width 4, x = -1 gives -1, then 3.
    return Get(((x % width) + width) % width, ((y % height) + height) % height);
}

Color Image::Sample(Vec2 uv) const {
    // Pixel centres lie at half coordinates. At width 4, u = 0.5 gives 1.5, an even mix of columns
    // 1 and 2; u = 0 gives -0.5, which mixes the last column with the first.
    const float fx = uv.x * float(width) - 0.5f, fy = uv.y * float(height) - 0.5f;
    const int x = int(std::floor(fx)), y = int(std::floor(fy));
    const float tx = fx - float(x), ty = fy - float(y);
    const Vec4 top = engine::Lerp(GetWrapped(x, y).Rgba(), GetWrapped(x + 1, y).Rgba(), tx);
    const Vec4 bottom = engine::Lerp(GetWrapped(x, y + 1).Rgba(), GetWrapped(x + 1, y + 1).Rgba(), tx);
    const Vec4 mixed = engine::Lerp(top, bottom, ty);
    return {mixed.r, mixed.g, mixed.b, mixed.a};
}

void Image::Set(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
    p[0] = ToByte(color.r), p[1] = ToByte(color.g), p[2] = ToByte(color.b), p[3] = ToByte(color.a);
}

void Image::Blend(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    const Color below = Get(x, y);
    const float outA = a + below.a * (1 - a);
    if (outA <= 0) return;
    // Colours are weighted by alpha and divided by the resulting alpha, because they are stored
    // unmultiplied. Red at 0.5 over blue at 0.5 gives alpha 0.75, with red 0.67 and blue 0.33;
    // over a fully transparent pixel the top colour stays undimmed.
    const auto mix = [&](float top, float bottom) { return (top * a + bottom * below.a * (1 - a)) / outA; };
    Set(x, y, {mix(color.r, below.r), mix(color.g, below.g), mix(color.b, below.b), outA});
}

void Image::Fill(Color color) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) Set(x, y, color);
    }
}

template <class Coverage>
void Image::Cover(float x0, float y0, float x1, float y1, Color color, Coverage coverage) {
    // The box grows by a pixel on each side because soft edges reach half a pixel beyond the
    // outline, and it is clipped to the picture so that shapes may hang over its edges.
    const int left = std::max(0, int(std::floor(x0)) - 1), right = std::min(width, int(std::ceil(x1)) + 1);
    const int top = std::max(0, int(std::floor(y0)) - 1), bottom = std::min(height, int(std::ceil(y1)) + 1);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const float c = coverage(float(x) + 0.5f, float(y) + 0.5f);
            if (c > 0) Blend(x, y, color, c);
        }
    }
}

void Image::FillRect(float x, float y, float w, float h, Color color) {
    RoundedRect(x, y, w, h, 0, color);
}

void Image::RoundedRect(float x, float y, float w, float h, float radius, Color color, float stroke) {
    const Vec2 center{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f, h * 0.5f};
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Cover(x, y, x + w, y + h, color, [&](float px, float py) {
        // `q` measures from a rectangle shrunk by the corner radius. Its positive part gives the
        // distance around a corner, the `min` term gives the depth inside, and subtracting `r`
        // moves the outline back out.
        const Vec2 q = glm::abs(Vec2(px, py) - center) - half + r;
        const float d = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        // The frame lies inside the outline, from `d` = -stroke to 0. With a stroke of 2, -1 is
        // the middle of the band and is fully covered, while -3 is in the hollow and gets nothing.
        return EdgeCoverage(stroke > 0 ? std::abs(d + stroke * 0.5f) - stroke * 0.5f : d);
    });
}

void Image::Circle(float cx, float cy, float radius, Color color, float stroke) {
    Cover(cx - radius, cy - radius, cx + radius, cy + radius, color, [&](float px, float py) {
        const float d = std::hypot(px - cx, py - cy) - radius;
        return EdgeCoverage(stroke > 0 ? std::abs(d + stroke * 0.5f) - stroke * 0.5f : d);
    });
}

void Image::Line(Vec2 from, Vec2 to, float lineWidth, Color color) {
    const float half = lineWidth * 0.5f;
    const Vec2 lo = glm::min(from, to) - half, hi = glm::max(from, to) + half;
    const Vec2 ab = to - from;
    // The floor avoids dividing by zero when both ends coincide; `t` is then 0 and the line
    // becomes a round dot.
    const float lengthSquared = std::max(glm::dot(ab, ab), 1e-12f);
    Cover(lo.x, lo.y, hi.x, hi.y, color, [&](float px, float py) {
        const Vec2 p{px, py};
        // Clamping to the ends makes every point beyond them measure to an end point, which gives
        // the line round caps.
        const float t = std::clamp(glm::dot(p - from, ab) / lengthSquared, 0.0f, 1.0f);
        return EdgeCoverage(glm::distance(p, from + ab * t) - half);
    });
}

void Image::Gradient(Color from, Color to, bool vertical) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Taken at pixel centres, so a height of 4 gives 0.125, 0.375, 0.625 and 0.875 rather
            // than the exact end colours.
            const float t = vertical ? (float(y) + 0.5f) / float(height) : (float(x) + 0.5f) / float(width);
            Blend(x, y, engine::Lerp(from, to, t));
        }
    }
}

void Image::RadialGradient(Vec2 center, float radius, Color inner, Color outer) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float t = glm::distance(Vec2(float(x) + 0.5f, float(y) + 0.5f), center) / radius;
            Blend(x, y, engine::Lerp(inner, outer, t));
        }
    }
}

void Image::Multiply(Color color) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) Set(x, y, Get(x, y) * color);
    }
}

void Image::Draw(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy) {
        for (int sx = 0; sx < source.width; ++sx) Blend(x + sx, y + sy, source.Get(sx, sy));
    }
}

std::string Image::EncodePng() const {
    std::string bytes;
    // The encoder may hand over its output in several pieces, so each one is appended.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, pixels.data(), width * 4)) {
        throw std::runtime_error("Cannot encode a picture as PNG");
    }
    return bytes;
}

void Image::SavePng(const std::filesystem::path& file) const {
    engine::WriteFile(file, EncodePng());
}

}  // namespace bake
