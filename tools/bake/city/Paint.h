#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "bake/city/Plan.h"
#include "bake/kit/paint/TextureAtlas.h"

// The city's pictures: one atlas of facade bays, shop fronts, doors and trims, and the tiling ground textures.
namespace city {

/// How many pictures of each facade there are, so that neighbouring bays differ.
inline constexpr int kWindowVariants = 3;
inline constexpr int kShopVariants = 8;

std::string Hex(Color color);
std::string WindowSprite(int style, Color wall, int variant);
std::string PlainSprite(int style, Color wall);
std::string DoorSprite(int style, Color wall);
std::string ShopSprite(int variant);
std::string TrimSprite(Color trim);

/// Paints every sprite the blocks can ask for into one atlas. The dusk atlas has the same layout and its
/// windows and door lamps lit, the alpha lowered where they shine (see the dusk shader).
bake::TextureAtlas PaintFacades(const City& city, bool dusk = false);

/// Writes the tiling textures (road, paving, cobbles, grass, roof) into `folder`.
void PaintGround(const std::filesystem::path& folder);

/// Writes `city_tiles_<style>.png`: four bays by four floors of each style in pale colours, to be tinted;
/// at dusk `city_tiles_<style>_dusk.png`.
void PaintTiles(const std::filesystem::path& folder, bool dusk = false);

/// The stadium's seats picture holds bands one above the other: red, white and blue rows of seats, then the
/// pitch-side boards over bare concrete. A band's top part is a riser, the rest a tread.
inline constexpr int kSeatBands = 4;

/// Writes `city_seats.png`, the seats picture.
void PaintSeats(const std::filesystem::path& folder);

/// Writes `city_lamp_pool.png`: white, its alpha the light a street lamp throws, falling off to nothing at the
/// rim.
void PaintLampPool(const std::filesystem::path& folder);

/// Shop signs and awnings, by shop variant.
Color ShopColor(int variant);

}  // namespace city
