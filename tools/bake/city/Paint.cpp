/*
 * Paints the pictures that dress the city: facade bays, shop fronts and trims packed into one
 * atlas, and tiling textures saved as PNG files. A bay starts as a bare wall from PaintWall, and
 * Window or Door then paints over a copy of it in fixed pixel coordinates. For dusk, Painted runs
 * the same painter while Glow records the lit spots in a second image, then warms those spots and
 * lowers their alpha. The file-wide pointer `glow` links the two and is set only while a dusk
 * picture is being painted. The sprite name functions are the keys under which PaintFacades stores
 * its pictures, so painting and lookup must go through the same functions.
 */
#include "bake/city/Paint.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "bake/kit/Noise.h"
#include "bake/kit/paint/Patterns.h"

namespace city {

namespace {

using bake::Image;

// Pixel sizes of the square bay and shop pictures. Window, Door and Shop place their parts by
// literal coordinates that assume these sizes, such as the door that spans rows 18 to 96, so
// changing a size means redoing those numbers.
constexpr int kBay = 96;
constexpr int kShop = 128;

// Scales red, green and blue and keeps the alpha. Factors above 1 lighten, and nothing is clamped
// here, so a bright colour times 1.15 can leave the range 0 to 1.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

/// How far a fully lit light lowers a dusk picture's alpha, which the dusk shader reads as light of its own.
constexpr float kGlowAlpha = 0.8f;

/// While a dusk picture is painted, where its lights are: the lit windows and the lamps over the doors.
Image* glow = nullptr;

// Does nothing while `glow` is null, so the painters call it in the same way by day and at dusk.
// Coordinates are those of the picture being painted.
void Glow(float x, float y, float w, float h) {
    if (glow) glow->FillRect(x, y, w, h, Color{1, 1, 1, 1});
}

/// Paints `picture` with `paint`, and at dusk turns its lights on.
template <class F>
void Painted(Image& picture, bool dusk, F&& paint) {
    // Either way `paint` runs exactly once. PaintFacades relies on that: its painters advance a
    // shared seed, and a different number of runs would give the dusk atlas other curtains and
    // doors than the day atlas.
    if (!dusk) {
        paint();
        return;
    }
    // Black all over and as large as the picture, so that a spot in the mask matches the same spot
    // in the picture. Glow writes white into it.
    Image lights(picture.Width(), picture.Height(), Color{0, 0, 0, 1});
    glow = &lights;
    paint();
    // Cleared before `lights` goes out of scope, or the next Glow by day would write to an image
    // that no longer exists.
    glow = nullptr;
    // The dusk shader dims the walls as the evening light falls; the picture only turns its lights on: a lit
    // window a little warmer and brighter than by day, its alpha lowered by how much it shines of itself.
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // An unlit pixel has lit = 0 and keeps its colour and alpha. A fully lit grey of 0.5
            // becomes red 0.60, green 0.54 and blue 0.41, and an alpha of 1 drops to 1 - 0.8 =
            // 0.2.
            const Color day = picture.Get(x, y);
            const float lit = lights.Get(x, y).r;
            const Color bright{std::min(1.0f, day.r * 1.08f + 0.06f), std::min(1.0f, day.g * 1.02f + 0.03f),
                               day.b * 0.82f, day.a};
            const Color shown = engine::Lerp(day, bright, lit);
            picture.Set(x, y, shown.WithAlpha(day.a * (1 - kGlowAlpha * lit)));
        }
    }
}

/// The wall's own surface: brick, plaster, concrete or dressed stone.
void PaintWall(Image& image, int style, Color wall, std::uint32_t seed) {
    // The brick sizes divide the 96 pixel bay evenly: four across and twelve courses in brick, two
    // across and six courses in dressed stone. That lets the courses run on from one bay to the
    // next.
    switch (style) {
        case 0:
            bake::Bricks(image, {.brickWidth = 24,
                                 .brickHeight = 8,
                                 .mortar = 1,
                                 .brick = wall,
                                 .mortarColor = Shade(bake::Color::Hex(0xCFC3AE), 0.9f),
                                 .variation = 0.1f,
                                 .seed = seed});
            break;
        case 1:
            image.Fill(wall);
            bake::Mottle(image, Shade(wall, 0.86f), 24, 0.35f, seed);
            break;
        case 2:
            image.Fill(wall);
            bake::Mottle(image, Shade(wall, 0.9f), 12, 0.25f, seed);
            break;
        default:
            bake::Bricks(image, {.brickWidth = 48,
                                 .brickHeight = 16,
                                 .mortar = 1,
                                 .brick = wall,
                                 .mortarColor = Shade(wall, 0.75f),
                                 .variation = 0.06f,
                                 .seed = seed});
            bake::Mottle(image, Shade(wall, 0.9f), 16, 0.2f, seed + 1);
            break;
    }
}

// Fills the pane row by row from `top` to `bottom`, taking each row at its pixel centre: a pane 62
// high starts at t = 0.008 and ends at 0.992. A lit pane reports its whole rectangle to Glow, so
// bars, shelves or goods painted over it later glow with it.
void Glass(Image& image, float x, float y, float w, float h, bool lit, std::uint32_t seed) {
    const Color top = lit ? Color::Hex(0xFFD890) : Color::Hex(0xA7C0D4);
    const Color bottom = lit ? Color::Hex(0xD89A50) : Color::Hex(0x33465A);
    if (lit) Glow(x, y, w, h);
    for (int py = int(y); py < int(y + h); ++py) {
        const float t = (float(py) + 0.5f - y) / h;
        image.FillRect(x, float(py), w, 1, engine::Lerp(top, bottom, t));
    }
    // A diagonal sheen, and sometimes a curtain drawn half across.
    image.Line({x + w * 0.15f, y + h * 0.9f}, {x + w * 0.75f, y + h * 0.1f}, w * 0.12f, Color{1, 1, 1, 0.12f});
    // Only unlit panes can have a curtain. The choice and its colour come from hashes of the seed
    // with different second numbers, so the same seed repeats the same window.
    if (!lit && bake::HashUnit(seed, 7) < 0.45f) {
        const Color curtain = bake::HashUnit(seed, 8) < 0.5f ? Color::Hex(0xE9DFC8) : Color::Hex(0xB9674E);
        image.FillRect(x, y, w * 0.3f, h, Shade(curtain, 0.8f));
    }
}

// Paints over a wall that is already in `image`, back to front, so the order of the fills matters.
// Variant 2 is the lit window in every style; variants 0 and 1 differ by their seed and, in the
// plastered style, by the shutter colour. The openings are centred: 30 + 36 + 30 = 96 in brick,
// for example.
void Window(Image& image, int style, Color wall, Color trim, int variant, std::uint32_t seed) {
    const bool lit = variant == 2;
    switch (style) {
        case 0: {  // Tall sash window in brick, stone lintel and sill.
            const float x = 30, y = 16, w = 36, h = 58;
            image.FillRect(x - 3, y - 7, w + 6, 7, trim);
            image.FillRect(x - 2, y - 1, w + 4, h + 2, Shade(wall, 0.55f));
            image.FillRect(x, y, w, h, trim);
            Glass(image, x + 3, y + 3, w - 6, h - 6, lit, seed);
            image.FillRect(x, y + h * 0.5f - 1.5f, w, 3, trim);
            image.FillRect(x + w * 0.5f - 1, y, 2, h, trim);
            image.FillRect(x - 4, y + h, w + 8, 5, Shade(trim, 0.92f));
            break;
        }
        case 1: {  // Plastered wall, shuttered window.
            const float x = 34, y = 18, w = 28, h = 54;
            const Color shutter = variant == 1 ? Color::Hex(0x6E4A32) : Color::Hex(0x3E6B4F);
            image.FillRect(x - 2, y - 2, w + 4, h + 4, Shade(wall, 0.7f));
            image.FillRect(x, y, w, h, trim);
            Glass(image, x + 3, y + 3, w - 6, h - 6, lit, seed);
            image.FillRect(x + w * 0.5f - 1, y, 2, h, trim);
            // The shutters stand a pixel clear of the frame: columns 19 to 33 on the left and 63
            // to 77 on the right of an opening from 34 to 62.
            for (const float sx : {x - 15.0f, x + w + 1}) {
                image.FillRect(sx, y, 14, h, shutter);
                for (float sy = y + 3; sy < y + h - 2; sy += 4)
                    image.FillRect(sx + 1, sy, 12, 1.2f, Shade(shutter, 0.7f));
            }
            image.FillRect(x - 5, y + h, w + 10, 4, Shade(trim, 0.9f));
            break;
        }
        case 2: {  // Office band: a spandrel below, a strip of glass with mullions above.
            image.FillRect(0, 70, 96, 26, Shade(wall, 1.05f));
            image.FillRect(0, 70, 96, 2, Shade(wall, 0.7f));
            // Runs the full width of the bay so that neighbouring bays join into one band of
            // glass. The mullions stand at 0, 24, 48 and 72 with none at the right edge, because
            // the next bay brings its own at 0.
            Glass(image, 0, 8, 96, 62, lit, seed);
            for (float mx = 0; mx < 96; mx += 24) image.FillRect(mx, 6, 3, 64, Shade(Color::Hex(0x5C6670), 1));
            image.FillRect(0, 6, 96, 3, Color::Hex(0x5C6670));
            break;
        }
        default: {  // Dressed stone with an arched opening.
            const float x = 32, y = 22, w = 32, h = 52;
            // Each arch is a circle centred on the top edge of its rectangle: the surround has
            // radius 20 and the opening 16, so the opening reaches up to row 6. The glass fills
            // only the rectangle, and the arch above it keeps the dark shade of the wall.
            image.Circle(x + w / 2, y, w / 2 + 4, Shade(trim, 0.95f));
            image.FillRect(x - 4, y, w + 8, h, Shade(trim, 0.95f));
            image.Circle(x + w / 2, y, w / 2, Shade(wall, 0.4f));
            image.FillRect(x, y, w, h, Shade(wall, 0.4f));
            Glass(image, x + 3, y + 2, w - 6, h - 4, lit, seed);
            image.FillRect(x + w * 0.5f - 1, y - w / 2, 2, h + w / 2, Shade(trim, 0.8f));
            image.FillRect(x - 6, y + h, w + 12, 5, trim);
            break;
        }
    }
}

// The opening is centred in the bay and ends at its bottom edge, 18 + 78 = 96, so the door meets
// the ground. Offices get an unlit glass door; the other styles get a wooden one whose colour
// hangs on the seed.
void Door(Image& image, int style, Color trim, std::uint32_t seed) {
    const Color wood = bake::HashUnit(seed, 3) < 0.5f ? Color::Hex(0x5B3A26) : Color::Hex(0x2F4A3E);
    const float x = 26, y = 18, w = 44, h = 78;
    image.FillRect(x - 5, y - 5, w + 10, h + 5, style == 2 ? Color::Hex(0x5C6670) : trim);
    if (style == 2) {
        Glass(image, x, y, w, h, false, seed);
        image.FillRect(x + w / 2 - 1.5f, y, 3, h, Color::Hex(0x5C6670));
    } else {
        image.FillRect(x, y, w, h, wood);
        for (const float px : {x + 4, x + w / 2 + 2}) {
            image.FillRect(px, y + 6, w / 2 - 6, 26, Shade(wood, 0.8f));
            image.FillRect(px, y + 40, w / 2 - 6, 32, Shade(wood, 0.8f));
        }
        // A lit light across the top of the door. It overlaps the upper panels, so it has to be
        // painted after them.
        Glass(image, x + 6, y + 8, w - 12, 18, true, seed);
        image.Circle(x + w - 8, y + 48, 2, Color::Hex(0xD8B45A));
    }
    image.FillRect(x - 8, 92, w + 16, 4, Shade(trim, 0.8f));
    // A lamp over the door.
    image.Circle(x + w / 2, 7, 4, Color::Hex(0xFFE7A8));
    // The square round the lamp's circle, columns 44 to 52 and rows 3 to 11. It is called for
    // every style, so office doors have their lamp at dusk too.
    Glow(x + w / 2 - 4, 3, 8, 8);
}

// Everything here follows from `variant` alone, without a running seed, so a shop looks the same
// whatever else was painted before it.
void Shop(Image& image, int variant) {
    const Color sign = ShopColor(variant);
    image.Fill(Color::Hex(0x2A2B2E));
    // Fascia with lettering.
    image.FillRect(0, 0, kShop, 30, sign);
    image.FillRect(0, 28, kShop, 3, Shade(sign, 0.6f));
    // Dark letters on a light sign and light letters on a dark one, judged by the sum of the three
    // channels.
    const Color letters = (sign.r + sign.g + sign.b) > 1.6f ? Color::Hex(0x2A2420) : Color::Hex(0xF6EEDC);
    float lx = 14;
    for (int i = 0; i < 7; ++i) {
        const float w = 6 + 6 * bake::HashUnit(std::uint32_t(variant), std::uint32_t(i));
        image.RoundedRect(lx, 9, w, 12, 2, letters);
        lx += w + 4;
        // A letter starts at 108 at the latest and is at most 12 wide, so the lettering ends by
        // 120 and stays on the 128 pixel sign.
        if (lx > kShop - 20) break;
    }
    // The window: a warm interior with shelves of goods, a door to the right.
    const float top = 36, bottom = 110;
    Glass(image, 6, top, 82, bottom - top, true, std::uint32_t(variant));
    // Three shelves, at rows 52, 70 and 88. The goods stand 6 to 13 pixels high, less than the 18
    // between shelves, so they never reach the shelf above.
    for (float sy = top + 16; sy < bottom - 4; sy += 18) {
        image.FillRect(8, sy, 78, 2, Color::Hex(0x6B4A30));
        for (float gx = 10; gx < 84; gx += 9) {
            const float h = 6 + 7 * bake::HashUnit(std::uint32_t(gx), std::uint32_t(sy), std::uint32_t(variant));
            // One of seven colours, by position. The largest step, 6, gives 0xCDBACA, which still
            // fits in 24 bits.
            const Color goods = Color::Hex(0x6080C0 + 0x123457 * std::uint32_t(int(gx + sy) % 7));
            image.FillRect(gx, sy - h, 6, h, Shade(goods, 0.8f));
        }
    }
    image.FillRect(4, top - 2, 86, 3, Color::Hex(0x1C1D20));
    image.FillRect(4, bottom, 86, 3, Color::Hex(0x1C1D20));
    Glass(image, 96, top, 26, 92 - top, false, std::uint32_t(variant + 9));
    image.FillRect(94, top - 2, 30, 3, Color::Hex(0x1C1D20));
    image.FillRect(108, top, 2, 92 - top, Color::Hex(0x1C1D20));
    image.FillRect(0, 113, kShop, 15, Shade(sign, 0.45f));
}

Image Tile(int size, Color fill) {
    return Image(size, size, fill);
}

}  // namespace

// Six hex digits for use in sprite names: a grey of 0.5 gives "808080". Alpha is left out, and
// colours that round to the same digits share a name and hence a sprite.
std::string Hex(Color color) {
    const auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("{:02x}{:02x}{:02x}", channel(color.r), channel(color.g), channel(color.b));
}

std::string WindowSprite(int style, Color wall, int variant) {
    return fmt::format("win_{}_{}_{}", style, Hex(wall), variant);
}
std::string PlainSprite(int style, Color wall) {
    return fmt::format("plain_{}_{}", style, Hex(wall));
}
std::string DoorSprite(int style, Color wall) {
    return fmt::format("door_{}_{}", style, Hex(wall));
}
std::string ShopSprite(int variant) {
    return fmt::format("shop_{}", variant);
}
std::string TrimSprite(Color trim) {
    return "trim_" + Hex(trim);
}

// The remainder wraps larger variants round, so 9 gives the colour of 1. The variant must not be
// negative. The table has as many entries as kShopVariants, and a new variant needs a colour here
// to look different.
Color ShopColor(int variant) {
    static const Color colours[] = {Color::Hex(0xB8322A), Color::Hex(0x2F6A9E), Color::Hex(0x2E7D4F),
                                    Color::Hex(0xE0A526), Color::Hex(0x7A3E7A), Color::Hex(0x1F2F4A),
                                    Color::Hex(0xD86A2B), Color::Hex(0x8C2431)};
    return colours[variant % 8];
}

// Walks blocks, walls and styles in a fixed order, with one seed running through them all, so the
// day and dusk calls add the same sprites in the same order.
bake::TextureAtlas PaintFacades(const City& city, bool dusk) {
    bake::TextureAtlas atlas;
    std::set<std::string> done;
    std::uint32_t seed = 1;
    for (const Block& block : city.blocks) {
        const Palette& palette = block.palette;
        if (done.insert(TrimSprite(palette.trim)).second) {
            Image trim = Tile(32, palette.trim);
            Painted(trim, dusk, [&] { bake::Mottle(trim, Shade(palette.trim, 0.9f), 8, 0.3f, seed++); });
            atlas.Add(TrimSprite(palette.trim), trim);
        }
        for (const Color wall : palette.walls) {
            for (int style = 0; style < kStyleCount; ++style) {
                // The plain sprite's name stands for the whole set of plain wall, windows and
                // door. They are painted together, so once the name is in `done` the set is
                // skipped together.
                if (!done.insert(PlainSprite(style, wall)).second) continue;
                Image plain = Tile(kBay, wall);
                PaintWall(plain, style, wall, seed++);
                // `plain` itself never goes through Painted, because the windows and the door are
                // copied from it and each gets its own dusk pass. The empty painter lights
                // nothing, so the bare wall comes out unchanged.
                Image bare = plain;
                Painted(bare, dusk, [] {});
                atlas.Add(PlainSprite(style, wall), bare);
                for (int variant = 0; variant < kWindowVariants; ++variant) {
                    Image window = plain;
                    Painted(window, dusk, [&] { Window(window, style, wall, palette.trim, variant, seed++); });
                    atlas.Add(WindowSprite(style, wall, variant), window);
                }
                Image door = plain;
                Painted(door, dusk, [&] { Door(door, style, palette.trim, seed++); });
                atlas.Add(DoorSprite(style, wall), door);
            }
        }
    }
    for (int variant = 0; variant < kShopVariants; ++variant) {
        Image shop(kShop, kShop);
        Painted(shop, dusk, [&] { Shop(shop, variant); });
        atlas.Add(ShopSprite(variant), shop);
    }
    atlas.Pack(4, true, 4096);
    return atlas;
}

void PaintTiles(const std::filesystem::path& folder, bool dusk) {
    static const Color pale[kStyleCount] = {Color::Hex(0xE6D6CA), Color::Hex(0xF0EBE2), Color::Hex(0xE2E3E0),
                                            Color::Hex(0xEDE4D4)};
    for (int style = 0; style < kStyleCount; ++style) {
        Image tile(4 * kBay, 4 * kBay);
        // The wall is painted over all sixteen bays at once so that its pattern runs on across
        // their borders. Each bay is then cut out, since Window counts its coordinates from the
        // corner of a single bay, and drawn back in place.
        PaintWall(tile, style, pale[style], 300 + std::uint32_t(style));
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                Image cell(kBay, kBay);
                for (int y = 0; y < kBay; ++y) {
                    for (int x = 0; x < kBay; ++x) cell.Set(x, y, tile.Get(column * kBay + x, row * kBay + y));
                }
                // Hashed from row, column and style, so day and dusk agree on which windows are
                // lit. About 15 in 100 bays are lit, 45 take variant 0 and 40 take variant 1.
                const float pick = bake::HashUnit(std::uint32_t(row), std::uint32_t(column), std::uint32_t(style));
                Painted(cell, dusk, [&] {
                    Window(cell, style, pale[style], Color::Hex(0xF8F6F2),
                           pick < 0.15f  ? 2
                           : pick < 0.6f ? 0
                                         : 1,
                           std::uint32_t(row * 4 + column));
                });
                tile.Draw(cell, column * kBay, row * kBay);
            }
        }
        tile.SavePng(folder / fmt::format("city_tiles_{}{}.png", style, dusk ? "_dusk" : ""));
    }
}

void PaintSeats(const std::filesystem::path& folder) {
    constexpr int kWidth = 128, kBand = 64;
    // Two seats to a repeat across, a band a row's look down.
    constexpr int kSeat = kWidth / 2;
    // 64 * 0.42 rounds to 27, so a band is 27 rows of riser and 37 of tread. Whatever maps this
    // picture has to split a band at the same place.
    const int riser = int(std::lround(float(kBand) * 0.42f));
    // Painted bright: under their roofs and back walls the stands see little of the sky.
    const Color riserConcrete = Color::Hex(0x8C8984), lip = Color::Hex(0xE2DDD2), walkway = Color::Hex(0xC9C4B8),
                gap = Color::Hex(0xA29E96);
    static const Color seats[] = {Color::Hex(0xE0412F), Color::Hex(0xFFFFFF), Color::Hex(0x3F6DB4)};
    Image picture(kWidth, kBand * kSeatBands, walkway);
    for (int band = 0; band < 3; ++band) {
        const float top = float(band * kBand);
        const Color seat = seats[band];
        // The riser behind: the backs of the seats in front against the concrete.
        picture.FillRect(0, top, kWidth, float(riser), riserConcrete);
        for (int s = 0; s < 2; ++s) {
            const float x = float(s * kSeat) + 5, w = float(kSeat) - 10;
            // The back reaches two pixels below the riser. The tread's lip, painted later across
            // the full width, covers them, so the lip must come after the seats.
            picture.RoundedRect(x, top + 4, w, float(riser) - 2, 6, seat);
            picture.FillRect(x + 3, top + 5, w - 6, 2, Shade(seat, 1.15f));
            picture.FillRect(x, top + float(riser) - 4, w, 2, Shade(seat, 0.7f));
        }
        // The tread: its lip, the seat pans and the walkway behind them.
        const float tread = top + float(riser);
        picture.FillRect(0, tread, kWidth, 3, lip);
        picture.FillRect(0, tread + 3, kWidth, 12, gap);
        for (int s = 0; s < 2; ++s)
            picture.RoundedRect(float(s * kSeat) + 4, tread + 3, float(kSeat) - 8, 12, 3, Shade(seat, 0.82f));
        picture.FillRect(0, top + float(kBand) - 2, kWidth, 2, Shade(walkway, 0.8f));
    }
    // The pitch-side boards, two to a repeat, over the bare concrete of the stands' ends.
    const float boards = float(3 * kBand);
    static const Color boardColors[][2] = {{Color::Hex(0x2F4E7A), Color::Hex(0xF2EEE4)},
                                           {Color::Hex(0xE0A030), Color::Hex(0x2B2D30)}};
    for (int b = 0; b < 2; ++b) {
        const float x = float(b * kSeat);
        picture.FillRect(x, boards, float(kSeat), float(riser), boardColors[b][0]);
        picture.FillRect(x + 8, boards + 9, float(kSeat) - 22, 4, boardColors[b][1]);
        picture.FillRect(x + 8, boards + 16, float(kSeat) - 34, 3, boardColors[b][1]);
        // A dark line at the left edge of each board parts it from its neighbour, also where the
        // picture repeats.
        picture.FillRect(x, boards, 1, float(riser), Color::Hex(0x1E2024));
    }
    picture.SavePng(folder / "city_seats.png");
}

void PaintLampPool(const std::filesystem::path& folder) {
    constexpr int kSize = 64;
    Image pool(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
            // Bright under the head and falling off as light does, to nothing at the rim.
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float fall = (1 - d * d) * (1 - d * d);
            pool.Set(x, y, Color{1, 1, 1, 0.55f * fall});
        }
    }
    pool.SavePng(folder / "city_lamp_pool.png");
}

void PaintGround(const std::filesystem::path& folder) {
    // Road: lanes with a dashed centre line and edge lines; plain asphalt; a zebra crossing. Tiles along v.
    {
        // Three strips side by side: lanes in columns 0 to 256, plain asphalt to 384 and the zebra
        // crossing to 512. The centre line covers only the first 256 rows, so along the street it
        // repeats as a dash and a gap of equal length.
        Image road(512, 512, Color::Hex(0x4B4D50));
        bake::Mottle(road, Color::Hex(0x3A3C3F), 10, 0.5f, 31);
        bake::Mottle(road, Color::Hex(0x5A5B5C), 40, 0.25f, 32);
        const Color paint = Color::Hex(0xE8E4D8);
        road.FillRect(8, 0, 5, 512, paint);
        road.FillRect(256 - 13, 0, 5, 512, paint);
        road.FillRect(126, 0, 4, 256, paint);
        road.FillRect(130, 0, 4, 256, Shade(paint, 0.95f));
        for (int i = 0; i < 6; ++i) road.FillRect(384, float(i) * 85.33f, 128, 42, paint);
        road.SavePng(folder / "city_road.png");
    }
    {
        Image paving(256, 256);
        // An offset of 0 lines the joints up into a square grid of four by four slabs; the cobbles
        // below shift by half a stone instead.
        bake::Bricks(paving, {.brickWidth = 64,
                              .brickHeight = 64,
                              .mortar = 2,
                              .offset = 0,
                              .brick = Color::Hex(0xB9B2A6),
                              .mortarColor = Color::Hex(0x8E877C),
                              .variation = 0.08f,
                              .seed = 41});
        bake::Mottle(paving, Color::Hex(0x9A9388), 32, 0.3f, 42);
        paving.SavePng(folder / "city_paving.png");
    }
    {
        Image cobbles(256, 256);
        bake::Bricks(cobbles, {.brickWidth = 22,
                               .brickHeight = 16,
                               .mortar = 3,
                               .offset = 0.5f,
                               .brick = Color::Hex(0xA39482),
                               .mortarColor = Color::Hex(0x6E6356),
                               .variation = 0.18f,
                               .seed = 51});
        bake::Mottle(cobbles, Color::Hex(0x8C7F70), 48, 0.3f, 52);
        cobbles.SavePng(folder / "city_cobbles.png");
    }
    {
        Image grass(256, 256, Color::Hex(0x6E9A45));
        bake::Mottle(grass, Color::Hex(0x4F7A32), 16, 0.6f, 61);
        bake::Mottle(grass, Color::Hex(0x8DB05A), 5, 0.35f, 62);
        grass.SavePng(folder / "city_grass.png");
    }
    {
        Image roof(256, 256, Color::Hex(0x77746F));
        bake::Mottle(roof, Color::Hex(0x5E5B57), 6, 0.5f, 71);
        bake::Mottle(roof, Color::Hex(0x8A8680), 40, 0.3f, 72);
        // Seams at 0, 64, 128 and 192. The next would be at 256, which is row 0 of the following
        // repeat, so the spacing stays even.
        for (int i = 0; i < 4; ++i) roof.FillRect(0, float(i) * 64, 256, 2, Color::Hex(0x55524E));
        roof.SavePng(folder / "city_roof.png");
    }
}

}  // namespace city
