/*
 * Draws SVG text through SDL_image at the asked size, converts the result to four bytes a pixel
 * and copies it into an `Image`. A null from any of the SDL steps becomes an exception, and the
 * surfaces free themselves on that path too.
 */
#include "bake/kit/paint/SvgRaster.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace bake {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Image RasterizeSvg(std::string_view svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!source) throw std::runtime_error(std::string("Cannot read SVG text: ") + SDL_GetError());
    SurfacePtr drawn(IMG_LoadSizedSVG_RW(source, width, height));
    // The loader leaves the stream open, so it is closed here, before the check that may throw.
    SDL_RWclose(source);
    if (!drawn) throw std::runtime_error(std::string("Cannot draw SVG: ") + SDL_GetError());
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(std::string("Cannot convert a drawn SVG: ") + SDL_GetError());
    Image image(rgba->w, rgba->h);
    // Row by row, because `pitch` may be wider than width times four.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.Pixels()[std::size_t(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    }
    return image;
}

}  // namespace bake
