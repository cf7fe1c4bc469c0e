/*
 * Reads the city's JSON description and lays out each block in turn: streets, the islands between
 * them, buildings, street furniture, named points and lines of sight. LoadCity drives it, and the
 * helpers append to the Block and read what earlier steps left there, so their order matters:
 * streets before furniture, buildings before roof points, points before views, and clearing the
 * views last. Random choices within a block come from one Dice seeded by the file, drawn in a
 * fixed order. An added or removed draw therefore changes whatever is drawn after it in that
 * block, but no other block.
 */
#include "bake/city/Plan.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace city {

namespace {

using engine::Json;

// Order is low corner, then high corner, and the `y` of a Vec2 holds the city's z. [0, 0, 40, 60]
// is 40 wide along x and 60 along z. Reversed or zero-width areas are refused, so later code can
// count on a positive size.
Rect ReadRect(const Json& json) {
    if (!json.is_array() || json.size() != 4) throw std::runtime_error("an area is [x0, z0, x1, z1]");
    Rect rect{{json[0].get<float>(), json[1].get<float>()}, {json[2].get<float>(), json[3].get<float>()}};
    if (rect.max.x <= rect.min.x || rect.max.y <= rect.min.y) throw std::runtime_error("an area is empty");
    return rect;
}

// Has no word for Landmark::None: a block without a landmark leaves the entry out. Errors thrown
// here and in ReadKind get the block's name added in LoadCity.
Landmark ReadLandmark(const std::string& kind) {
    if (kind == "market") return Landmark::Market;
    if (kind == "site") return Landmark::Site;
    if (kind == "park") return Landmark::Park;
    if (kind == "station") return Landmark::Station;
    if (kind == "dock") return Landmark::Dock;
    throw std::runtime_error("unknown landmark \"" + kind + "\"");
}

BlockKind ReadKind(const std::string& kind) {
    if (kind == "play") return BlockKind::Play;
    if (kind == "filler") return BlockKind::Filler;
    if (kind == "skyline") return BlockKind::Skyline;
    if (kind == "hills") return BlockKind::Hills;
    if (kind == "stadium") return BlockKind::Stadium;
    if (kind == "range") return BlockKind::Range;
    throw std::runtime_error("unknown block kind \"" + kind + "\"");
}

class Dice {
public:
    // The unsigned product wraps round, which spreads neighbouring seeds far apart: 0 starts the
    // engine at 17 and 1 at 2654435778.
    explicit Dice(std::uint32_t seed) : engine(seed * 2654435761u + 17) {}
    // Range leaves out its upper end, while Int includes both of its ends. The engine's raw
    // numbers are fixed by the standard, but how the distributions use them is up to the standard
    // library, so a city can differ between libraries.
    float Range(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine); }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    bool Chance(float p) { return Range(0, 1) < p; }
    std::uint32_t Seed() { return std::uint32_t(engine()); }

private:
    std::mt19937 engine;
};

// Heights in metres. A roof lies at pavement plus ground floor plus 3.2 for each further floor.
constexpr float kPavement = 0.15f;
constexpr float kGroundFloor = 4.2f;

/// The street lines of a rectangle, edges included: coordinates along one axis.
std::vector<float> Lines(float low, float high, const std::vector<float>& inner) {
    std::vector<float> lines{low};
    for (const float at : inner) {
        if (at > low && at < high) lines.push_back(at);
    }
    lines.push_back(high);
    std::sort(lines.begin(), lines.end());
    return lines;
}

void AddStreets(Block& block, const Rect& area, const std::vector<float>& xs, const std::vector<float>& zs) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const bool first = i == 0, last = i + 1 == xs.size();
        block.streets.push_back({.alongZ = true,
                                 .at = xs[i],
                                 .from = area.min.y,
                                 .to = area.max.y,
                                 .centreLine = !last,
                                 .lowHalf = !first,
                                 .highHalf = !last});
    }
    for (std::size_t i = 0; i < zs.size(); ++i) {
        const bool first = i == 0, last = i + 1 == zs.size();
        block.streets.push_back({.alongZ = false,
                                 .at = zs[i],
                                 .from = area.min.x,
                                 .to = area.max.x,
                                 .centreLine = !last,
                                 .lowHalf = !first,
                                 .highHalf = !last});
    }
}

// An island is the ground between neighbouring streets, from kerb to kerb, and so still includes
// the pavement: lines at 0 and 50 with an 8 m road give 4 to 46. The landmark goes to the island
// that contains the centre of its area.
void AddIslands(Block& block, const std::vector<float>& xs, const std::vector<float>& zs, float road) {
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
            Island island;
            island.area = {{xs[i] + road / 2, zs[j] + road / 2}, {xs[i + 1] - road / 2, zs[j + 1] - road / 2}};
            if (block.landmark != Landmark::None && island.area.Contains(block.landmarkArea.Centre()))
                island.landmark = block.landmark;
            block.islands.push_back(island);
        }
    }
}

// Needs a palette with at least one wall colour. Draws seed, style, wall, floors and then perhaps
// shops, in that order; moving a draw changes the whole block.
Building MakeBuilding(const Block& block, Dice& dice, const Rect& lot, bool play) {
    Building building;
    building.area = lot;
    building.seed = dice.Seed();
    building.style = dice.Int(0, kStyleCount - 1);
    building.wall = dice.Int(0, int(block.palette.walls.size()) - 1);
    // Offices stand taller; old shop houses lower.
    const int low = building.style == 2 ? 5 : building.style == 3 ? 2 : 3;
    const int high = building.style == 2 ? (play ? 9 : 12) : building.style == 3 ? 4 : (play ? 6 : 8);
    building.floors = dice.Int(low, high);
    // Five floors give 0.15 + 4.2 + 4 * 3.2 = 17.15 m. A caller that changes the floors afterwards
    // has to work the roof out again.
    building.roof = kPavement + kGroundFloor + float(building.floors - 1) * 3.2f;
    // Outside play blocks, and for style 3, the chance is not drawn at all, so the number of draws
    // depends on the style.
    building.shops = play && (building.style == 3 || dice.Chance(0.55f));
    building.simple = !play;
    return building;
}

/// Cuts a strip into lots along its longer side and builds on each, leaving out what overlaps `keepClear`.
void FillStrip(Block& block, Dice& dice, const Rect& strip, int frontSide, const std::vector<Rect>& keepClear,
               bool play, const Rect& island) {
    const bool alongX = strip.Size().x >= strip.Size().y;
    const float length = alongX ? strip.Size().x : strip.Size().y;
    float at = 0;
    // Each lot takes a drawn width, and the last one takes what is left, so no sliver under 7 m
    // remains: with 30 m to go, a width of 24 would leave 6, and the lot becomes 30 wide. The same
    // line shortens a width that overshoots the end.
    while (length - at > 0.5f) {
        float width = dice.Range(play ? 9.0f : 12.0f, play ? 19.0f : 26.0f);
        if (length - at - width < 7) width = length - at;
        Rect lot = strip;
        if (alongX) {
            lot.min.x = strip.min.x + at;
            lot.max.x = strip.min.x + at + width;
        } else {
            lot.min.y = strip.min.y + at;
            lot.max.y = strip.min.y + at + width;
        }
        at += width;
        const bool blocked =
            std::any_of(keepClear.begin(), keepClear.end(), [&](const Rect& r) { return r.Overlaps(lot); });
        // The strip has already moved past this lot, so a gap stays. The neighbours are not
        // widened into it.
        if (blocked) continue;
        Building building = MakeBuilding(block, dice, lot, play);
        building.name = block.name + "_house_" + std::to_string(block.buildings.size());
        const float eps = 0.01f;
        // Sides are numbered 0 for low x, 1 for high x, 2 for low z and 3 for high z. A side is a
        // front when it lies on the edge of the built area. The small tolerance absorbs the
        // rounding from adding up widths.
        building.front[0] = lot.min.x <= island.min.x + eps;
        building.front[1] = lot.max.x >= island.max.x - eps;
        building.front[2] = lot.min.y <= island.min.y + eps;
        building.front[3] = lot.max.y >= island.max.y - eps;
        if (frontSide >= 0) building.front[frontSide] = true;
        block.buildings.push_back(building);
    }
}

/// Builds round the edge of an island, inside its pavement, leaving the middle as a yard.
void FillIsland(Block& block, Dice& dice, const Island& island, float walk, const std::vector<Rect>& keepClear,
                bool play) {
    const Rect inner{island.area.min + walk, island.area.max - walk};
    // Under 6 m in either direction nothing is built, and nothing is drawn from the dice.
    if (inner.Size().x < 6 || inner.Size().y < 6) return;
    const float depth = dice.Range(play ? 11.0f : 13.0f, play ? 15.0f : 19.0f);
    // Two rows of houses need a yard of at least 6 m between them, so a depth of 12 asks for 30 m
    // both ways. Anything narrower is filled as a single strip, and with -1 only its outer sides
    // count as fronts.
    if (inner.Size().x < 2 * depth + 6 || inner.Size().y < 2 * depth + 6) {
        FillStrip(block, dice, inner, -1, keepClear, play, inner);
        return;
    }
    // The first two strips take the full width with the corners; the other two fit between them.
    // That way no corner is built on twice.
    FillStrip(block, dice, {inner.min, {inner.max.x, inner.min.y + depth}}, 2, keepClear, play, inner);
    FillStrip(block, dice, {{inner.min.x, inner.max.y - depth}, inner.max}, 3, keepClear, play, inner);
    FillStrip(block, dice, {{inner.min.x, inner.min.y + depth}, {inner.min.x + depth, inner.max.y - depth}}, 0,
              keepClear, play, inner);
    FillStrip(block, dice, {{inner.max.x - depth, inner.min.y + depth}, {inner.max.x, inner.max.y - depth}}, 1,
              keepClear, play, inner);
}

// `along` is a coordinate on this street's own axis, which is the axis a crossing street's `at` is
// measured on, so the two compare directly. Parallel streets are passed over.
bool NearJunction(const Block& block, const Street& street, float along, float margin, float half) {
    for (const Street& other : block.streets) {
        if (other.alongZ == street.alongZ) continue;
        if (std::abs(other.at - along) < half + margin) return true;
    }
    return false;
}

/// Lamps, trees, benches and bins along the pavements, and cars parked at the kerb.
void FurnishStreets(Block& block, Dice& dice, const StreetSize& size, bool play) {
    for (const Street& street : block.streets) {
        const float spacing = play ? 12 : 24;
        for (int side = 0; side < 2; ++side) {
            // Skips the half of an edge street that lies outside this block.
            if ((side == 0 && !street.lowHalf) || (side == 1 && !street.highHalf)) continue;
            const float sign = side == 0 ? -1.0f : 1.0f;
            // Things on the pavement stand 0.6 m behind the kerb, and parked cars have their
            // middle 1.2 m out on the road.
            const float kerb = street.at + sign * (size.road / 2 + 0.6f);
            const float lane = street.at + sign * (size.road / 2 - 1.2f);
            int n = 0;
            // The two sides are staggered by half a spacing: in a play block the low side starts
            // at 6, 18, 30 and the high side at 12, 24, 36. `n` also counts the places skipped at
            // junctions, so the turns of lamp and tree keep their rhythm across them.
            for (float along = street.from + spacing / 2 + (side ? spacing / 2 : 0); along < street.to;
                 along += spacing, ++n) {
                if (NearJunction(block, street, along, 3, size.Half())) continue;
                const auto place = [&](float across, float at) {
                    return street.alongZ ? Vec3(across, kPavement, at) : Vec3(at, kPavement, across);
                };
                const float yaw = street.alongZ ? (side == 0 ? 90.0f : -90.0f) : (side == 0 ? 0.0f : 180.0f);
                // Even places are for lamps, which only play blocks have; odd places are for
                // trees. A filler block leaves the even ones empty and plants 3 in 10 of the odd
                // ones.
                if (n % 2 == 0) {
                    if (play) block.props.push_back({PropKind::Lamp, place(kerb, along), yaw, dice.Seed()});
                } else if (play || dice.Chance(0.3f)) {
                    block.props.push_back({PropKind::Tree, place(kerb, along), 0, dice.Seed()});
                    // Beside a play tree there is a bench with a bin in 35 of 100 cases, otherwise
                    // a hydrant in a fifth of the rest, which makes 13 in 100.
                    if (play && dice.Chance(0.35f)) {
                        const float across = street.at + sign * (size.road / 2 + 1.3f);
                        block.props.push_back({PropKind::Bench, place(across, along + 2.2f), yaw + 180, dice.Seed()});
                        block.props.push_back({PropKind::Bin, place(across, along + 3.8f), 0, dice.Seed()});
                    } else if (play && dice.Chance(0.2f)) {
                        block.props.push_back({PropKind::Hydrant, place(kerb, along + 3), 0, dice.Seed()});
                    }
                }
            }
            if (!play) continue;
            // Parked cars nose to tail, with gaps.
            for (float along = street.from + 8; along < street.to - 4; along += dice.Range(5.6f, 7.5f)) {
                if (NearJunction(block, street, along, 6, size.Half()) || !dice.Chance(0.3f)) continue;
                Vec3 at = street.alongZ ? Vec3(lane, 0, along) : Vec3(along, 0, lane);
                const float yaw = street.alongZ ? (side == 0 ? 0.0f : 180.0f) : (side == 0 ? 90.0f : -90.0f);
                block.props.push_back({PropKind::Car, at, yaw, dice.Seed()});
            }
        }
    }
}

void FurnishLandmark(Block& block, Dice& dice) {
    const Rect& area = block.landmarkArea;
    // A centimetre above the pavement, the base height for what stands in a landmark.
    const float y = kPavement + 0.01f;
    switch (block.landmark) {
        case Landmark::Market: {
            // Rows of stalls with aisles between, round a fountain.
            const Vec2 centre = area.Centre();
            block.props.push_back({PropKind::Fountain, {centre.x, y, centre.y}, 0, dice.Seed()});
            for (float x = area.min.x + 6; x < area.max.x - 3; x += 7.5f) {
                for (float z = area.min.y + 7; z < area.max.y - 3; z += 9) {
                    // Keeps the stalls 9 m clear of the fountain in the middle.
                    if (glm::length(Vec2(x, z) - centre) < 9) continue;
                    block.props.push_back({PropKind::Stall, {x, y, z}, dice.Chance(0.5f) ? 0.0f : 180.0f, dice.Seed()});
                }
            }
            for (const Vec2 corner : {area.min + 2.0f, Vec2(area.max.x - 2, area.min.y + 2),
                                      Vec2(area.min.x + 2, area.max.y - 2), area.max - 2.0f}) {
                block.props.push_back({PropKind::Tree, {corner.x, y, corner.y}, 0, dice.Seed()});
            }
            break;
        }
        case Landmark::Site: {
            const Vec2 centre = area.Centre();
            block.props.push_back({PropKind::Crane, {centre.x + 8, y, centre.y + 6}, 30, dice.Seed()});
            // The remainder gives the column and the whole division the row: container 4 stands in
            // column 1 of row 1, 12 m along x and 9.2 m along z from the low corner.
            for (int i = 0; i < 6; ++i) {
                block.props.push_back({PropKind::Container,
                                       {area.min.x + 5 + float(i % 3) * 7, y, area.min.y + 6 + float(i / 3) * 3.2f},
                                       0,
                                       dice.Seed()});
            }
            break;
        }
        case Landmark::Park: {
            const Vec2 centre = area.Centre();
            block.props.push_back({PropKind::Fountain, {centre.x, y, centre.y}, 0, dice.Seed()});
            // Tries 22 places and does not replace rejected ones, so 22 is the most trees the park
            // can have. Rejection keeps a cross of paths 6 m wide and a circle of 8 m round the
            // fountain open; the benches below stand in that circle at 7 m.
            for (int i = 0; i < 22; ++i) {
                const Vec2 p(dice.Range(area.min.x + 3, area.max.x - 3), dice.Range(area.min.y + 3, area.max.y - 3));
                if (std::abs(p.x - centre.x) < 3 || std::abs(p.y - centre.y) < 3 || glm::length(p - centre) < 8)
                    continue;
                block.props.push_back({PropKind::Tree, {p.x, y, p.y}, 0, dice.Seed()});
            }
            for (int i = 0; i < 4; ++i) {
                const float angle = float(i) * 1.5708f;
                block.props.push_back({PropKind::Bench,
                                       {centre.x + std::cos(angle) * 7, y, centre.y + std::sin(angle) * 7},
                                       -float(i) * 90 - 90,
                                       dice.Seed()});
            }
            break;
        }
        case Landmark::Station: {
            block.props.push_back({PropKind::Kiosk, {area.min.x + 6, y, area.min.y + 5}, 0, dice.Seed()});
            block.props.push_back({PropKind::Shelter, {area.max.x - 10, y, area.min.y + 2.5f}, 180, dice.Seed()});
            break;
        }
        case Landmark::Dock: {
            // Container stacks and a crane on the quay, boats moored along the water's edge, bollards between.
            const float quay = area.max.y - 26;
            for (int i = 0; i < 8; ++i) {
                const float x = area.min.x + 10 + float(i % 4) * 8;
                block.props.push_back(
                    {PropKind::Container, {x, y, area.min.y + 8 + float(i / 4) * 3.0f}, 90, dice.Seed()});
            }
            block.props.push_back({PropKind::Crane, {area.Centre().x + 20, y, quay - 6}, 90, dice.Seed()});
            for (float x = area.min.x + 6; x < area.max.x - 4; x += 9) {
                block.props.push_back({PropKind::Bollard, {x, y, quay - 0.6f}, 0, dice.Seed()});
            }
            for (float x = area.min.x + 14; x < area.max.x - 10; x += 26) {
                block.props.push_back({PropKind::Boat, {x + dice.Range(-3, 3), 0.2f, quay + 4.5f}, 90, dice.Seed()});
            }
            // A second yard by the road at the east end, stacked two high here and there, so that the lookouts
            // over the dock road see a working dock rather than bare paving.
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 4; ++column) {
                    const Vec3 at(area.max.x - 14 - float(column) * 7.5f, y, area.min.y + 12 + float(row) * 3.4f);
                    // An empty place goes on to the next one, so the upper container is drawn only
                    // where a lower one stands.
                    if (dice.Chance(0.15f)) continue;
                    block.props.push_back({PropKind::Container, at, 0, dice.Seed()});
                    if (dice.Chance(0.4f))
                        block.props.push_back({PropKind::Container, at + Vec3(0, 2.6f, 0), 0, dice.Seed()});
                }
            }
            break;
        }
        case Landmark::None: break;
    }
}

/// A ring of plain buildings round a location that stands alone, so that no view ends at the world's edge.
void Surround(Block& block, Dice& dice, Vec2 centre, float inner, float outer) {
    // Forty directions, each with a house tried every 45 m outwards. For the stadium's 190 to 330
    // m that makes four rings and at most 160 houses, of which about 7 in 10 are built. The houses
    // stay square to the axes and are not turned towards the centre.
    for (float a = 0; a < 6.2831f; a += 0.16f) {
        for (float r = inner; r < outer; r += 45) {
            if (!dice.Chance(0.7f)) continue;
            const Vec2 c = centre + Vec2(std::cos(a), std::sin(a)) * (r + dice.Range(-8, 8));
            const Vec2 size(dice.Range(14, 26), dice.Range(14, 26));
            Building building = MakeBuilding(block, dice, {c - size / 2.0f, c + size / 2.0f}, false);
            building.name = block.name + "_house_" + std::to_string(block.buildings.size());
            building.roof = kPavement + kGroundFloor + float(building.floors - 1) * 3.2f;
            // These houses stand on no island, so there is no edge to tell their fronts by, and
            // all four sides count.
            for (bool& front : building.front) front = true;
            block.buildings.push_back(building);
        }
    }
}

/// The height of the wall round a roof with a shooting position: the eye stands 1.2 m over the roof.
constexpr float kShootingParapet = 0.3f;

/// Points along every pavement ("2_5": the fifth point of the block's second street), and a shooting
/// position at the street corner of each of the tallest roofs ("roof_3").
void AddPoints(Block& block, const StreetSize& size) {
    // Both numbers in a name count from 0, and the second runs over both sides together: on a full
    // street "1_0" and "1_1" face each other at 7.5 m, and "1_2" follows at 22.5 m. The file's
    // views may refer to these names, so a change to the spacing or the order of streets moves the
    // points they mean.
    for (std::size_t i = 0; i < block.streets.size(); ++i) {
        const Street& street = block.streets[i];
        int n = 0;
        for (float along = street.from + 7.5f; along < street.to; along += 15) {
            for (int side = 0; side < 2; ++side) {
                if ((side == 0 && !street.lowHalf) || (side == 1 && !street.highHalf)) continue;
                const float across = street.at + (side == 0 ? -1.0f : 1.0f) * (size.road / 2 + 1.6f);
                const Vec3 at = street.alongZ ? Vec3(across, kPavement, along) : Vec3(along, kPavement, across);
                block.points.push_back({std::to_string(i) + "_" + std::to_string(n++), at});
            }
        }
    }
    // Shooting positions: on the tallest roofs, at the middle of a front that faces a street inside the
    // block, half a metre back from the edge, at eye height.
    struct Roof {
        // Points into `block.buildings`, so no building may be added or removed while `roofs` is
        // in use.
        Building* building;
        int side;
    };
    std::vector<Roof> roofs;
    for (Building& b : block.buildings) {
        for (int side = 0; side < 4; ++side) {
            if (!b.front[side]) continue;
            const float edge = side == 0   ? b.area.min.x
                               : side == 1 ? b.area.max.x
                               : side == 2 ? b.area.min.y
                                           : b.area.max.y;
            const bool alongZ = side < 2;
            // A front counts when a parallel street with both halves in the block runs one half
            // street width from it, to within half a metre. Sides 0 and 1 face along x, so their
            // street runs along z. The search stops at the first such side, so a building gives
            // one roof at most.
            const bool inner = std::any_of(block.streets.begin(), block.streets.end(), [&](const Street& street) {
                return street.alongZ == alongZ && street.lowHalf && street.highHalf &&
                       std::abs(std::abs(street.at - edge) - size.Half()) < 0.5f;
            });
            if (inner) {
                roofs.push_back({&b, side});
                break;
            }
        }
    }
    std::sort(roofs.begin(), roofs.end(),
              [](const Roof& a, const Roof& b) { return a.building->roof > b.building->roof; });
    // The six tallest at most, or fewer if the block has fewer; "roof_1" is the tallest.
    for (std::size_t k = 0; k < std::min<std::size_t>(6, roofs.size()); ++k) {
        Building& b = *roofs[k].building;
        // A low coping, so that the player looking down from half a metre back sees the street, not the wall.
        b.parapet = std::min(b.parapet, kShootingParapet);
        const Vec2 c = b.area.Centre();
        const Vec2 at = roofs[k].side == 0   ? Vec2(b.area.min.x + 0.5f, c.y)
                        : roofs[k].side == 1 ? Vec2(b.area.max.x - 0.5f, c.y)
                        : roofs[k].side == 2 ? Vec2(c.x, b.area.min.y + 0.5f)
                                             : Vec2(c.x, b.area.max.y - 0.5f);
        // Turns the view outwards over the front. Yaw 0 looks towards high z and 90 towards high
        // x.
        const float yaw = roofs[k].side == 0 ? -90.0f : roofs[k].side == 1 ? 90.0f : roofs[k].side == 2 ? 180.0f : 0.0f;
        block.points.push_back({"roof_" + std::to_string(k + 1), {at.x, b.roof + 1.2f, at.y}, yaw});
    }
}

/// Takes away street furniture that would stand in a line of sight that must stay open.
void ClearViews(Block& block) {
    // Treats a prop as an upright cylinder of rough size for its kind, and kinds not named here
    // take the small default. It is in the way if the line of sight passes within its radius on
    // the plan and below its top.
    const auto blocks = [&](const Prop& prop, const std::pair<Vec3, Vec3>& view) {
        float radius = 1.2f, top = 1.6f;
        if (prop.kind == PropKind::Tree) radius = 2.4f, top = 6.5f;
        if (prop.kind == PropKind::Lamp) radius = 1.7f, top = 5.6f;
        if (prop.kind == PropKind::Car) radius = 2.6f, top = 2.1f;
        if (prop.kind == PropKind::Stall) radius = 2.0f, top = 2.8f;
        const Vec2 a(view.first.x, view.first.z), b(view.second.x, view.second.z), p(prop.position.x, prop.position.z);
        // How far along the view the point nearest the prop lies, from 0 to 1. The lower bound on
        // the divisor covers a view whose ends lie one above the other, where the length on the
        // plan is zero.
        const float t = std::clamp(glm::dot(p - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.0f, 1.0f);
        // A view from 10 m down to 2 m is 4 m up at t = 0.75. There a tree on the pavement,
        // topping out at 6.65, is in the way, while a bench with the default top, at 1.75, is not.
        const float height = view.first.y + (view.second.y - view.first.y) * t;
        // Nothing stands on the spot where a target is to stand either.
        if (glm::length(p - b) < radius + 0.8f) return true;
        return glm::length(p - (a + (b - a) * t)) < radius && height < prop.position.y + top;
    };
    // Tests all props, those of a landmark included. Buildings are not tested, so a view through a
    // house stays blocked.
    std::erase_if(block.props, [&](const Prop& prop) {
        return std::any_of(block.views.begin(), block.views.end(),
                           [&](const auto& view) { return blocks(prop, view); });
    });
}

}  // namespace

// Throws on a file that can't be read or an entry that is missing or malformed; it does not return
// half a city. Messages carry the file's name without its folder.
City LoadCity(const std::filesystem::path& file) {
    const auto text = engine::ReadFile(file);
    if (!text) throw std::runtime_error("cannot read " + file.filename().string());
    const Json json = engine::ParseJson(*text, file.filename().string());
    City city;
    city.street.road = json.at("street").at("road").get<float>();
    city.street.walk = json.at("street").at("walk").get<float>();
    // Palettes by region name, read before the blocks, which look theirs up. A block that names an
    // unknown region fails in `at`.
    std::map<std::string, Palette> palettes;
    for (const auto& [name, value] : json.at("regions").items()) {
        Palette palette;
        for (const Json& wall : value.at("walls")) palette.walls.push_back(engine::ReadColor(wall));
        palette.trim = engine::ReadColor(value.at("trim"));
        palette.roof = engine::ReadColor(value.at("roof"));
        palettes[name] = palette;
    }
    for (const Json& entry : json.at("blocks")) {
        Block block;
        // Read before the `try`, because the handler puts the name into its message.
        block.name = entry.at("name").get<std::string>();
        try {
            block.kind = ReadKind(entry.at("kind").get<std::string>());
            block.palette = palettes.at(entry.at("region").get<std::string>());
            block.seed = entry.at("seed").get<std::uint32_t>();
            // A fresh Dice for each block, so adding or reordering blocks leaves the others as
            // they were.
            Dice dice(block.seed);
            // A block may give one area, several or both, and the single one comes first. Play and
            // stadium blocks use just the first and fail if there is none.
            if (entry.contains("area")) block.areas.push_back(ReadRect(entry["area"]));
            if (entry.contains("areas")) {
                for (const Json& area : entry["areas"]) block.areas.push_back(ReadRect(area));
            }
            if (entry.contains("landmark")) {
                block.landmark = ReadLandmark(entry["landmark"].at("kind").get<std::string>());
                block.landmarkArea = ReadRect(entry["landmark"].at("area"));
            }
            if (block.kind == BlockKind::Hills) {
                block.hillRadius = engine::ReadVec2(entry.at("radius"));
                block.hillCentre = engine::ReadVec2(entry.at("centre"));
            } else if (block.kind == BlockKind::Play) {
                const Rect& area = block.areas.at(0);
                const auto xs = Lines(area.min.x, area.max.x, entry.value("streetsX", std::vector<float>{}));
                const auto zs = Lines(area.min.y, area.max.y, entry.value("streetsZ", std::vector<float>{}));
                AddStreets(block, area, xs, zs);
                AddIslands(block, xs, zs, city.street.road);
                // What the generated houses must leave open: the landmark's area and the pinned
                // buildings. Both are gathered before the islands are filled, so the houses give
                // way to them.
                std::vector<Rect> keepClear;
                if (block.landmark != Landmark::None) keepClear.push_back(block.landmarkArea);
                const Json pinnedBuildings = entry.value("buildings", Json::array());
                for (const Json& pinned : pinnedBuildings) {
                    Building building;
                    building.name = block.name + "_" + pinned.at("name").get<std::string>();
                    building.area = ReadRect(pinned.at("area"));
                    building.floors = pinned.at("floors").get<int>();
                    // Taken from the file as it stands and not worked out from the floors, so the
                    // two have to be kept in step there.
                    building.roof = pinned.at("roof").get<float>();
                    building.style = pinned.value("style", 0);
                    building.wall = pinned.value("wall", 0);
                    building.shops = pinned.value("shops", false);
                    building.parapet = pinned.value("parapet", building.parapet);
                    // One draw for each pinned building, so adding one also changes the houses and
                    // furniture generated after it.
                    building.seed = dice.Seed();
                    for (bool& front : building.front) front = true;
                    block.buildings.push_back(building);
                    keepClear.push_back(building.area);
                }
                for (const Island& island : block.islands)
                    FillIsland(block, dice, island, city.street.walk, keepClear, true);
                // A yard is an open lot behind the pavement, for a point that stands off it: the house that
                // would stand there is left out after the island is filled, so every other house keeps its
                // place and its looks.
                for (const Json& yard : entry.value("yards", Json::array())) {
                    const Rect open = ReadRect(yard);
                    // Takes out whatever overlaps the yard, pinned buildings included. It comes
                    // before AddPoints, so no shooting position is put on a house that is gone.
                    std::erase_if(block.buildings, [&](const Building& b) { return b.area.Overlaps(open); });
                }
                FurnishStreets(block, dice, city.street, true);
                FurnishLandmark(block, dice);
                AddPoints(block, city.street);
            } else if (block.kind == BlockKind::Stadium) {
                // The ring of houses is centred on the block's area, while the floodlights below
                // are given in city coordinates about the origin.
                Surround(block, dice, block.areas.at(0).Centre(), 190, 330);
                for (const Vec2 corner : {Vec2(-78, -52), Vec2(78, -52), Vec2(-78, 52), Vec2(78, 52)})
                    block.props.push_back({PropKind::Floodlight, {corner.x, 0, corner.y}, 0, dice.Seed()});
            } else if (block.kind == BlockKind::Range) {
                // Three targets abreast at each of four distances, twelve in all. The trees form
                // two rows of thirty, moved by up to 3 m, which leaves everything between x = -37
                // and 37 clear of them.
                for (const float z : {50.0f, 100.0f, 200.0f, 300.0f}) {
                    for (const float x : {-12.0f, 0.0f, 12.0f})
                        block.props.push_back({PropKind::Target, {x, 0, z}, 0, dice.Seed()});
                }
                for (float z = -10; z < 320; z += 11) {
                    for (const float x : {-40.0f, 40.0f})
                        block.props.push_back(
                            {PropKind::Tree, {x + dice.Range(-3, 3), 0, z + dice.Range(-3, 3)}, 0, dice.Seed()});
                }
            } else if (block.kind == BlockKind::Filler) {
                const float grid = entry.at("grid").get<float>();
                for (const Rect& area : block.areas) {
                    std::vector<float> innerX, innerZ;
                    // Stops half a cell short of the edge so that the last cell isn't a sliver: a
                    // side of 100 with a grid of 40 gets one line at 40 and cells of 40 and 60,
                    // and a side of 110 gets lines at 40 and 80 and a last cell of 30. The grid
                    // must be above zero for the loops to advance.
                    for (float x = area.min.x + grid; x < area.max.x - grid / 2; x += grid) innerX.push_back(x);
                    for (float z = area.min.y + grid; z < area.max.y - grid / 2; z += grid) innerZ.push_back(z);
                    const auto xs = Lines(area.min.x, area.max.x, innerX);
                    const auto zs = Lines(area.min.y, area.max.y, innerZ);
                    // Islands of earlier areas are already built on, so filling starts at the
                    // first new one.
                    const std::size_t firstIsland = block.islands.size();
                    AddStreets(block, area, xs, zs);
                    AddIslands(block, xs, zs, city.street.road);
                    for (std::size_t i = firstIsland; i < block.islands.size(); ++i)
                        FillIsland(block, dice, block.islands[i], city.street.walk, {}, false);
                }
                // Runs once after the last area, because it walks all streets of the block; inside
                // the loop it would furnish the earlier ones again.
                FurnishStreets(block, dice, city.street, false);
            } else {
                // A skyline: towers and slabs on a loose grid, seen only from afar.
                for (const Rect& area : block.areas) {
                    // A tower reaches at most 16 m from its centre, which moves by up to 4 m.
                    // Those 20 m stay within the margin at the area's edge, and two neighbours 42
                    // m apart cannot touch.
                    for (float x = area.min.x + 20; x < area.max.x - 20; x += 42) {
                        for (float z = area.min.y + 20; z < area.max.y - 20; z += 42) {
                            if (!dice.Chance(0.8f)) continue;
                            const Vec2 size(dice.Range(16, 32), dice.Range(16, 32));
                            const Vec2 centre(x + dice.Range(-4, 4), z + dice.Range(-4, 4));
                            Building building =
                                MakeBuilding(block, dice, {centre - size / 2.0f, centre + size / 2.0f}, false);
                            building.name = block.name + "_tower_" + std::to_string(block.buildings.size());
                            // Replaces the floors that MakeBuilding drew: 5 to 12, or up to 22 for
                            // one tower in four. The roof has to follow, here without the
                            // pavement, so 12 floors give 4.2 + 11 * 3.2 = 39.4 m.
                            building.floors = dice.Int(5, dice.Chance(0.25f) ? 22 : 12);
                            building.roof = kGroundFloor + float(building.floors - 1) * 3.2f;
                            building.style = dice.Chance(0.4f) ? 2 : building.style;
                            for (bool& front : building.front) front = true;
                            block.buildings.push_back(building);
                        }
                    }
                }
            }
            // Kept in a named variable because `items()` refers to the object it is called on,
            // which has to outlive the loop.
            const Json points = entry.value("points", Json::object());
            for (const auto& [name, value] : points.items()) block.points.push_back({name, engine::ReadVec3(value)});
            const Json views = entry.value("views", Json::array());
            for (const Json& view : views) {
                // Returns the first point of that name. Generated points come before the file's,
                // so a generated one wins when names are equal.
                const auto find = [&](const std::string& name) {
                    for (const Point& point : block.points) {
                        if (point.name == name) return point.position;
                    }
                    throw std::runtime_error("a view names the unknown point \"" + name + "\"");
                };
                // Seen at chest height, not at the feet.
                block.views.emplace_back(find(view.at(0).get<std::string>()),
                                         find(view.at(1).get<std::string>()) + Vec3(0, 1.2f, 0));
            }
            // Has to come last: it needs the views, which need the points, and furniture placed
            // after it would go unchecked.
            ClearViews(block);
        } catch (const std::exception& error) {
            // Passes the error on with the block's name in front, so that a bad entry can be found
            // in a long file.
            throw std::runtime_error("block \"" + block.name + "\": " + error.what());
        }
        city.blocks.push_back(std::move(block));
    }
    return city;
}

}  // namespace city
