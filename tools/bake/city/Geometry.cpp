/*
 * Turns the plan of one city block into meshes, solid boxes, trigger boxes and a walkable surface.
 * `BuildBlock` makes a `BlockBuilder` for a single run of `Build`, which first lays what belongs
 * to the block as a whole, chosen by the block's kind, and then adds the planned buildings and
 * props one at a time. The methods pass little to each other: they write into shared mesh builders
 * and lists held as members, and these builders keep their material, paint and texture scale from
 * one call to the next, so a method that changes the scale sets it back when done. The builder for
 * props is emptied between items, so block-wide geometry has to be taken out of it before the
 * first item is added. Random choices come from hashes of seeds in the plan, which lets separate
 * methods arrive at the same choice without storing it.
 */
#include "bake/city/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bake/city/Paint.h"
#include "bake/kit/Noise.h"
#include "bake/kit/model/Shapes.h"

namespace city {

namespace {

using bake::MeshBuilder;

// Height of the pavement's top above the road, which lies at y = 0. Buildings of the Play and
// Filler kinds stand on it, so moving it moves them as well.
constexpr float kPavement = 0.15f;
// Height of the ground floor where a building has more than one floor. A building with a single
// floor uses its whole height instead, see `AddBuilding`.
constexpr float kGroundFloor = 4.2f;
constexpr Vec3 kUp{0, 1, 0};

/// The stadium's stands: rows a metre deep and 0.8 m apart in height, and how the seats picture is laid
/// on them (a band a colour of seats, and one of boards and concrete; a riser takes the top of a band).
constexpr int kStandRows = 12;
// With 12 rows this makes a stand 12 m deep, and with `kStandRise` 9.6 m high. `Stadium` writes
// those two products as plain numbers in the "stand" solids, so a change here has to be carried
// over there.
constexpr float kStandDepth = 1.0f;
constexpr float kStandRise = 0.8f;
// Metres of stand per repeat of the picture: a stand 124 m long shows the seats 124 times, and the
// boards, at 8 m each, 15.5 times.
constexpr float kSeatRepeat = 1.0f;
constexpr float kBoardRepeat = 8.0f;
// The share of a band's height that goes to risers; the tread takes the rest. It has to match
// where the seats picture divides its bands.
constexpr float kSeatRiserShare = 0.42f;
/// A lit street lamp's warm light, and how far its pool on the ground reaches.
constexpr Color kLampColor{1.0f, 0.8f, 0.52f, 1};
// Half the side of the square that carries the pool's picture, so the square is 9 m wide.
constexpr float kLampPoolRadius = 4.5f;
/// The darker of the pitch's mown stripes.
constexpr Color kMownStripe{0.84f, 0.9f, 0.8f, 1};

// Scales the colour and leaves alpha alone. Nothing is clamped here: leaves are shaded by up to
// 1.1, so a bright enough input could go past 1.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The code below treats the result as a number from 0 to 1 and uses the later arguments to tell
// one choice from another under the same seed. The same arguments have to give the same number,
// since `AddBuilding` and `Frontage` both work out a shop's variant this way.
float Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) {
    return bake::HashUnit(a, b, c);
}

/// A flat four-cornered face with its own texture coordinates, turned to face `outward`.
void Face(MeshBuilder& builder, std::array<Vec3, 4> points, std::array<Vec2, 4> uvs, Vec3 outward) {
    // The facing is judged from the first three points, so the four must lie in one plane.
    // Reversing both arrays together turns the winding round while each corner keeps its texture
    // coordinate. Only the sign of the dot product counts, so `outward` may be of any length and
    // need not be square to the face.
    if (glm::dot(bake::FaceNormal(points[0], points[1], points[2]), outward) < 0) {
        std::reverse(points.begin(), points.end());
        std::reverse(uvs.begin(), uvs.end());
    }
    builder.Polygon(points, uvs);
}

/// The same for a sprite of the atlas: bottom left, top left, top right, bottom right.
void SpriteFace(MeshBuilder& builder, Vec3 bottomLeft, Vec3 right, Vec3 up, Vec4 rect, Vec3 outward) {
    // `right` and `up` are whole edges, not unit vectors. In `rect`, x and y are the left and top,
    // z and w the right and bottom, so v grows downward and the bottom corners take w.
    Face(builder, {bottomLeft, bottomLeft + up, bottomLeft + up + right, bottomLeft + right},
         {Vec2(rect.x, rect.w), Vec2(rect.x, rect.y), Vec2(rect.z, rect.y), Vec2(rect.z, rect.w)}, outward);
}

/// A horizontal rectangle facing up, textured by projection.
void Plate(MeshBuilder& builder, Vec2 min, Vec2 max, float y) {
    // The texture coordinates are the world's x and z in metres, so plates laid side by side carry
    // on the same pattern. The builder's texture scale then sets the repeat: at 0.5 the picture
    // covers 2 m.
    Face(builder, {Vec3(min.x, y, min.y), Vec3(min.x, y, max.y), Vec3(max.x, y, max.y), Vec3(max.x, y, min.y)},
         {Vec2(min.x, min.y), Vec2(min.x, max.y), Vec2(max.x, max.y), Vec2(max.x, min.y)}, kUp);
}

// Gathers one block's geometry and is good for a single `Build`, which moves the lists out at its
// end.
class BlockBuilder {
public:
    // Keeps references to its three arguments, so they have to outlive the builder. `stands` and
    // `lamps` get their names where they are declared.
    BlockBuilder(const Block& block, const StreetSize& street, const bake::TextureAtlas& atlas)
        : block(block), street(street), atlas(atlas), ground("ground"), buildings("buildings"), props("props") {
        // Set here for the block-wide props; `Build` repeats it for each new props builder, as the
        // setting goes with the builder that is replaced.
        props.Material(kProps);
    }

    // Runs in three steps: block-wide geometry by kind, then buildings and props sorted into
    // pieces by place, then the lists moved into the result. The order matters, because the second
    // step throws away what the props builder holds and also adds to `solids` and `lamps`, which
    // the third step takes.
    BlockMeshes Build() {
        // Skyline blocks get 0, Filler 1 and the rest 2. Below 2 a wall is one tiled face instead
        // of a sprite per bay and crossings have no stripes; at 0 roofs lose their edge trim too.
        const int detail = block.kind == BlockKind::Filler ? 1 : block.kind == BlockKind::Skyline ? 0 : 2;
        if (block.kind == BlockKind::Hills) {
            Hills();
        } else if (block.kind == BlockKind::Stadium) {
            Stadium();
        } else if (block.kind == BlockKind::Range) {
            Range();
        } else if (block.kind == BlockKind::Skyline) {
            for (const Rect& area : block.areas) {
                // A skyline area is just a plain grey plate at road height that can be walked on.
                // It goes into `props`, not `ground`, so it needs a paint but no ground material.
                props.Paint(Color::Hex(0x8C877E));
                Plate(props, area.min, area.max, 0);
                Walk(area.min, area.max, 0);
            }
        } else {
            Streets(detail);
            Islands(detail);
            Landmark();
        }
        // The street furniture laid along with the ground stays one piece; buildings and props go by place.
        BlockMeshes meshes;
        // Slot 0 is the block-wide piece. It has to be built before `collect` runs, because that
        // starts a new props builder for each item.
        meshes.props.push_back(props.Build());
        const int chunks = Chunks() * Chunks();
        meshes.buildings.resize(std::size_t(chunks));
        // One more than the buildings have, for the block-wide piece in slot 0. A Play block cut 3
        // by 3 thus has 9 pieces of buildings and 10 of props, and piece 4 of the grid is
        // `buildings[4]` but `props[5]`.
        meshes.props.resize(std::size_t(chunks) + 1);
        // Runs `add` on empty builders and joins the outcome to the piece that `at` falls in. An
        // item is not cut at a border: a building that spans two pieces goes whole to the one
        // holding its centre. Both builders are collected, since a building also writes awnings,
        // balconies and roof clutter into `props`.
        const auto collect = [&](Vec3 at, auto&& add) {
            buildings = MeshBuilder("buildings");
            props = MeshBuilder("props");
            props.Material(kProps);
            add();
            const std::size_t chunk = std::size_t(Chunk(at));
            meshes.buildings[chunk].Append(buildings.Build());
            meshes.props[chunk + 1].Append(props.Build());
        };
        for (const Building& building : block.buildings)
            collect(Vec3(building.area.Centre().x, 0, building.area.Centre().y),
                    [&] { AddBuilding(building, detail); });
        for (const Prop& prop : block.props) collect(prop.position, [&] { AddProp(prop); });
        // `Seating` has filled this list when the block is a stadium; otherwise it is empty. The
        // stands join the pieces that buildings of the same place are in.
        for (const auto& [at, mesh] : standPieces) meshes.buildings[std::size_t(Chunk(at))].Append(mesh);
        meshes.ground = ground.Build();
        // `collect` does not renew this builder, so the light of the block's lamps ends up in one
        // mesh, whatever piece the posts went to.
        meshes.lamps = lamps.Build();
        // From here the lists are moved from, so nothing may add to them afterwards. The solids
        // can only be taken now because `AddBuilding` and `AddProp` were still adding theirs in
        // the loops above.
        meshes.solids = std::move(solids);
        meshes.triggers = std::move(goals);
        meshes.walkVertices = std::move(walkVertices);
        meshes.walkIndices = std::move(walkIndices);
        return meshes;
    }

private:
    /// Pieces of a third of a block a side cull well from inside one; the stadium and the range are seen whole.
    int Chunks() const { return block.kind == BlockKind::Filler || block.kind == BlockKind::Play ? 3 : 2; }

    /// The piece of a grid of `Chunks()` squared over the block that a point lies in.
    int Chunk(Vec3 at) const {
        // Grown to the box round the block's areas. Without areas it is a 2 m square at the
        // origin, which keeps the division below defined.
        Rect bounds = block.areas.empty() ? Rect{{-1, -1}, {1, 1}} : block.areas[0];
        for (const Rect& area : block.areas) {
            bounds.min = glm::min(bounds.min, area.min);
            bounds.max = glm::max(bounds.max, area.max);
        }
        // The size is held to at least 1 m so that a very thin block does not divide by zero.
        const Vec2 t = (Vec2(at.x, at.z) - bounds.min) / glm::max(bounds.Size(), Vec2(1));
        const int n = Chunks();
        // Points outside the bounds go to the nearest border piece. So does one on the far edge:
        // in a grid of 3, t = 1 gives 3, which is clamped to 2.
        const int i = std::clamp(int(t.x * float(n)), 0, n - 1), j = std::clamp(int(t.y * float(n)), 0, n - 1);
        // Row by row, with z choosing the row: in a grid of 3, i = 2 and j = 1 give piece 5.
        // `Build` sizes its lists to `Chunks()` squared to match.
        return j * n + i;
    }

    // The sprite's rectangle as left, top, right, bottom, which is the order `SpriteFace` reads.
    // On a page 2048 pixels wide, each side edge moves in by 0.5 / 2048, about 0.00024.
    Vec4 Sprite(const std::string& name) const {
        const Vec4 rect = atlas.UvRect(name);
        // Half a pixel in, so that filtering stays inside the picture.
        const Vec2 page(float(atlas.Page().Width()), float(atlas.Page().Height()));
        return {rect.x + 0.5f / page.x, rect.y + 0.5f / page.y, rect.z - 0.5f / page.x, rect.w - 0.5f / page.y};
    }
    // A single point well inside a sprite. `AddBuilding` pins the coordinates of trim boxes to it,
    // so they take one flat colour from the atlas and can share the facades' material.
    Vec2 SpriteCentre(const std::string& name) const {
        const Vec4 rect = atlas.UvRect(name);
        return {(rect.x + rect.z) / 2, (rect.y + rect.w) / 2};
    }

    // Adds a rectangle to the surface that can be walked on, apart from any mesh that is drawn.
    // Whoever lays a plate that should carry walkers has to call this too.
    void Walk(Vec2 min, Vec2 max, float y) {
        // Read before the corners are added, because the indices count from the start of the whole
        // list. For the second rectangle it is 4, giving 4, 5, 6 and 4, 6, 7.
        const auto first = std::uint32_t(walkVertices.size());
        walkVertices.insert(walkVertices.end(), {Vec3(min.x, y, min.y), Vec3(min.x, y, max.y), Vec3(max.x, y, max.y),
                                                 Vec3(max.x, y, min.y)});
        // Clockwise seen from above.
        walkIndices.insert(walkIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    // --- Streets -------------------------------------------------------------------------------------

    struct Span {
        // The stretch of a street's width, on the x axis for a street that runs along z and on z
        // for one that runs along x.
        float low, high;
    };
    // A street may have just one half of its width in this block. With a road 8 m wide at 0 and
    // only `highHalf` set, the span is 0 to 4.
    Span Across(const Street& s) const {
        return {s.lowHalf ? s.at - street.road / 2 : s.at, s.highHalf ? s.at + street.road / 2 : s.at};
    }

    /// A strip of road between `from` and `to` along the street, mapped to a column of the road picture.
    void RoadPiece(const Street& s, float from, float to, float u0, float u1, bool zebra) {
        const Span across = Across(s);
        const float half = street.road / 2;
        // Measured over the full width even when only half the street is laid, so a half shows the
        // matching half of the picture. For a road 8 m wide at 0 and a column from 0 to 0.5, the
        // middle line gets 0.25 and the high edge 0.5.
        const auto u = [&](float a) { return u0 + (u1 - u0) * (a - (s.at - half)) / street.road; };
        std::array<Vec3, 4> points;
        std::array<Vec2, 4> uvs;
        // Metres of road per repeat. The lane pieces use their position in the block, not the
        // distance from their own start, so the pattern does not jump between pieces.
        const float lengthTile = 6;
        for (int i = 0; i < 4; ++i) {
            // The corners run low-from, low-to, high-to, high-from. The street's direction only
            // decides which of the two numbers becomes x and which z.
            const float a = (i == 0 || i == 1) ? across.low : across.high;
            const float b = (i == 0 || i == 3) ? from : to;
            points[size_t(i)] = s.alongZ ? Vec3(a, 0, b) : Vec3(b, 0, a);
            // A crossing is striped across the road: its picture runs along the street, its stripes across.
            uvs[size_t(i)] =
                zebra ? Vec2(u0 + (u1 - u0) * (b - from) / (to - from), a / lengthTile) : Vec2(u(a), b / lengthTile);
        }
        // Swapping x and z for a street along x mirrors the corner order; `Face` turns it back so
        // that both kinds face up.
        Face(ground, points, uvs, kUp);
        const Vec2 min = s.alongZ ? Vec2(across.low, from) : Vec2(from, across.low);
        const Vec2 max = s.alongZ ? Vec2(across.high, to) : Vec2(to, across.high);
        Walk(min, max, 0);
    }

    // Lays each street between the streets that cross it, then fills the crossings. Nothing is
    // laid before a street's first crossing or past its last, so a street with fewer than two
    // crossings gets no stretch of road of its own.
    void Streets(int detail) {
        ground.Material(kRoad).Paint(Color{});
        const float half = street.road / 2;
        for (const Street& s : block.streets) {
            std::vector<float> crossings;
            for (const Street& other : block.streets) {
                // Two streets cross when they run in different directions and each one's line
                // falls within the other's length. The centimetre of slack keeps streets that end
                // exactly on the other's line.
                if (other.alongZ != s.alongZ && other.at >= s.from - 0.01f && other.at <= s.to + 0.01f &&
                    s.at >= other.from - 0.01f && s.at <= other.to + 0.01f)
                    crossings.push_back(other.at);
            }
            // The loop below pairs neighbours in this list, so it has to be in order along the
            // street.
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                // Half a road is left out at both ends for the junctions. With crossings at 0 and
                // 60 and a road 8 m wide, the stretch is 4 to 56; with stripes, those lie at 4 to
                // 7 and 53 to 56 and the lanes at 7 to 53.
                const float from = crossings[i] + half, to = crossings[i + 1] - half;
                // Also drops the negative lengths that arise when two crossings lie closer
                // together than a road's width, or at the same place.
                if (to - from < 1) continue;
                // Short stretches stay plain: at 16 m or less, two bands of 3 m would take up too
                // much of them.
                const float zebra = detail == 2 && to - from > 16 ? 3.0f : 0.0f;
                const float lanesU1 = 0.5f;
                if (zebra > 0) {
                    RoadPiece(s, from, from + zebra, 0.75f, 1.0f, true);
                    RoadPiece(s, to - zebra, to, 0.75f, 1.0f, true);
                }
                RoadPiece(s, from + zebra, to - zebra, 0, lanesU1, false);
            }
        }
        // Junctions in plain asphalt.
        for (const Street& a : block.streets) {
            // The outer loop takes streets along z and the inner one those along x, so a junction
            // is laid once and not twice.
            if (!a.alongZ) continue;
            for (const Street& b : block.streets) {
                if (b.alongZ || b.at < a.from - 0.01f || b.at > a.to + 0.01f || a.at < b.from - 0.01f ||
                    a.at > b.to + 0.01f)
                    continue;
                // Using both spans makes a junction between half streets come out as just the part
                // that belongs to this block. The texture column 0.52 to 0.73 lies between the
                // lanes, which end at 0.5, and the stripes, which begin at 0.75.
                const Span x = Across(a), z = Across(b);
                Face(ground,
                     {Vec3(x.low, 0, z.low), Vec3(x.low, 0, z.high), Vec3(x.high, 0, z.high), Vec3(x.high, 0, z.low)},
                     {Vec2(0.52f, z.low / 6), Vec2(0.52f, z.high / 6), Vec2(0.73f, z.high / 6), Vec2(0.73f, z.low / 6)},
                     kUp);
                Walk({x.low, z.low}, {x.high, z.high}, 0);
            }
        }
    }

    void Islands(int detail) {
        for (const Island& island : block.islands) {
            const Rect& r = island.area;
            // The material and scale stay on the builder, so they hold for the edge faces below as
            // well.
            ground.Material(kPaving).Paint(Color{}).UvScale({0.5f, 0.5f});
            Plate(ground, r.min, r.max, kPavement);
            Walk(r.min, r.max, kPavement);
            // The plate's edge, down to the road.
            const Vec3 corners[4] = {
                {r.min.x, 0, r.min.y}, {r.min.x, 0, r.max.y}, {r.max.x, 0, r.max.y}, {r.max.x, 0, r.min.y}};
            for (int i = 0; i < 4; ++i) {
                const Vec3 a = corners[i], b = corners[(i + 1) % 4];
                const Vec3 mid = (a + b) * 0.5f;
                // From the island's centre to the middle of the edge. Both points are at y = 0, so
                // the direction is level, and `Face` can use it for the four edges whatever way
                // round their corners run.
                const Vec3 outward = glm::normalize(mid - Vec3(r.Centre().x, 0, r.Centre().y) * Vec3(1, 0, 1));
                Face(ground, {a, a + Vec3(0, kPavement, 0), b + Vec3(0, kPavement, 0), b},
                     {Vec2(0, 0), Vec2(0, 0.1f), Vec2(1, 0.1f), Vec2(1, 0)}, outward);
            }
            if (detail < 1) continue;
            const float bevel = detail == 2 ? 0.03f : 0;
            // Granite kerbs along the edge.
            props.Paint(Color::Hex(0xA7A59F));
            const float k = 0.3f;
            // The two kerbs along x take the corners and the two along z start 0.3 m in, so the
            // boxes meet without overlapping. Their tops stand 2 cm above the paving, which keeps
            // them from sharing a plane with it.
            bake::BoxBetween(props, {r.min.x, 0, r.min.y}, {r.max.x, kPavement + 0.02f, r.min.y + k}, bevel);
            bake::BoxBetween(props, {r.min.x, 0, r.max.y - k}, {r.max.x, kPavement + 0.02f, r.max.y}, bevel);
            bake::BoxBetween(props, {r.min.x, 0, r.min.y + k}, {r.min.x + k, kPavement + 0.02f, r.max.y - k}, bevel);
            bake::BoxBetween(props, {r.max.x - k, 0, r.min.y + k}, {r.max.x, kPavement + 0.02f, r.max.y - k}, bevel);
        }
        // Put back for the next user of `ground`, which would otherwise inherit the paving's
        // scale.
        ground.UvScale({1, 1});
    }

    // --- Landmarks -----------------------------------------------------------------------------------

    void Landmark() {
        if (block.landmark == Landmark::None) return;
        const Rect& r = block.landmarkArea;
        // A centimetre above the island's paving, which lies under the same area; two plates at
        // one height would flicker through each other.
        const float y = kPavement + 0.01f;
        switch (block.landmark) {
            case Landmark::Market:
                // One repeat of the cobbles every 3 m.
                ground.Material(kCobbles).Paint(Color{}).UvScale({1 / 3.0f, 1 / 3.0f});
                Plate(ground, r.min, r.max, y);
                break;
            case Landmark::Park: {
                ground.Material(kGrass).Paint(Color{}).UvScale({0.25f, 0.25f});
                Plate(ground, r.min, r.max, y);
                ground.Material(kPaving).UvScale({0.5f, 0.5f}).Paint(Color::Hex(0xE8DCC4));
                const Vec2 c = r.Centre();
                // Two paths 3 m wide in a cross. The second is split in two so that it stops where
                // the first one passes, as both lie at the same height. The square of 18 m in the
                // middle does overlap them and is therefore a millimetre higher.
                Plate(ground, {r.min.x, c.y - 1.5f}, {r.max.x, c.y + 1.5f}, y + 0.005f);
                Plate(ground, {c.x - 1.5f, r.min.y}, {c.x + 1.5f, c.y - 1.5f}, y + 0.005f);
                Plate(ground, {c.x - 1.5f, c.y + 1.5f}, {c.x + 1.5f, r.max.y}, y + 0.005f);
                Plate(ground, c - 9.0f, c + 9.0f, y + 0.006f);
                // A low hedge round the park.
                props.Paint(Color::Hex(0x3F6B2E));
                // Sides 0 and 1 run along x, 2 and 3 along z. Each hedge is two boxes with a gap
                // of 3 m where the path leaves: a side from 0 to 40 gets 0 to 18.5 and 21.5 to 40.
                for (int side = 0; side < 4; ++side) {
                    const bool alongX = side < 2;
                    const float at = side == 0 ? r.min.y : side == 1 ? r.max.y : side == 2 ? r.min.x : r.max.x;
                    const float from = alongX ? r.min.x : r.min.y, to = alongX ? r.max.x : r.max.y;
                    const float mid = alongX ? c.x : c.y;
                    for (const auto [a, b] : {std::pair{from, mid - 1.5f}, std::pair{mid + 1.5f, to}}) {
                        if (alongX)
                            bake::BoxBetween(props, {a, y, at - 0.4f}, {b, y + 0.9f, at + 0.4f}, 0.2f);
                        else
                            bake::BoxBetween(props, {at - 0.4f, y, a}, {at + 0.4f, y + 0.9f, b}, 0.2f);
                    }
                }
                break;
            }
            case Landmark::Site: {
                // Packed earth and gravel, not a lawn: fine stones, tinted the brown of turned ground.
                ground.Material(kCobbles).Paint(Color::Hex(0xC4A07C)).UvScale({0.8f, 0.8f});
                Plate(ground, r.min, r.max, y);
                ground.Paint(Color{});
                // A hoarding round the site, and a concrete frame rising in it.
                props.Paint(Color::Hex(0x2F5C8A));
                const float h = 2.4f;
                // The four boards leave the corner at the high x and low z open for 8 m each way:
                // the first stops 8 m short of it and the last starts 8 m after it.
                bake::BoxBetween(props, {r.min.x, y, r.min.y}, {r.max.x - 8, y + h, r.min.y + 0.1f});
                bake::BoxBetween(props, {r.min.x, y, r.max.y - 0.1f}, {r.max.x, y + h, r.max.y});
                bake::BoxBetween(props, {r.min.x, y, r.min.y}, {r.min.x + 0.1f, y + h, r.max.y});
                bake::BoxBetween(props, {r.max.x - 0.1f, y, r.min.y + 8}, {r.max.x, y + h, r.max.y});
                // The frame's footprint. It takes 20 m off the site's length in x, and in z it
                // spans half the site's depth less 4 m. The site has to be larger than that, since
                // the column spacing below is a share of what remains.
                const Vec2 f0(r.min.x + 6, r.Centre().y - 2), f1(r.max.x - 14, r.max.y - 6);
                props.Paint(Color::Hex(0xB7B3AA));
                // Level 0 has columns but no slab, levels 1 to 3 have both, and level 4 is just
                // the top slab. Columns of 3.1 m reach the underside of the next slab, which is
                // 3.4 m up and 0.3 m thick.
                for (int level = 0; level < 5; ++level) {
                    const float fy = y + float(level) * 3.4f;
                    if (level > 0) bake::BoxBetween(props, {f0.x, fy - 0.3f, f0.y}, {f1.x, fy, f1.y}, 0.02f);
                    if (level == 4) break;
                    // Five columns along x by four along z. The extra centimetre keeps the last
                    // one when adding up the steps overshoots slightly.
                    for (float x = f0.x; x <= f1.x + 0.01f; x += (f1.x - f0.x) / 4) {
                        for (float z = f0.y; z <= f1.y + 0.01f; z += (f1.y - f0.y) / 3) {
                            bake::BoxBetween(props, {x - 0.2f, fy, z - 0.2f}, {x + 0.2f, fy + 3.1f, z + 0.2f});
                        }
                    }
                }
                // One box round the whole frame, 4 levels of 3.4 m high, so the space between the
                // columns is closed as well.
                solids.push_back({block.name + "_frame", Vec3((f0.x + f1.x) / 2, y + 6.8f, (f0.y + f1.y) / 2),
                                  Vec3(f1.x - f0.x, 13.6f, f1.y - f0.y), 0, false});
                break;
            }
            case Landmark::Station: {
                // A long hall with a glazed barrel roof, its forecourt in front.
                Building hall;
                hall.name = block.name + "_station";
                hall.area = {{r.min.x + 4, r.min.y + 18}, {r.max.x - 4, r.max.y - 4}};
                hall.floors = 2;
                hall.roof = kPavement + 9;
                hall.style = 3;
                hall.wall = 3;
                for (bool& front : hall.front) front = true;
                hall.seed = 99;
                AddBuilding(hall, 1);
                // The hall's depth along z, which the barrel roof has to span.
                const float width = hall.area.Size().y;
                std::vector<Vec2> arch;
                for (int i = 0; i <= 10; ++i) {
                    // Eleven points along half an ellipse, from one side over the top to the
                    // other. For a width of 20 m they lie 10 m out at the sides and 5.6 m up at
                    // the crown.
                    const float a = engine::kPi * float(i) / 10;
                    arch.emplace_back(std::cos(a) * width / 2, std::sin(a) * width * 0.28f);
                }
                props.Paint(Color::Hex(0x557A72));
                // The arch is drawn in x and y, so it is turned a quarter to let its length run
                // along the hall's x. It starts from the hall's roof height.
                auto scope =
                    props.Push(Vec3(hall.area.Centre().x, hall.roof, hall.area.Centre().y), engine::Euler({0, 90, 0}));
                bake::Extrude(props, arch, hall.area.Size().x - 1, 0);
                break;
            }
            case Landmark::Dock: {
                // The quay in setts, the harbour water beyond its stone edge.
                const float quay = r.max.y - 26;
                ground.Material(kCobbles).Paint(Color{}).UvScale({1 / 3.0f, 1 / 3.0f});
                Plate(ground, r.min, {r.max.x, quay}, y);
                props.Paint(Color::Hex(0x9C978C));
                bake::BoxBetween(props, {r.min.x, 0, quay - 0.8f}, {r.max.x, y + 0.25f, quay}, 0.04f);
                props.Paint(Color::Hex(0x35657D));
                Plate(props, {r.min.x - 6, quay}, {r.max.x + 6, r.max.y + 60}, 0.05f);
                props.Paint(Color::Hex(0x4B7F96));
                // Lighter streaks spread over the water by the block's seed. They lie a centimetre
                // above it, and the farthest starts 53 m past the area, still inside the water's
                // 60.
                for (int i = 0; i < 14; ++i) {
                    const float x = r.min.x + Hash(block.seed, std::uint32_t(i)) * (r.max.x - r.min.x);
                    const float z = quay + 3 + Hash(block.seed, std::uint32_t(i), 1) * (r.max.y + 50 - quay);
                    Plate(props, {x, z}, {x + 6 + 6 * Hash(block.seed, std::uint32_t(i), 2), z + 0.25f}, 0.06f);
                }
                // Covers the same rectangle as the water plate. It is 1 m high with its centre at
                // -0.5, so its top is at y = 0, a little below the surface that is drawn.
                solids.push_back({block.name + "_water", Vec3(r.Centre().x, -0.5f, (quay + r.max.y + 60) / 2),
                                  Vec3(r.Size().x + 12, 1, r.max.y + 60 - quay), 0, false});
                break;
            }
            case Landmark::None: break;
        }
        // The cases above leave their own scale and paint on `ground`; this clears them in one
        // place, whichever case ran.
        ground.UvScale({1, 1}).Paint(Color{});
    }

    // --- Whole locations -----------------------------------------------------------------------------

    void Stadium() {
        // `at` throws if the block has no area, where plain indexing would read past the end. The
        // whole ground is then laid out from this area's centre, with sizes fixed in metres.
        const Rect& r = block.areas.at(0);
        const Vec2 c = r.Centre();
        // Concourse all round, then the pitch with its markings.
        ground.Material(kPaving).Paint(Color{}).UvScale({0.5f, 0.5f});
        // Surfaces are stacked to avoid sharing a plane: concourse at 0, grass at 0.02, markings
        // at 0.03.
        Plate(ground, c - Vec2(420, 420), c + Vec2(420, 420), 0);
        Walk(c - Vec2(420, 420), c + Vec2(420, 420), 0);
        // The pitch mown in stripes across its length, all of it grass, the darker stripes tinted.
        ground.Material(kGrass).UvScale({0.25f, 0.25f});
        const float pitchY = 0.02f;
        ground.Paint(Color{});
        // The grass is 116 by 76 m. These two plates are the margins behind the goal lines, 5.5 m
        // each, and the ten stripes of 10.5 m fill the 105 m between them.
        Plate(ground, c - Vec2(58, 38), c + Vec2(-52.5f, 38), pitchY);
        Plate(ground, c + Vec2(52.5f, -38), c + Vec2(58, 38), pitchY);
        for (int stripe = 0; stripe < 10; ++stripe) {
            const float x0 = c.x - 52.5f + 10.5f * float(stripe);
            ground.Paint(stripe % 2 ? Color{} : kMownStripe);
            Plate(ground, {x0, c.y - 38}, {x0 + 10.5f, c.y + 38}, pitchY);
        }
        ground.Paint(Color{});
        props.Paint(Color::Hex(0xF2F2EC));
        const float w = 0.12f, y = 0.03f;
        // Takes the ends in either order and widens the line by half its width all round, so lines
        // that meet fill their corner. It only draws lines along x or z, since anything slanted
        // would become a filled rectangle.
        const auto line = [&](Vec2 a, Vec2 b) { Plate(props, glm::min(a, b) - w / 2, glm::max(a, b) + w / 2, y); };
        // Half of a pitch of 105 by 68 m.
        const Vec2 h(52.5f, 34);
        line(c + Vec2(-h.x, -h.y), c + Vec2(h.x, -h.y));
        line(c + Vec2(-h.x, h.y), c + Vec2(h.x, h.y));
        line(c + Vec2(-h.x, -h.y), c + Vec2(-h.x, h.y));
        line(c + Vec2(h.x, -h.y), c + Vec2(h.x, h.y));
        line(c + Vec2(0, -h.y), c + Vec2(0, h.y));
        // `side` mirrors the layout: `goalLine - side * d` is always d metres into the pitch. The
        // boxes reach 16.5 and 5.5 m to either side of the posts, whose middles are 3.66 m from
        // the centre, hence 20.16 and 9.16.
        for (const float side : {-1.0f, 1.0f}) {
            const float goalLine = c.x + side * h.x;
            line({goalLine - side * 16.5f, c.y - 20.16f}, {goalLine - side * 16.5f, c.y + 20.16f});
            line({goalLine, c.y - 20.16f}, {goalLine - side * 16.5f, c.y - 20.16f});
            line({goalLine, c.y + 20.16f}, {goalLine - side * 16.5f, c.y + 20.16f});
            line({goalLine - side * 5.5f, c.y - 9.16f}, {goalLine - side * 5.5f, c.y + 9.16f});
            line({goalLine, c.y - 9.16f}, {goalLine - side * 5.5f, c.y - 9.16f});
            line({goalLine, c.y + 9.16f}, {goalLine - side * 5.5f, c.y + 9.16f});
            // The goal: posts and bar, and a net behind.
            props.Paint(Color::Hex(0xF7F7F2));
            bake::BoxBetween(props, {goalLine - 0.06f, 0, c.y - 3.72f}, {goalLine + 0.06f, 2.44f, c.y - 3.6f});
            bake::BoxBetween(props, {goalLine - 0.06f, 0, c.y + 3.6f}, {goalLine + 0.06f, 2.44f, c.y + 3.72f});
            bake::BoxBetween(props, {goalLine - 0.06f, 2.44f, c.y - 3.72f}, {goalLine + 0.06f, 2.56f, c.y + 3.72f});
            props.Paint(Color::Hex(0xD8DCDC));
            const float back = goalLine + side * 2.2f;
            // The net is a single upright panel 2.2 m behind the goal line. It is laid twice with
            // opposite facings so that it shows from the pitch and from behind.
            Face(props,
                 {Vec3(back, 0, c.y - 3.66f), Vec3(back, 2.3f, c.y - 3.66f), Vec3(back, 2.3f, c.y + 3.66f),
                  Vec3(back, 0, c.y + 3.66f)},
                 {}, Vec3(-side, 0, 0));
            Face(props,
                 {Vec3(back, 0, c.y - 3.66f), Vec3(back, 2.3f, c.y - 3.66f), Vec3(back, 2.3f, c.y + 3.66f),
                  Vec3(back, 0, c.y + 3.66f)},
                 {}, Vec3(side, 0, 0));
            // The next goal's lines and the centre circle use the same builder, so it needs the
            // markings' colour back.
            props.Paint(Color::Hex(0xF2F2EC));
        }
        // A ring of 32 flat pieces round the centre spot. Each end is pushed half a line's width
        // inward and outward along the radius, so the ring runs from 9.09 to 9.21 m. Neighbouring
        // pieces work out the same ends and so close up.
        for (int i = 0; i < 32; ++i) {
            const float a0 = float(i) / 32 * 6.2832f, a1 = float(i + 1) / 32 * 6.2832f;
            const Vec3 p0(c.x + std::cos(a0) * 9.15f, y, c.y + std::sin(a0) * 9.15f),
                p1(c.x + std::cos(a1) * 9.15f, y, c.y + std::sin(a1) * 9.15f);
            const Vec3 out0 = glm::normalize(p0 - Vec3(c.x, y, c.y)) * (w / 2),
                       out1 = glm::normalize(p1 - Vec3(c.x, y, c.y)) * (w / 2);
            Face(props, {p0 - out0, p0 + out0, p1 + out1, p1 - out1}, {}, kUp);
        }
        // Four stands of stepped seating in the clubs' colours, roofed along the long sides.
        for (int side = 0; side < 4; ++side) {
            // Sides 0 and 1 lie along the pitch at low and high z, sides 2 and 3 behind the goals
            // at low and high x.
            const bool longSide = side < 2;
            const float sign = side % 2 ? 1.0f : -1.0f;
            // Distance from the pitch's centre to the front row, then half the stand's length.
            const float start = longSide ? 37 : 57;
            const float half = longSide ? 62 : 40;
            // Stand space: `along` the pitch's edge, `depth` away from the pitch, up.
            const auto place = [&](float along, float depth, float up) {
                // For the stands behind the goals, x and z change places, so `Seating` can be
                // written once for both directions.
                return longSide ? Vec3(c.x + along, up, c.y + sign * depth) : Vec3(c.x + sign * depth, up, c.y + along);
            };
            Seating(place, start, half);
            props.Paint(Color::Hex(0x9AA0A6));
            const float back = start + kStandRows * kStandDepth;
            if (longSide) {
                bake::BoxBetween(props, {c.x - half, 0, c.y + sign * back - 0.3f},
                                 {c.x + half, 13, c.y + sign * back + 0.3f});
                bake::BoxBetween(props, {c.x - half - 1, 13, c.y + sign * (back - 9) - 4.5f},
                                 {c.x + half + 1, 13.4f, c.y + sign * (back - 9) + 4.5f}, 0.05f);
                // One upright box as deep and high as the 12 rows, centred 6 m behind the front;
                // the steps themselves are not part of it. The 12 and 9.6 follow from the row
                // constants and have to change with them.
                solids.push_back(
                    {"stand", Vec3(c.x, 4.8f, c.y + sign * (start + 6)), Vec3(2 * half, 9.6f, 12), 0, false});
            } else {
                bake::BoxBetween(props, {c.x + sign * back - 0.3f, 0, c.y - half},
                                 {c.x + sign * back + 0.3f, 11, c.y + half});
                solids.push_back(
                    {"stand", Vec3(c.x + sign * (start + 6), 4.8f, c.y), Vec3(12, 9.6f, 2 * half), 0, false});
            }
        }
        // The goal volumes that a ball scores in, on the layer of trigger boxes.
        for (const float side : {-1.0f, 1.0f}) {
            // The volume starts at the goal line, since 53.5 less half of its 2 m is 52.5, and
            // fills the goal's mouth of 7.32 by 2.44 m. These boxes go into `goals`, not `solids`,
            // so they are handed out as triggers.
            goals.push_back({side < 0 ? "Goal" : "Goal_east", Vec3(c.x + side * 53.5f, 1.22f, c.y),
                             Vec3(2, 2.44f, 7.32f), 0, false});
        }
    }

    /// One stand's rows, a riser and a tread each, mapped onto the seats picture: a tread shows its row's seat
    /// pans and the walkway behind them, the riser behind it the backs of the seats in front, in blocks of the
    /// clubs' colours; the front row's riser is the pitch-side boards and the stepped ends are concrete. `place`
    /// turns stand space (along the pitch's edge, away from it, up) into the world.
    template <class Place>
    void Seating(const Place& place, float start, float half) {
        // Heights within the picture, whose bands lie one below another. The inset of a fiftieth
        // of a band keeps filtering from drawing in the band above or below.
        const float bandV = 1.0f / float(kSeatBands), riserV = kSeatRiserShare * bandV, inset = 0.02f * bandV;
        // Four rows share a colour: rows 0 to 3 use band 0, rows 4 to 7 band 1 and rows 8 to 11
        // band 2. More rows would begin again with band 0. Band 3 holds the boards and the
        // concrete.
        const auto seatBand = [&](int row) { return float((row / 4) % 3) * bandV; };
        const float boardBand = 3 * bandV;
        const float across = 2 * half / kSeatRepeat, boards = 2 * half / kBoardRepeat;
        // The difference of two placed points is a direction in the world, so it is right for any
        // of the four stands. The facings of the ends below are found in the same way.
        const Vec3 towardPitch = place(0, -1, 0) - place(0, 0, 0);
        stands.Material(kSeats).Paint(Color{});
        for (int row = 0; row < kStandRows; ++row) {
            // Row 0 of a long stand runs from 37 to 38 m and rises from 0 to 0.8; row 11 runs from
            // 48 to 49 m and ends at 9.6.
            const float d0 = start + float(row) * kStandDepth, d1 = d0 + kStandDepth;
            const float low = kStandRise * float(row), top = low + kStandRise;
            // The riser belongs to the row in front, so a change of colour shows on the tread
            // first: row 4's riser is still in band 0 while its tread is already in band 1.
            const float riserBand = row == 0 ? boardBand : seatBand(row - 1);
            const float riserU = row == 0 ? boards : across;
            Face(stands, {place(-half, d0, low), place(-half, d0, top), place(half, d0, top), place(half, d0, low)},
                 {Vec2(0, riserBand + riserV), Vec2(0, riserBand + inset), Vec2(riserU, riserBand + inset),
                  Vec2(riserU, riserBand + riserV)},
                 towardPitch);
            const float treadBand = seatBand(row);
            Face(stands, {place(-half, d0, top), place(-half, d1, top), place(half, d1, top), place(half, d0, top)},
                 {Vec2(0, treadBand + riserV), Vec2(0, treadBand + bandV - inset),
                  Vec2(across, treadBand + bandV - inset), Vec2(across, treadBand + riserV)},
                 kUp);
            // The ends, a column of bare concrete a row, from the ground up to the row's tread.
            const float concrete = boardBand + 0.75f * bandV;
            // The four corners share one v, so the face samples a single level line of the
            // concrete and has no visible grain.
            for (const float end : {-half, half}) {
                Face(stands, {place(end, d0, 0), place(end, d0, top), place(end, d1, top), place(end, d1, 0)},
                     {Vec2(0.1f, concrete), Vec2(0.1f, concrete), Vec2(0.3f, concrete), Vec2(0.3f, concrete)},
                     place(end, 0, 0) - place(0, 0, 0));
            }
        }
        // The middle of the stand on the ground decides which piece it joins, so a long stand is
        // not split.
        standPieces.push_back({place(0, start + kStandRows * kStandDepth / 2, 0), stands.Build()});
        // Without a new builder, the next stand's mesh would contain this one again.
        stands = MeshBuilder("stands");
    }

    // Much of this is placed in fixed world coordinates, with the shed at the origin and the range
    // running toward +z, so the block's area has to be laid out to match.
    void Range() {
        const Rect& r = block.areas.at(0);
        ground.Material(kGrass).Paint(Color{}).UvScale({0.25f, 0.25f});
        Plate(ground, {r.min.x - 200, r.min.y - 200}, {r.max.x + 200, r.max.y + 200}, 0);
        // Less than the grass: the grass goes 200 m past the area, while walking ends 60 m to the
        // sides, 40 m behind the shed and 20 m past the far edge.
        Walk({r.min.x - 60, r.min.y - 40}, {r.max.x + 60, r.max.y + 20}, 0);
        // Gravel lanes down the range, earth banks either side and a high bank behind the targets.
        ground.Material(kPaving).Paint(Color::Hex(0xC8B89C)).UvScale({0.5f, 0.5f});
        // Three lanes 3 m wide, ending 5 m before the high bank.
        for (const float x : {-12.0f, 0.0f, 12.0f}) Plate(ground, {x - 1.5f, 4}, {x + 1.5f, 305}, 0.02f);
        ground.Paint(Color{});
        props.Paint(Color::Hex(0x6E7F45));
        // The banks sit astride the area's side edges, 3 m to each side. The "bank" solids below
        // repeat their size of 6 by 4 m as a plain box, without the rounding.
        for (const float x : {r.min.x, r.max.x})
            bake::BoxBetween(props, {x - 3, 0, r.min.y}, {x + 3, 4, r.max.y}, 1.5f);
        props.Paint(Color::Hex(0x7A6A48));
        bake::BoxBetween(props, {r.min.x, 0, 310}, {r.max.x, 12, 322}, 2);
        props.Flat();
        // The same box as the bank behind the targets: z from 310 to 322 and 12 m high.
        solids.push_back({"backstop", Vec3(0, 6, 316), Vec3(r.Size().x, 12, 12), 0, false});
        for (const float x : {r.min.x, r.max.x})
            solids.push_back({"bank", Vec3(x, 2, (r.min.y + r.max.y) / 2), Vec3(6, 4, r.Size().y), 0, false});
        // The firing shed: a raised floor, a counter, posts and a roof.
        props.Paint(Color::Hex(0x8A6A4C));
        bake::BoxBetween(props, {-20, 0, -8}, {20, 0.4f, 3}, 0.03f);
        props.Paint(Color::Hex(0x6B4A30));
        bake::BoxBetween(props, {-20, 0.4f, 1.6f}, {20, 1.3f, 2.0f}, 0.02f);
        props.Paint(Color::Hex(0x3A3D40));
        // Six posts, 8 m apart. The limit is a hair above 20 so that rounding cannot drop the last
        // one.
        for (float x = -20; x <= 20.01f; x += 8)
            bake::BoxBetween(props, {x - 0.1f, 0.4f, 2.6f}, {x + 0.1f, 3.4f, 2.8f});
        props.Paint(Color::Hex(0xB8322A));
        bake::BoxBetween(props, {-21, 3.4f, -9}, {21, 3.6f, 3.5f}, 0.05f);
        props.Paint(Color::Hex(0xD9C29A));
        bake::BoxBetween(props, {-20, 0.4f, -8}, {20, 3.4f, -7.6f});
        // Repeats the raised floor drawn above: z from -8 to 3 and the top at 0.4. The counter's
        // box after it likewise follows the drawn one, from 0.4 to 1.3 m up.
        solids.push_back({"shed_floor", Vec3(0, 0.2f, -2.5f), Vec3(40, 0.4f, 11), 0, false});
        solids.push_back({"shed_counter", Vec3(0, 0.85f, 1.8f), Vec3(40, 0.9f, 0.4f), 0, true});
        // Distance boards by the lanes.
        for (const float z : {50.0f, 100.0f, 200.0f, 300.0f}) {
            props.Paint(Color::Hex(0xF2EEE4));
            bake::BoxBetween(props, {-20, 0.8f, z - 0.05f}, {-17, 2.0f, z + 0.05f});
            props.Paint(Color::Hex(0x2B2D30));
            bake::BoxBetween(props, {-18.6f, 0, z - 0.06f}, {-18.4f, 0.8f, z + 0.06f});
            // A bar for each 50 m: one at 50, two at 100, four at 200 and six at 300. The bars
            // stick out 2 cm on both faces of the board, so they can be read from either side.
            for (int bar = 0; bar < int(z / 50); ++bar)
                bake::BoxBetween(props, {-19.7f + 0.35f * float(bar), 1.2f, z - 0.07f},
                                 {-19.5f + 0.35f * float(bar), 1.6f, z + 0.07f});
        }
        // The ring is centred halfway down the range, because the block's own hill centre and
        // radius are not used here.
        HillsAround({0, 150}, 900, 1300);
    }

    // Lends `Hills` another ring through the two members it looks at, then puts the old values
    // back. `inner` must be above 0, since `Hills` takes a radius of 0 to mean that there is no
    // override.
    void HillsAround(Vec2 centre, float inner, float outer) {
        const Vec2 saveCentre = hillCentre, saveRadius = hillRadius;
        hillCentre = centre;
        hillRadius = {inner, outer};
        Hills();
        hillCentre = saveCentre;
        hillRadius = saveRadius;
    }

    // --- Buildings -----------------------------------------------------------------------------------

    void AddBuilding(const Building& b, int detail) {
        // Play and Filler blocks have raised islands to stand on; in the other kinds the ground is
        // at 0.
        const float base = block.kind == BlockKind::Play || block.kind == BlockKind::Filler ? kPavement : 0;
        // The wall number wraps round the palette, so any number gives a colour as long as the
        // palette has at least one.
        const Color wall = block.palette.walls[std::size_t(b.wall) % block.palette.walls.size()];
        const Color trim = block.palette.trim;
        // With the roof at 16.75, the base at 0.15 and 5 floors, the ground floor takes 4.2 m and
        // the other 12.4 m are shared by four floors of 3.1 m. A single floor takes the full
        // height and `upper` is unused.
        const float groundFloor = b.floors > 1 ? kGroundFloor : b.roof - base;
        const float upper = b.floors > 1 ? (b.roof - base - groundFloor) / float(b.floors - 1) : 0;
        const Vec2 size = b.area.Size();
        const Vec3 centre(b.area.Centre().x, 0, b.area.Centre().y);
        const Vec3 outwards[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
        // A tiled wall is one repeated picture; otherwise each bay of each floor gets a sprite of
        // its own.
        const bool tiled = detail < 2 || b.simple;
        // The pictures of one set are numbered by style from the set's first slot, so a style has
        // to stay within the set.
        const int tileSlot = (block.kind == BlockKind::Skyline ? kTilesLit : kTiles) + b.style;
        for (int side = 0; side < 4; ++side) {
            const Vec3 outward = outwards[side];
            const float length = side < 2 ? size.y : size.x;
            const float depth = side < 2 ? size.x : size.y;
            // Points to the right for someone outside who looks at the wall. `start` is therefore
            // the wall's bottom left corner as seen from the street, and positions along the wall
            // are measured from there.
            const Vec3 right = glm::cross(kUp, -outward);
            const Vec3 start = centre + outward * (depth / 2) - right * (length / 2);
            // As many bays near 3.6 m as fit, stretched to fill the side exactly: 20 m gives 6
            // bays of 3.33 m. A very short side still gets one.
            const int bays = std::max(1, int(std::lround(length / 3.6f)));
            const float bay = length / float(bays);
            const std::vector<Cover> covers = CoversOf(b, side, start, right);
            // A face that a neighbour's wall stands against, back to back, can be seen from nowhere.
            const auto hidden = [&](float from, float to, float top) {
                // One neighbour has to cover the stretch by itself; two that each cover a part do
                // not hide it. A cover is taken to reach down to the ground, so only its top is
                // compared.
                return std::any_of(covers.begin(), covers.end(), [&](const Cover& cover) {
                    constexpr float kSlack = 0.001f;
                    return cover.from <= from + kSlack && to <= cover.to + kSlack && top <= cover.top + kSlack;
                });
            };
            if (tiled) {
                if (hidden(0, length, b.roof)) continue;
                // One face a side, the picture of four bays and four floors repeated over it.
                buildings.Material(tileSlot).Paint(wall);
                const float height = b.roof - base;
                // Six bays and five floors repeat the picture 1.5 times across and 1.25 times up.
                // v is 0 at the roof, so the picture is whole at the top and cut at the bottom.
                const float u = float(bays) / 4, v = float(b.floors) / 4;
                Face(buildings,
                     {start + Vec3(0, base, 0), start + Vec3(0, b.roof, 0), start + right * length + Vec3(0, b.roof, 0),
                      start + right * length + Vec3(0, base, 0)},
                     {Vec2(0, v), Vec2(0, 0), Vec2(u, 0), Vec2(u, v)}, outward);
                (void)height;
                continue;
            }
            buildings.Material(kFacades).Paint(Color{});
            // A side that is not a front gets windows only if it is at least as long as the
            // building is deep behind it, so the narrow ends of a long building stay plain. A
            // square one has windows all round.
            const bool windows = b.front[side] || length >= depth - 0.01f;
            // The middle bay: bay 3 of 6, or bay 2 of 5. `Frontage` is given the same number so
            // that no awning hangs over the door.
            const int doorBay = bays / 2;
            for (int level = 0; level < b.floors; ++level) {
                // Level 0 starts at the base. With the heights above, level 2 starts at 0.15 + 4.2
                // + 3.1 = 7.45.
                const float y0 = base + (level == 0 ? 0 : groundFloor + float(level - 1) * upper);
                const float h = level == 0 ? groundFloor : upper;
                for (int k = 0; k < bays; ++k) {
                    // Tested for each bay and floor, so the part of a tall building that rises
                    // above its neighbour keeps its walls.
                    if (hidden(bay * float(k), bay * float(k + 1), y0 + h)) continue;
                    std::string sprite;
                    // Bays are paired by `k / 2`, so bays 0 and 1 show the same shop. `Frontage`
                    // repeats this hash to colour the awning; if one changes, the other has to
                    // follow or the colours no longer match.
                    if (level == 0 && b.front[side] && b.shops && k != doorBay) {
                        sprite =
                            ShopSprite(int(Hash(b.seed, std::uint32_t(side), std::uint32_t(k / 2)) * kShopVariants));
                    } else if (level == 0 && b.front[side] && k == doorBay) {
                        sprite = DoorSprite(b.style, wall);
                    } else if (windows) {
                        // `level * 64 + k` gives each window its own number while a side has fewer
                        // than 64 bays. Variant 2 comes up about 12 times in 100, and variants 0
                        // and 1 about 44 times each.
                        const float pick = Hash(b.seed, std::uint32_t(level * 64 + k), std::uint32_t(side));
                        sprite = WindowSprite(b.style, wall, pick < 0.12f ? 2 : pick < 0.56f ? 0 : 1);
                    } else {
                        sprite = PlainSprite(b.style, wall);
                    }
                    SpriteFace(buildings, start + right * (bay * float(k)) + Vec3(0, y0, 0), right * bay, Vec3(0, h, 0),
                               Sprite(sprite), outward);
                }
            }
            // Of several fronts, the first gets a frontage in any case and the others only when
            // the building has shops. `Frontage` checks again for the balconies, which belong to
            // the first front alone.
            if (b.front[side] && (side == FirstFront(b) || b.shops))
                Frontage(b, side, start, right, outward, bay, bays, doorBay, base, groundFloor, upper);
        }
        // Roof, parapet, cornice and the band over the ground floor.
        if (block.kind == BlockKind::Skyline) {
            // Skyline roofs are a flat palette colour in `props`, while the other kinds use the
            // roof picture at one repeat every 4 m.
            props.Paint(block.palette.roof);
            Plate(props, b.area.min, b.area.max, b.roof);
        } else {
            buildings.Material(kRoof).UvScale({0.25f, 0.25f}).Paint(Color{});
            Plate(buildings, b.area.min, b.area.max, b.roof);
        }
        if (tiled) {
            // A wall-coloured corner of the tile, painted in the trim's colour.
            buildings.Material(tileSlot).UvScale({0, 0}, {0.004f, 0.004f}).Paint(trim);
        } else {
            // A scale of zero with an offset puts each texture coordinate on the same point, so
            // the boxes below come out in the trim's flat colour without a material of their own.
            buildings.Material(kFacades).UvScale({0, 0}, SpriteCentre(TrimSprite(trim))).Paint(Color{});
        }
        const float bevel = tiled ? 0 : 1;
        if (detail >= 1) {
            const Vec2 lo = b.area.min, hi = b.area.max;
            const float t = 0.25f, ph = b.parapet;
            if (tiled) {
                // One box stands in for parapet and cornice: it juts out 0.2 m all round, from 0.4
                // m below the roof to at most 0.6 m above it.
                bake::BoxBetween(buildings, Vec3(lo.x - 0.2f, b.roof - 0.4f, lo.y - 0.2f),
                                 Vec3(hi.x + 0.2f, b.roof + std::min(0.6f, ph), hi.y + 0.2f));
                buildings.UvScale({1, 1}).Paint(Color{});
                // This branch returns early, so it has to reset the builder and add the solid
                // itself. The solid is the same as the one at the end of the method, so both have
                // to be changed together.
                solids.push_back({b.name, Vec3(centre.x, (base + b.roof) / 2, centre.z),
                                  Vec3(size.x, b.roof - base, size.y), 0, false});
                return;
            }
            // The two walls along x run the full length and the two along z fit between them, so
            // the corners do not overlap.
            bake::BoxBetween(buildings, {lo.x, b.roof, lo.y}, {hi.x, b.roof + ph, lo.y + t});
            bake::BoxBetween(buildings, {lo.x, b.roof, hi.y - t}, {hi.x, b.roof + ph, hi.y});
            bake::BoxBetween(buildings, {lo.x, b.roof, lo.y + t}, {lo.x + t, b.roof + ph, hi.y - t});
            bake::BoxBetween(buildings, {hi.x - t, b.roof, lo.y + t}, {hi.x, b.roof + ph, hi.y - t});
            // How far the cornice sticks out. It ends 5 cm below the roof, so it does not share a
            // plane with the roof plate.
            const float out = b.style == 2 ? 0.12f : 0.3f;
            bake::BoxBetween(buildings, Vec3(lo.x - out, b.roof - 0.5f, lo.y - out),
                             Vec3(hi.x + out, b.roof - 0.05f, hi.y + out), 0.1f * bevel);
            if (b.floors > 1 && !tiled) {
                bake::BoxBetween(buildings, Vec3(lo.x - 0.1f, base + groundFloor - 0.2f, lo.y - 0.1f),
                                 Vec3(hi.x + 0.1f, base + groundFloor + 0.1f, hi.y + 0.1f), 0.04f);
            }
        }
        // The zero scale must not reach the next user of `buildings`, whose pictures would shrink
        // to a single point.
        buildings.UvScale({1, 1}).Paint(Color{});
        if (!tiled) RoofClutter(b);
        solids.push_back(
            {b.name, Vec3(centre.x, (base + b.roof) / 2, centre.z), Vec3(size.x, b.roof - base, size.y), 0, false});
    }

    /// Where another building of the block stands against a side of `b`: the stretch along the side, in metres
    /// from `start` toward `right`, and the height its wall rises to.
    struct Cover {
        float from, to, top;
    };
    // Looks through the block's other buildings for walls that touch this side. `start` and
    // `right` have to be those `AddBuilding` worked out for the same side, because the result is
    // measured along them.
    std::vector<Cover> CoversOf(const Building& b, int side, Vec3 start, Vec3 right) const {
        constexpr float kTouch = 0.01f;
        std::vector<Cover> covers;
        const bool acrossX = side < 2;
        const float plane = side == 0   ? b.area.min.x
                            : side == 1 ? b.area.max.x
                            : side == 2 ? b.area.min.y
                                        : b.area.max.y;
        for (const Building& other : block.buildings) {
            if (&other == &b) continue;
            // The neighbour's side that faces this one lies in the same plane.
            const float facing = side == 0   ? other.area.max.x
                                 : side == 1 ? other.area.min.x
                                 : side == 2 ? other.area.max.y
                                             : other.area.min.y;
            // The walls have to lie within a centimetre of each other. Across a wider gap both can
            // be seen and are kept.
            if (std::abs(facing - plane) > kTouch) continue;
            const float low =
                acrossX ? std::max(b.area.min.y, other.area.min.y) : std::max(b.area.min.x, other.area.min.x);
            const float high =
                acrossX ? std::min(b.area.max.y, other.area.max.y) : std::min(b.area.max.x, other.area.max.x);
            // Buildings that meet only at a corner share no stretch of wall and cover nothing.
            if (high - low <= kTouch) continue;
            const auto along = [&](float at) {
                const Vec3 point = acrossX ? Vec3(plane, 0, at) : Vec3(at, 0, plane);
                return glm::dot(point - start, right);
            };
            // `right` points toward lower z on side 0 and lower x on side 3, which turns the order
            // round. On side 0 of a building from z = 0 to 20, `start` is at 20, so a neighbour
            // from 5 to 12 gives 15 and 8, stored as 8 to 15.
            const float a = along(low), c = along(high);
            covers.push_back({std::min(a, c), std::max(a, c), other.roof});
        }
        return covers;
    }

    // Adds what sticks out from a front: awnings if the building has shops, and balconies for some
    // styles on its first front. The measures are handed over from `AddBuilding` so that both line
    // up with the same bays and floors.
    void Frontage(const Building& b, int side, Vec3 start, Vec3 right, Vec3 outward, float bay, int bays, int doorBay,
                  float base, float groundFloor, float upper) {
        // Awnings over the shop windows, striped in the shop's colour.
        for (int k = 0; k < bays && b.shops; ++k) {
            if (k == doorBay) continue;
            // The same hash as for the shop's window, so the awning takes the colour of the shop
            // it hangs over.
            const int shop = int(Hash(b.seed, std::uint32_t(side), std::uint32_t(k / 2)) * kShopVariants);
            // About a third of the shops go without an awning. Adding 50 keeps this draw apart
            // from the one for the shop's variant as long as a side has fewer than 100 bays.
            if (Hash(b.seed, std::uint32_t(side), std::uint32_t(k / 2 + 50)) < 0.35f) continue;
            const Vec3 left = start + right * (bay * float(k) + 0.15f);
            const float width = bay - 0.3f;
            // On a building at 0.15 with a ground floor of 4.2 m, the awning meets the wall at 3.4
            // m and comes down to 2.75 m at its front edge, 1.3 m out.
            const float top = base + groundFloor - 0.95f, drop = 0.65f, reach = 1.3f;
            const int stripes = 3;
            for (int s = 0; s < stripes; ++s) {
                // Three stripes a bay: the shop's colour, cream, and the shop's colour again.
                props.Paint(s % 2 ? Color::Hex(0xF1ECE0) : ShopColor(shop));
                const Vec3 a = left + right * (width * float(s) / stripes);
                const Vec3 w = right * (width / stripes);
                const Vec3 back = a + Vec3(0, top, 0) - Vec3(0, 0, 0);
                const Vec3 front = a + outward * reach + Vec3(0, top - drop, 0);
                // The sign of this cross product depends on the way the wall faces, so it is
                // turned upward before use. The cloth is then laid twice, for the upper side and
                // for the underside seen from the street.
                const Vec3 slope = glm::normalize(glm::cross(w, front - back));
                const Vec3 up = glm::dot(slope, kUp) > 0 ? slope : -slope;
                Face(props, {back, front, front + w, back + w}, {}, up);
                Face(props, {back, front, front + w, back + w}, {}, -up);
                // The valance hanging at the front.
                Face(props, {front, front - Vec3(0, 0.22f, 0), front - Vec3(0, 0.22f, 0) + w, front + w}, {}, outward);
            }
        }
        // Balconies on the upper floors of flats, on the main front.
        if (side == FirstFront(b) && (b.style == 1 || (b.style == 0 && Hash(b.seed, 77) < 0.4f))) {
            for (int level = 1; level < b.floors; ++level) {
                // Bays 1, 5, 9 and so on: a front of 6 bays has balconies at bays 1 and 5 on each
                // floor above the ground.
                for (int k = 1; k < bays; k += 4) {
                    const Vec3 mid = start + right * (bay * (float(k) + 0.5f)) +
                                     Vec3(0, base + groundFloor + float(level - 1) * upper, 0);
                    // Puts the origin at the floor's height in the middle of the bay and turns +z
                    // away from the wall. The boxes below can then use the same numbers on any
                    // side.
                    auto scope = props.Push(mid, engine::LookRotation(outward, kUp));
                    props.Paint(Color::Hex(0xCFC8BC));
                    bake::BoxBetween(props, {-bay * 0.4f, 0, 0}, {bay * 0.4f, 0.16f, 1.1f});
                    props.Paint(Color::Hex(0x2E3236));
                    bake::BoxBetween(props, {-bay * 0.4f, 0.16f, 1.04f}, {bay * 0.4f, 1.05f, 1.1f});
                    bake::BoxBetween(props, {-bay * 0.4f, 0.16f, 0.05f}, {-bay * 0.4f + 0.05f, 1.05f, 1.04f});
                    bake::BoxBetween(props, {bay * 0.4f - 0.05f, 0.16f, 0.05f}, {bay * 0.4f, 1.05f, 1.04f});
                }
            }
        }
    }

    // The lowest-numbered side marked as a front, or -1 if there is none; as sides count from 0,
    // comparing with -1 simply fails.
    static int FirstFront(const Building& b) {
        for (int side = 0; side < 4; ++side) {
            if (b.front[side]) return side;
        }
        return -1;
    }

    // Puts fittings on the roof by separate draws from the building's seed. Each draw has its own
    // number, 11 to 17, so a new kind needs an unused one to leave the others as they are.
    void RoofClutter(const Building& b) {
        // Keeps 1.5 m clear of the edges. Together with the next test, a roof less than 6 m long
        // either way stays empty.
        const Vec2 lo = b.area.min + 1.5f, hi = b.area.max - 1.5f;
        if (hi.x - lo.x < 3 || hi.y - lo.y < 3) return;
        // Turns shares of the usable area into a point on the roof: 0 and 0 is its low corner, 1
        // and 1 its high one.
        const auto at = [&](float u, float v) {
            return Vec3(lo.x + (hi.x - lo.x) * u, b.roof, lo.y + (hi.y - lo.y) * v);
        };
        const int units = 1 + int(Hash(b.seed, 11) * 2);
        for (int i = 0; i < units; ++i) {
            // The units stay within the middle 60 percent of the roof each way. They are not
            // checked against each other or against the tank and stair head, so they may touch.
            const Vec3 p =
                at(Hash(b.seed, 12, std::uint32_t(i)) * 0.6f + 0.2f, Hash(b.seed, 13, std::uint32_t(i)) * 0.6f + 0.2f);
            props.Paint(Color::Hex(0xC9CCCF));
            bake::BoxBetween(props, p + Vec3(-0.6f, 0, -0.45f), p + Vec3(0.6f, 0.9f, 0.45f));
            props.Paint(Color::Hex(0x3A3D40));
            bake::BoxBetween(props, p + Vec3(-0.35f, 0.9f, -0.3f), p + Vec3(0.35f, 0.93f, 0.3f));
        }
        if (Hash(b.seed, 14) < 0.45f) {
            // A water tank on legs.
            const Vec3 p = at(0.75f, 0.3f);
            props.Paint(Color::Hex(0x5A4636));
            for (const Vec2 leg : {Vec2(-0.7f, -0.7f), Vec2(0.7f, -0.7f), Vec2(-0.7f, 0.7f), Vec2(0.7f, 0.7f)})
                bake::BoxBetween(props, p + Vec3(leg.x - 0.07f, 0, leg.y - 0.07f),
                                 p + Vec3(leg.x + 0.07f, 1.6f, leg.y + 0.07f));
            props.Paint(Color::Hex(0x8A6A4C)).Smooth(50);
            {
                // The shift lasts as long as `scope` does, so the braces end it before the lid is
                // placed from the roof again. The lid sits at 3.6 m: 1.6 of legs and 2.0 of tank.
                auto scope = props.Push(p + Vec3(0, 1.6f, 0));
                bake::Cylinder(props, 1.0f, 2.0f, 8);
            }
            props.Paint(Color::Hex(0x5A4636));
            auto scope = props.Push(p + Vec3(0, 3.6f, 0));
            bake::Frustum(props, 1.05f, 0.1f, 0.6f, 8);
            // Ends the smoothing set for the round tank, so the boxes after it keep hard edges.
            props.Flat();
        }
        if (Hash(b.seed, 15) < 0.55f) {
            // The stair head with its door.
            const Vec3 p = at(0.25f, 0.7f);
            // The building's own wall colour, a tenth darker. The door is a thin box that stands 5
            // cm out from the wall on the low z side.
            props.Paint(Shade(block.palette.walls[std::size_t(b.wall) % block.palette.walls.size()], 0.9f));
            bake::BoxBetween(props, p + Vec3(-1.4f, 0, -1.2f), p + Vec3(1.4f, 2.6f, 1.2f));
            props.Paint(Color::Hex(0x6D6A66));
            bake::BoxBetween(props, p + Vec3(-1.5f, 2.6f, -1.3f), p + Vec3(1.5f, 2.75f, 1.3f));
            props.Paint(Color::Hex(0x4A3628));
            bake::BoxBetween(props, p + Vec3(-0.45f, 0, -1.25f), p + Vec3(0.45f, 2.0f, -1.2f));
        }
        // Style 3 has a chimney in any case, the others in about 3 of 10.
        if (b.style == 3 || Hash(b.seed, 16) < 0.3f) {
            props.Paint(Color::Hex(0x8E5A44));
            const Vec3 p = at(0.1f, 0.1f);
            bake::BoxBetween(props, p + Vec3(-0.35f, 0, -0.35f), p + Vec3(0.35f, 1.5f, 0.35f));
        }
        if (Hash(b.seed, 17) < 0.5f) {
            props.Paint(Color::Hex(0x505458));
            auto scope = props.Push(at(0.5f, 0.5f));
            bake::Cylinder(props, 0.03f, 3.0f, 4);
            bake::BoxBetween(props, {-0.6f, 2.4f, -0.02f}, {0.6f, 2.44f, 0.02f});
        }
    }

    // --- Props ---------------------------------------------------------------------------------------

    void AddProp(const Prop& prop) {
        // Parts below are given in the prop's own space, in metres from its foot and turned by its
        // yaw. The solids do not go through this builder, so they are given the prop's position,
        // and where needed its yaw, themselves.
        auto scope = props.Push(prop.position, engine::Euler({0, prop.yaw, 0}));
        props.Flat();
        switch (prop.kind) {
            case PropKind::Lamp:
                props.Paint(Color::Hex(0x2F3337));
                bake::Frustum(props, 0.16f, 0.1f, 0.5f, 6);
                bake::Cylinder(props, 0.07f, 5.2f, 6);
                bake::BoxBetween(props, {-0.04f, 5.0f, 0}, {0.04f, 5.1f, 1.2f});
                bake::BoxBetween(props, {-0.18f, 4.85f, 0.95f}, {0.18f, 5.05f, 1.45f});
                props.Paint(Color::Hex(0xFFF1C8));
                bake::BoxBetween(props, {-0.13f, 4.8f, 1.0f}, {0.13f, 4.86f, 1.4f});
                // The glow goes into another builder, which knows nothing of the shift made above,
                // so `LampLight` is handed the prop to place it again.
                LampLight(prop);
                break;
            case PropKind::Tree: {
                props.Paint(Color::Hex(0x5B4433));
                bake::Frustum(props, 0.2f, 0.12f, 2.8f, 6);
                props.Paint(Color::Hex(0x3B3128));
                bake::BoxBetween(props, {-0.6f, 0, -0.6f}, {0.6f, 0.03f, 0.6f});
                const float shade = 0.8f + 0.3f * Hash(prop.seed, 1);
                const Color leaves =
                    Shade(Hash(prop.seed, 2) < 0.5f ? Color::Hex(0x4E7F3A) : Color::Hex(0x5E8C3C), shade);
                props.Smooth(70);
                const float scale = 0.85f + 0.35f * Hash(prop.seed, 3);
                // Two lumps of leaves about half a turn apart, 3.1 being close to pi, with the
                // seed turning the pair. They sit at 3.4 and 3.9 m before scaling, and the crown
                // above covers the gap between them.
                for (int i = 0; i < 2; ++i) {
                    const float a = float(i) * 3.1f + Hash(prop.seed, 4) * 6;
                    const Vec3 at(std::cos(a) * 0.7f * scale, (3.4f + 0.5f * float(i % 2)) * scale,
                                  std::sin(a) * 0.7f * scale);
                    props.Paint(Shade(leaves, 0.9f + 0.1f * float(i)));
                    auto leaf = props.Push(at, engine::kNoRotation, Vec3(1.0f, 0.85f, 1.0f));
                    bake::Sphere(props, 1.35f * scale, 6, 4);
                }
                props.Paint(leaves);
                {
                    auto crown = props.Push(Vec3(0, 4.5f * scale, 0));
                    bake::Sphere(props, 1.1f * scale, 6, 4);
                }
                props.Flat();
                break;
            }
            case PropKind::Bench:
                props.Paint(Color::Hex(0x8A5A36));
                bake::BoxBetween(props, {-0.9f, 0.42f, -0.22f}, {0.9f, 0.47f, 0.22f}, 0.01f);
                bake::BoxBetween(props, {-0.9f, 0.55f, 0.2f}, {0.9f, 0.85f, 0.25f}, 0.01f);
                props.Paint(Color::Hex(0x2B2D30));
                for (const float x : {-0.75f, 0.75f})
                    bake::BoxBetween(props, {x - 0.04f, 0, -0.2f}, {x + 0.04f, 0.85f, 0.25f});
                // The solid takes the prop's yaw, because it is as long and narrow as the bench
                // and would stick out if left unturned.
                solids.push_back({"bench", prop.position + Vec3(0, 0.43f, 0), Vec3(1.8f, 0.86f, 0.5f), prop.yaw, true});
                break;
            case PropKind::Bin:
                props.Paint(Color::Hex(0x2F5B3A));
                bake::Cylinder(props, 0.28f, 0.85f, 8);
                props.Paint(Color::Hex(0x22252A));
                {
                    auto lid = props.Push(Vec3(0, 0.85f, 0));
                    bake::Cylinder(props, 0.3f, 0.06f, 8);
                }
                break;
            case PropKind::Hydrant:
                props.Paint(Color::Hex(0xB8322A));
                bake::Cylinder(props, 0.12f, 0.7f, 6);
                {
                    auto cap = props.Push(Vec3(0, 0.7f, 0));
                    bake::Sphere(props, 0.13f, 6, 3);
                }
                bake::BoxBetween(props, {-0.22f, 0.4f, -0.05f}, {0.22f, 0.5f, 0.05f});
                break;
            case PropKind::Car: Car(prop); break;
            case PropKind::Stall: Stall(prop); break;
            case PropKind::Fountain: {
                // Pairs of radius and height, turned about the middle: out along the ground, up
                // the outer wall to 0.55, over the rim and down to the basin's floor at 0.25. The
                // water lies at 0.42, between floor and rim.
                const Vec2 basin[] = {{0, 0}, {3.2f, 0}, {3.2f, 0.55f}, {2.9f, 0.55f}, {2.9f, 0.25f}, {0, 0.25f}};
                props.Paint(Color::Hex(0xC9C1B2));
                bake::Lathe(props, basin, {.sides = 20, .capStart = false, .capEnd = true});
                props.Paint(Color::Hex(0x6FA3B8));
                {
                    auto water = props.Push(Vec3(0, 0.42f, 0));
                    bake::Cylinder(props, 2.9f, 0.02f, 20);
                }
                const Vec2 column[] = {{0.45f, 0},   {0.3f, 0.4f},  {0.25f, 1.6f}, {1.1f, 1.75f}, {1.0f, 1.9f},
                                       {0.2f, 1.9f}, {0.15f, 2.6f}, {0.3f, 2.75f}, {0, 2.9f}};
                props.Paint(Color::Hex(0xC9C1B2)).Smooth(40);
                bake::Lathe(props, column, {.sides = 12, .capStart = false, .capEnd = false});
                props.Flat();
                // A square as wide as the basin, which stands for a round shape and so needs no
                // turning. It is only as high as the basin, not the column.
                solids.push_back({"fountain", prop.position + Vec3(0, 0.3f, 0), Vec3(6.4f, 0.6f, 6.4f), 0, true});
                break;
            }
            case PropKind::Crane: {
                props.Paint(Color::Hex(0xE0A526));
                // Ten sections of 3 m, each with four corner posts and a plate at its top, up to
                // the jib at 30 m.
                for (float y = 0; y < 30; y += 3) {
                    bake::BoxBetween(props, {-0.8f, y, -0.8f}, {-0.65f, y + 3, -0.65f});
                    bake::BoxBetween(props, {0.65f, y, -0.8f}, {0.8f, y + 3, -0.65f});
                    bake::BoxBetween(props, {-0.8f, y, 0.65f}, {-0.65f, y + 3, 0.8f});
                    bake::BoxBetween(props, {0.65f, y, 0.65f}, {0.8f, y + 3, 0.8f});
                    bake::BoxBetween(props, {-0.8f, y + 2.9f, -0.8f}, {0.8f, y + 3, 0.8f});
                }
                // The jib reaches 32 m to the front and 8 m to the back, where the counterweight
                // hangs. The cable and the block on it are at 24 m, and the solid below covers the
                // mast alone.
                bake::BoxBetween(props, {-0.6f, 30, -8}, {0.6f, 31.2f, 32});
                props.Paint(Color::Hex(0x9A9C9E));
                bake::BoxBetween(props, {-1.2f, 28.5f, -9}, {1.2f, 30, -5});
                props.Paint(Color::Hex(0x2B2D30));
                bake::BoxBetween(props, {-0.02f, 14, 24}, {0.02f, 30, 24.04f});
                bake::BoxBetween(props, {-0.6f, 13.4f, 23.4f}, {0.6f, 14, 24.6f});
                solids.push_back({"crane", prop.position + Vec3(0, 15, 0), Vec3(1.6f, 30, 1.6f), prop.yaw, false});
                break;
            }
            case PropKind::Container: {
                const Color colour = Hash(prop.seed) < 0.5f ? Color::Hex(0xA8442E) : Color::Hex(0x2F6A9E);
                props.Paint(colour);
                bake::BoxBetween(props, {-3, 0, -1.2f}, {3, 2.6f, 1.2f}, 0.05f);
                props.Paint(Shade(colour, 0.8f));
                // Nine ribs, each a box that passes through the container and shows 5 cm on both
                // long sides.
                for (float x = -2.6f; x < 2.7f; x += 0.65f)
                    bake::BoxBetween(props, {x, 0.1f, -1.25f}, {x + 0.25f, 2.5f, 1.25f});
                solids.push_back({"container", prop.position + Vec3(0, 1.3f, 0), Vec3(6, 2.6f, 2.4f), prop.yaw, true});
                break;
            }
            case PropKind::Kiosk:
                props.Paint(Color::Hex(0x2E7D4F));
                bake::BoxBetween(props, {-1.5f, 0, -1.2f}, {1.5f, 2.5f, 1.2f}, 0.04f);
                props.Paint(Color::Hex(0xF1ECE0));
                bake::BoxBetween(props, {-1.8f, 2.5f, -1.5f}, {1.8f, 2.7f, 1.5f}, 0.04f);
                props.Paint(Color::Hex(0xFFD890));
                bake::BoxBetween(props, {-1.2f, 1.0f, -1.22f}, {1.2f, 2.1f, -1.2f});
                solids.push_back({"kiosk", prop.position + Vec3(0, 1.35f, 0), Vec3(3, 2.7f, 2.4f), prop.yaw, true});
                break;
            case PropKind::Shelter:
                props.Paint(Color::Hex(0x3A3F45));
                for (const float x : {-2.0f, 2.0f})
                    bake::BoxBetween(props, {x - 0.05f, 0, 0.6f}, {x + 0.05f, 2.4f, 0.7f});
                bake::BoxBetween(props, {-2.3f, 2.4f, -0.5f}, {2.3f, 2.55f, 0.9f}, 0.03f);
                props.Paint(Color::Hex(0x9DB9CF));
                bake::BoxBetween(props, {-1.95f, 0.2f, 0.62f}, {1.95f, 2.3f, 0.66f});
                props.Paint(Color::Hex(0x8A5A36));
                bake::BoxBetween(props, {-1.5f, 0.45f, 0.2f}, {1.5f, 0.5f, 0.6f});
                break;
            case PropKind::Boat: {
                const Color hull = Hash(prop.seed) < 0.5f ? Color::Hex(0x2F4E7A) : Color::Hex(0xE8E6E1);
                // The hull from the side, as length and height, with the longer rake at the bow.
                // The quarter turn below lays that length along z, like the cabin.
                const Vec2 outline[] = {{-5, 0.4f}, {-4.2f, -0.6f}, {4.0f, -0.6f}, {5.6f, 0.9f}, {-5, 0.9f}};
                props.Paint(hull);
                {
                    auto turn = props.Push(Vec3(0), engine::Euler({0, 90, 0}));
                    bake::Extrude(props, outline, 2.6f, 0.08f);
                }
                props.Paint(Color::Hex(0xF2EEE4));
                bake::BoxBetween(props, {-0.9f, 0.9f, -2.5f}, {0.9f, 2.2f, 0.5f}, 0.05f);
                props.Paint(Color::Hex(0x27313A));
                bake::BoxBetween(props, {-0.92f, 1.5f, -2.3f}, {0.92f, 1.9f, 0.3f});
                break;
            }
            case PropKind::Floodlight:
                props.Paint(Color::Hex(0x8E949A));
                bake::Frustum(props, 0.5f, 0.3f, 30, 6);
                bake::BoxBetween(props, {-2.5f, 30, -0.4f}, {2.5f, 32.5f, 0.4f}, 0.05f);
                props.Paint(Color::Hex(0xFFF6DA));
                bake::BoxBetween(props, {-2.3f, 30.2f, -0.45f}, {2.3f, 32.3f, -0.41f});
                break;
            case PropKind::Target:
                props.Paint(Color::Hex(0x6B4A30));
                for (const float x : {-0.8f, 0.8f})
                    bake::BoxBetween(props, {x - 0.06f, 0, -0.06f}, {x + 0.06f, 2.6f, 0.06f});
                props.Paint(Color::Hex(0xF2EEE4));
                bake::BoxBetween(props, {-0.75f, 1.0f, -0.05f}, {0.75f, 2.5f, 0.0f});
                // Rings of 0.6, 0.46, 0.32 and 0.18 m, dark and light by turns. Each lies 4 mm in
                // front of the larger one, so it covers its middle without sharing a plane.
                for (int ring = 0; ring < 4; ++ring) {
                    props.Paint(ring % 2 ? Color::Hex(0xF2EEE4) : Color::Hex(0x1E1F22));
                    const float rr = 0.6f - 0.14f * float(ring);
                    auto face = props.Push(Vec3(0, 1.75f, -0.06f - 0.004f * float(ring)), engine::Euler({-90, 0, 0}));
                    bake::Cylinder(props, rr, 0.003f, 16);
                }
                solids.push_back({"target", prop.position + Vec3(0, 1.75f, 0), Vec3(1.5f, 1.5f, 0.1f), 0, true});
                break;
            case PropKind::Bollard:
                props.Paint(Color::Hex(0x2F3337));
                bake::Cylinder(props, 0.1f, 0.9f, 6);
                break;
        }
    }

    /// A lamp's light: its glass glowing a little proud of the painted one, and under the head a warm pool on
    /// the ground, which fades out to its edge.
    void LampLight(const Prop& prop) {
        // The same placing as in `AddProp`, for a builder of its own that is not emptied between
        // props.
        auto scope = lamps.Push(prop.position, engine::Euler({0, prop.yaw, 0}));
        lamps.Material(kLampGlow).Paint(kLampColor).Flat();
        // Reaches a centimetre past the painted glass in `AddProp` at the sides and below, where
        // it is seen from. If the lamp's head moves, this box and the pool's middle have to move
        // with it.
        bake::BoxBetween(lamps, {-0.14f, 4.79f, 0.99f}, {0.14f, 4.85f, 1.41f});
        lamps.Material(kLampPool).Paint(kLampColor);
        // The pool's middle is 1.2 m in front of the post, right under the head, and 3 cm above
        // the lamp's foot so that it lies over the paving.
        const float r = kLampPoolRadius, y = 0.03f, z = 1.2f;
        Face(lamps, {Vec3(-r, y, z - r), Vec3(-r, y, z + r), Vec3(r, y, z + r), Vec3(r, y, z - r)},
             {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)}, kUp);
    }

    void Car(const Prop& prop) {
        static const Color paints[] = {Color::Hex(0xB8322A), Color::Hex(0xE8E6E1), Color::Hex(0x2F4E7A),
                                       Color::Hex(0x1E1F22), Color::Hex(0x9AA1A8), Color::Hex(0x3F6B4A),
                                       Color::Hex(0xD8B45A), Color::Hex(0x6A2E3E)};
        // The remainder keeps the index inside the list even if the hash gives exactly 1, which
        // would otherwise read entry 8.
        const Color body = paints[int(Hash(prop.seed, 1) * 8) % 8];
        const bool van = Hash(prop.seed, 2) < 0.18f;
        const float length = van ? 4.8f : 4.2f, width = 1.75f;
        props.Paint(body);
        bake::BoxBetween(props, {-width / 2, 0.3f, -length / 2}, {width / 2, 0.95f, length / 2}, 0.12f);
        if (van) {
            bake::BoxBetween(props, {-width / 2 + 0.02f, 0.95f, -length / 2 + 0.9f},
                             {width / 2 - 0.02f, 2.0f, length / 2 - 0.05f}, 0.1f);
            props.Paint(Color::Hex(0x27313A));
            bake::BoxBetween(props, {-width / 2 + 0.1f, 1.15f, -length / 2 + 0.8f},
                             {width / 2 - 0.1f, 1.85f, -length / 2 + 0.95f});
        } else {
            // The cabin, glass all round under a painted roof.
            props.Paint(Color::Hex(0x27313A));
            // The cabin's outline from the side, narrower at the roof. The turn below lays it
            // along the car, and its top at 1.55 m ends inside the painted roof, which spans 1.53
            // to 1.6.
            const Vec2 cabin[] = {{-1.15f, 0}, {1.25f, 0}, {0.7f, 0.6f}, {-0.85f, 0.6f}};
            {
                auto scope = props.Push(Vec3(0, 0.95f, -0.1f), engine::Euler({0, -90, 0}));
                bake::Extrude(props, cabin, width - 0.16f, 0.02f);
            }
            props.Paint(body);
            bake::BoxBetween(props, {-width / 2 + 0.12f, 1.53f, -0.95f}, {width / 2 - 0.12f, 1.6f, 0.6f});
        }
        props.Paint(Color::Hex(0x1A1B1D)).Smooth(50);
        for (const Vec2 wheel : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
            // Cylinders stand upright by themselves, so they are tipped a quarter to roll along
            // the car. At a radius of 0.33 and the same height, they just touch the ground.
            auto scope = props.Push(Vec3(wheel.x * (width / 2 - 0.08f), 0.33f, wheel.y * (length / 2 - 0.75f)),
                                    engine::Euler({0, 0, 90}));
            bake::Cylinder(props, 0.33f, 0.22f, 6);
        }
        props.Flat();
        // Head lamps and tail lamps, as plates on the ends.
        props.Paint(Color::Hex(0xFFF6DA));
        // Each plate lies a centimetre in front of the body, so it is not lost in the same plane.
        for (const float x : {-0.6f, 0.6f})
            Face(props,
                 {Vec3(x - 0.18f, 0.65f, length / 2 + 0.01f), Vec3(x - 0.18f, 0.8f, length / 2 + 0.01f),
                  Vec3(x + 0.18f, 0.8f, length / 2 + 0.01f), Vec3(x + 0.18f, 0.65f, length / 2 + 0.01f)},
                 {}, Vec3(0, 0, 1));
        props.Paint(Color::Hex(0xC02A22));
        for (const float x : {-0.65f, 0.65f})
            Face(props,
                 {Vec3(x - 0.15f, 0.7f, -length / 2 - 0.01f), Vec3(x - 0.15f, 0.82f, -length / 2 - 0.01f),
                  Vec3(x + 0.15f, 0.82f, -length / 2 - 0.01f), Vec3(x + 0.15f, 0.7f, -length / 2 - 0.01f)},
                 {}, Vec3(0, 0, -1));
        // One box for the whole car, resting on the ground: 2.0 m high for a van and 1.6 for a
        // car, with its centre at half that.
        solids.push_back({"car", prop.position + Vec3(0, van ? 1.0f : 0.8f, 0), Vec3(width, van ? 2.0f : 1.6f, length),
                          prop.yaw, true});
    }

    void Stall(const Prop& prop) {
        const int colour = int(Hash(prop.seed, 1) * kShopVariants);
        props.Paint(Color::Hex(0x7A5236));
        bake::BoxBetween(props, {-1.5f, 0.8f, -0.8f}, {1.5f, 0.9f, 0.8f});
        bake::BoxBetween(props, {-1.45f, 0, -0.75f}, {1.45f, 0.8f, -0.7f});
        props.Paint(Color::Hex(0x3A3D40));
        for (const Vec2 pole : {Vec2(-1.5f, -0.8f), Vec2(1.5f, -0.8f), Vec2(-1.5f, 0.8f), Vec2(1.5f, 0.8f)})
            bake::BoxBetween(props, {pole.x - 0.04f, 0, pole.y - 0.04f},
                             {pole.x + 0.04f, pole.y < 0 ? 2.3f : 2.6f, pole.y + 0.04f});
        // The canopy, striped, higher at the back.
        for (int s = 0; s < 4; ++s) {
            props.Paint(s % 2 ? Color::Hex(0xF4EFE4) : ShopColor(colour));
            // Four stripes of 0.85 m across a canopy of 3.4 m.
            const float x0 = -1.7f + 3.4f * float(s) / 4, x1 = -1.7f + 3.4f * float(s + 1) / 4;
            // The canopy slopes, but straight up is close enough to its normal, because `Face`
            // looks only at the sign. The second face is the underside, and the third hangs down
            // at the front.
            Face(props, {Vec3(x0, 2.3f, -1.1f), Vec3(x0, 2.65f, 1.0f), Vec3(x1, 2.65f, 1.0f), Vec3(x1, 2.3f, -1.1f)},
                 {}, kUp);
            Face(props, {Vec3(x0, 2.3f, -1.1f), Vec3(x0, 2.65f, 1.0f), Vec3(x1, 2.65f, 1.0f), Vec3(x1, 2.3f, -1.1f)},
                 {}, -kUp);
            Face(props, {Vec3(x0, 2.3f, -1.1f), Vec3(x0, 2.1f, -1.1f), Vec3(x1, 2.1f, -1.1f), Vec3(x1, 2.3f, -1.1f)},
                 {}, Vec3(0, 0, -1));
        }
        // Crates of goods.
        static const Color goods[] = {Color::Hex(0xD8402A), Color::Hex(0xE8A52A), Color::Hex(0x6DA038),
                                      Color::Hex(0x8E3A7A), Color::Hex(0xE8D47A)};
        for (int i = 0; i < 4; ++i) {
            const float x = -1.2f + float(i) * 0.8f;
            // Numbers from 10 on keep the crates' colours apart from the draw for the canopy. The
            // remainder guards the index as it does for the cars.
            props.Paint(goods[int(Hash(prop.seed, 10 + std::uint32_t(i)) * 5) % 5]);
            bake::BoxBetween(props, {x - 0.33f, 0.9f, -0.6f}, {x + 0.33f, 1.15f, 0.1f});
        }
        // Covers the table up to 0.9 m; the poles, canopy and crates are left out.
        solids.push_back({"stall", prop.position + Vec3(0, 0.45f, 0), Vec3(3.0f, 0.9f, 1.6f), prop.yaw, true});
    }

    // Sets 48 hills in a ring, one each 7.5 degrees, at hashed distances between the inner and
    // outer radius. They go into the block-wide props.
    void Hills() {
        // Low hills all round the far horizon, hazed to the sky's colour by distance.
        const int count = 48;
        // A radius above 0 means that `HillsAround` has set a ring of its own; otherwise the
        // block's is used.
        const Vec2 hillCentreNow = hillRadius.x > 0 ? hillCentre : block.hillCentre;
        const Vec2 hillRadiusNow = hillRadius.x > 0 ? hillRadius : block.hillRadius;
        for (int i = 0; i < count; ++i) {
            const float angle = float(i) / float(count) * 2 * engine::kPi;
            const float radius =
                hillRadiusNow.x + (hillRadiusNow.y - hillRadiusNow.x) * Hash(block.seed, std::uint32_t(i));
            // The foot is 2 m below the ground, which hides the hill's open bottom edge.
            const Vec3 at(hillCentreNow.x + std::cos(angle) * radius, -2, hillCentreNow.y + std::sin(angle) * radius);
            // Between 60 and 180 m high, and 260 to 460 m in radius. The last number of each hash
            // keeps height, spread and shade from following one another.
            const float height = 60 + 120 * Hash(block.seed, std::uint32_t(i), 2);
            const float spread = 260 + 200 * Hash(block.seed, std::uint32_t(i), 3);
            props.Paint(Shade(Color::Hex(0x6F8A5E), 0.8f + 0.3f * Hash(block.seed, std::uint32_t(i), 4))).Smooth(70);
            // The outline below is one unit wide and high, so this scale gives the hill its size,
            // a little over half as deep as it is wide. 57.3 turns radians into degrees.
            auto scope = props.Push(at, engine::Euler({0, angle * 57.3f, 0}), Vec3(spread, height, spread * 0.6f));
            const Vec2 profile[] = {{1, 0}, {0.75f, 0.3f}, {0.45f, 0.75f}, {0.15f, 0.97f}, {0, 1}};
            bake::Lathe(props, profile, {.sides = 10, .capStart = false, .capEnd = false});
        }
        props.Flat();
    }

    // These three are borrowed and have to stay alive until `Build` returns.
    const Block& block;
    const StreetSize& street;
    const bake::TextureAtlas& atlas;
    // `buildings` and `props` are renewed for each item and `stands` for each stand, while
    // `ground` and `lamps` gather over the whole run.
    MeshBuilder ground, buildings, props, stands{"stands"}, lamps{"lamps"};
    /// The stadium's stands, each with where it stands, to join the piece of buildings it falls in.
    std::vector<std::pair<Vec3, bake::Mesh>> standPieces;
    // Boxes in world space, given by name, centre and full size, then yaw. Drawing a thing does
    // not add one, so each method that wants something solid adds it here.
    std::vector<Solid> solids;
    std::vector<Solid> goals;
    // Set only while `HillsAround` runs; a radius of zero stands for the block's own ring.
    Vec2 hillCentre{}, hillRadius{};
    std::vector<Vec3> walkVertices;
    // Three to a triangle, counted from the start of `walkVertices`, so the two lists have to be
    // kept and handed over together.
    std::vector<std::uint32_t> walkIndices;
};

}  // namespace

// A new builder for each call, so nothing carries over between blocks. The arguments are only
// borrowed until it returns.
BlockMeshes BuildBlock(const Block& block, const StreetSize& street, const bake::TextureAtlas& atlas) {
    return BlockBuilder(block, street, atlas).Build();
}

}  // namespace city
