/*
 * Loads, samples, scales and saves RGBA pictures. Files and memory both decode through
 * FromSurface, which converts to one byte layout and turns the rows over so that row 0 is the
 * bottom; SavePng turns them back. Loading reports failure as an empty optional with a reason,
 * while saving throws. Resized is built on Sample, and MipmapLevels on repeated HalfSize.
 */
#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// The picture in a decoded surface, which it frees; none, with the reason in `error`, when there is none.
std::optional<Image> FromSurface(SDL_Surface* loaded, const std::string& name, std::string& error) {
    if (loaded == nullptr) {
        error = "Cannot read the image " + name + ": " + IMG_GetError();
        return std::nullopt;
    }
    // Owned from here on, so every return below frees the surface.
    const SurfacePtr original(loaded);
    // ABGR8888 lays the bytes out as R, G, B, A in memory on a little-endian machine. A picture with an alpha
    // channel comes out of the decoder that way already, and is copied from where it was decoded.
    SurfacePtr converted;
    if (original->format->format != SDL_PIXELFORMAT_ABGR8888) {
        converted.reset(SDL_ConvertSurfaceFormat(original.get(), SDL_PIXELFORMAT_ABGR8888, 0));
        if (!converted) {
            error = "Cannot convert the image " + name + ": " + SDL_GetError();
            return std::nullopt;
        }
    }
    const SDL_Surface* rgba = converted ? converted.get() : original.get();
    Image image(rgba->w, rgba->h);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // A file's first row is the top of the picture.
        std::memcpy(&image.At(0, rgba->h - 1 - row), bytes + size_t(row) * size_t(rgba->pitch), size_t(rgba->w) * 4);
    }
    return image;
}

std::optional<Image> Logged(std::optional<Image> image, const std::string& error) {
    if (!image) LogError(error);
    return image;
}

}  // namespace

// A negative size makes no pixels, but the fields keep the value given, which IsEmpty also counts
// as empty.
Image::Image(int width, int height, Color32 fill)
    : width(width), height(height), pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), fill) {}

Vec4 Image::Sample(Vec2 uv) const {
    if (IsEmpty()) return Vec4(0);
    // Pixel centres lie at half steps, hence the - 0.5: with width 4, uv.x = 0.5 gives 1.5, an
    // even mix of columns 1 and 2. The result stays in 0..255, not 0..1.
    const float fx = glm::clamp(uv.x * float(width) - 0.5f, 0.0f, float(width - 1));
    const float fy = glm::clamp(uv.y * float(height) - 0.5f, 0.0f, float(height - 1));
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float tx = fx - float(x0), ty = fy - float(y0);
    const auto at = [&](int x, int y) { return Vec4(At(x, y)); };
    return glm::mix(glm::mix(at(x0, y0), at(x1, y0), tx), glm::mix(at(x0, y1), at(x1, y1), tx), ty);
}

Image Image::Resized(int newWidth, int newHeight) const {
    Image result(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            const Vec2 uv((float(x) + 0.5f) / float(newWidth), (float(y) + 0.5f) / float(newHeight));
            // The conversion to bytes truncates, so adding 0.5 first rounds: 127.6 becomes 128.
            result.At(x, y) = Color32(glm::clamp(Sample(uv) + 0.5f, Vec4(0), Vec4(255)));
        }
    }
    return result;
}

void Image::Paste(const Image& source, int x, int y) {
    // These bounds count in the source's own pixels: x = -3 skips its first 3 columns, and a
    // source 10 wide pasted at x = 2 into a width of 8 stops at column 6. Pixels are replaced,
    // alpha included, not blended.
    const int left = std::max(0, -x), bottom = std::max(0, -y);
    const int right = std::min(source.width, width - x), top = std::min(source.height, height - y);
    for (int row = bottom; row < top; ++row) {
        for (int column = left; column < right; ++column) At(x + column, y + row) = source.At(column, row);
    }
}

Image Image::HalfSize() const {
    if (IsEmpty()) return {};
    Image half(std::max(width / 2, 1), std::max(height / 2, 1));
    // The second column and row of the two by two under each pixel; a side of one pixel uses its one twice.
    const int right = std::min(1, width - 1), up = std::min(1, height - 1);
    for (int y = 0; y < half.height; ++y) {
        // Raw row pointers stay in range as half sizes round down: a width of 5 gives 2 pixels,
        // reading columns 0 to 3.
        const Color32* low = pixels.data() + std::size_t(2 * y) * std::size_t(width);
        const Color32* high = low + std::size_t(up) * std::size_t(width);
        Color32* out = &half.At(0, y);
        for (int x = 0; x < half.width; ++x) {
            const int left = 2 * x;
            for (int c = 0; c < 4; ++c) {
                const int sum = low[left][c] + low[left + right][c] + high[left][c] + high[left + right][c];
                // Adding 2 rounds to nearest: a sum of 7 gives 2, where plain division would give
                // 1.
                out[x][c] = std::uint8_t((sum + 2) / 4);
            }
        }
    }
    return half;
}

std::vector<Image> MipmapLevels(const Image& image) {
    std::vector<Image> levels;
    const Image* last = &image;
    while (last->width > 1 || last->height > 1) {
        // HalfSize finishes before the vector grows, which may move its elements; `last` must then
        // be pointed at the new one. An 8 by 2 picture yields 4 by 1, 2 by 1 and 1 by 1.
        levels.push_back(last->HalfSize());
        last = &levels.back();
    }
    return levels;
}

std::optional<Image> Image::Load(const std::filesystem::path& file) {
    std::string error;
    // Logged takes `error` by reference, so it sees the reason whichever argument is evaluated
    // first.
    return Logged(Load(file, error), error);
}

std::optional<Image> Image::Load(const std::filesystem::path& file, std::string& error) {
    return FromSurface(IMG_Load(file.c_str()), file.string(), error);
}

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes, const std::string& nameForLog) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    std::string error;
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
    return Logged(FromSurface(IMG_Load_RW(stream, 1), nameForLog, error), error);
}

void Image::SavePng(const std::filesystem::path& file) const {
    if (IsEmpty()) throw std::runtime_error("cannot save an empty image as " + file.string());
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // The surface below borrows these pixels instead of copying them, so the list must outlive it.
    std::vector<Color32> topDown(pixels.size());
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels.begin() + ptrdiff_t(height - 1 - row) * width, width,
                    topDown.begin() + ptrdiff_t(row) * width);
    }
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error("cannot save " + file.string() + ": " + IMG_GetError());
    }
}

Color32 ToColor32(const Color& color) {
    // Scales, rounds and clamps: 0.5 becomes 128, and 1 reaches 255.5 but is held at 255.
    return Color32(glm::clamp(color.Rgba() * 255.0f + 0.5f, Vec4(0), Vec4(255)));
}

Color ToColor(Color32 color) {
    const Vec4 value = Vec4(color) / 255.0f;
    return {value.r, value.g, value.b, value.a};
}

}  // namespace engine
