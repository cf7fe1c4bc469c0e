/*
 * Fills a grid of cells from Perlin noise and turns it into a flat render mesh and a collision
 * mesh. GenTerrain writes the grid, BuildMesh picks a shape for each solid cell from its
 * neighbours and appends to the vertex and index lists, and UpdateMesh hands the lists to the
 * engine and empties them. Vertex indices are computed from running counts of pieces, so BuildMesh
 * must start from empty lists and zero counts, as UpdateMesh leaves them. Render pieces and
 * collision strips both take exactly four vertices, which is what makes count times four the next
 * free index.
 */
#include "devtools/scenes/SmoothPolygonGeneratorTest.h"

#include <cmath>
#include <stdexcept>

#include "engine/navigation/PerlinNoise.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::Vec2;
using engine::Vec3;

Vec3 At(Vec2 point, float depth) {
    return {point.x, point.y, depth};
}

}  // namespace

void SmoothPolygonGeneratorTest::OnStart() {
    auto* renderer = GetGameObject()->GetComponent<engine::MeshRenderer>();
    col = GetGameObject()->GetComponent<engine::MeshCollider>();
    if (!renderer || !col) throw std::runtime_error("the terrain needs a mesh renderer and a mesh collider");
    // A mesh the renderer already has is taken over and rewritten in place by UpdateMesh, so
    // others sharing it see the terrain too.
    if (!renderer->mesh) renderer->mesh = std::make_shared<engine::Mesh>();
    mesh = renderer->mesh;
    GenTerrain();
    BuildMesh();
    UpdateMesh();
}

void SmoothPolygonGeneratorTest::OnFrame() {
    // One request gives one rebuild. The grid is not generated again, but changed texture fields
    // take effect, since BuildMesh and AddUv read them afresh.
    if (!update) return;
    BuildMesh();
    UpdateMesh();
    update = false;
}

// A larger scale stretches the noise so that it changes more slowly from cell to cell. The result
// is cut towards zero: noise 0.5 with mag 15 and exp 1 gives 7.5 and returns 7.
int SmoothPolygonGeneratorTest::NoiseInt(int x, int y, float scale, float mag, float exp) {
    const float n = engine::PerlinNoise(float(x) / scale, float(y) / scale);
    return int(std::pow(n * mag, exp));
}

void SmoothPolygonGeneratorTest::GenTerrain() {
    // Starts with every cell at 0, so cells above both heights need no write to be empty.
    blocks.assign(kWidth, {});
    for (int x = 0; x < kWidth; ++x) {
        // Three scales are summed: broad hills, medium bumps and small roughness on a base height
        // of 75.
        const int stone = NoiseInt(x, 0, 80, 15, 1) + NoiseInt(x, 0, 50, 30, 1) + NoiseInt(x, 0, 10, 10, 1) + 75;
        const int grass = NoiseInt(x, 0, 100, 35, 1) + NoiseInt(x, 100, 50, 30, 1) + 75;
        for (int y = 0; y < kHeight; ++y) {
            std::uint8_t& cell = blocks[std::size_t(x)][std::size_t(y)];
            if (y < stone) {
                cell = 1;
                // With mag 16, a value above 10 needs noise of at least 11/16, about 0.69, so
                // these patches of 2 inside the stone are scattered.
                if (NoiseInt(x, y, 12, 16, 1) > 10) cell = 2;
                // This test comes last so that a cave also cuts through a patch of 2. Doubling y
                // makes caves about half as tall as they are wide.
                if (NoiseInt(x, 2 * y, 16, 14, 1) > 10) cell = 0;  // A cave.
            } else if (y < grass) {
                // Reached only where the grass height lies above the stone height: stone 100 and
                // grass 104 put 2 into rows 100 to 103.
                cell = 2;
            }
        }
    }
}

// Cells one step outside the grid count as solid, so the border gets no cut edges or strips.
// Coordinates further out are not caught and must not be passed.
std::uint8_t SmoothPolygonGeneratorTest::Block(int x, int y) const {
    if (x == -1 || y == -1 || x == int(blocks.size()) || y == kHeight) return 1;
    return blocks[std::size_t(x)][std::size_t(y)];
}

// Like Block, but with a border two cells wide, because BuildMesh looks as far as x - 2 and x + 2.
std::uint8_t SmoothPolygonGeneratorTest::CheckBlock(int x, int y) const {
    const int width = int(blocks.size());
    if (x == -1 || x == -2 || x == width || x == width + 1 || y == -1 || y == -2 || y == kHeight || y == kHeight + 1) {
        return 1;
    }
    return blocks[std::size_t(x)][std::size_t(y)];
}

void SmoothPolygonGeneratorTest::BuildMesh() {
    // Column 0 and row 0 are read as neighbours but get no geometry of their own.
    for (int x = 1; x < int(blocks.size()); ++x) {
        for (int y = 1; y < kHeight; ++y) {
            const std::uint8_t cell = blocks[std::size_t(x)][std::size_t(y)];
            if (cell != 1 && cell != 2) continue;
            const Vec2 texture = cell == 1 ? tStone : tGrass;
            const bool u = Block(x, y + 1) != 0;
            const bool d = Block(x, y - 1) != 0;
            const bool l = Block(x - 1, y) != 0;
            const bool r = Block(x + 1, y) != 0;
            const auto solid = [this](int cx, int cy) { return CheckBlock(cx, cy) != 0; };
            // One bit per solid neighbour: up 8, down 4, left 2, right 1. Solid cells only below
            // and to the right give 4 + 1 = 0b0101, a ramp rising to the right.
            const int key = (u ? 8 : 0) | (d ? 4 : 0) | (l ? 2 : 0) | (r ? 1 : 0);
            switch (key) {
                case 0b0001: SmoothTerrain(x, y, 7, texture, 0); break;
                case 0b0010: SmoothTerrain(x, y, 8, texture, 0); break;
                case 0b0100: SmoothTerrain(x, y, 3, texture, 0); break;
                // With 0.4 the ramp stops short of the cell's top and the next cell carries the
                // slope on. For cell (10, 50) it rises from (10, 49) to (11, 49.6); the neighbour,
                // if it rests on a solid cell, takes case 0b0111 and runs from (11, 49.6) to (12,
                // 50).
                case 0b0101: SmoothTerrain(x, y, 1, texture, solid(x + 2, y) && !solid(x + 1, y + 1) ? 0.4f : 0); break;
                case 0b0110: SmoothTerrain(x, y, 2, texture, solid(x - 2, y) && !solid(x - 1, y + 1) ? 0.4f : 0); break;
                case 0b0111:
                    // Continues a ramp that ends at this cell's left or right side. The left side
                    // is tested first, so at most one corner is lowered.
                    if (!solid(x - 2, y) && !solid(x - 1, y + 1)) {
                        SmoothSquare(x, y, texture, 0.4f, 0);
                    } else if (!solid(x + 2, y) && !solid(x + 1, y + 1)) {
                        SmoothSquare(x, y, texture, 0, 0.4f);
                    } else {
                        SmoothSquare(x, y, texture, 0, 0);
                    }
                    break;
                case 0b1000: SmoothTerrain(x, y, 6, texture, 0); break;
                case 0b1001: SmoothTerrain(x, y, 4, texture, 0); break;
                case 0b1010: SmoothTerrain(x, y, 5, texture, 0); break;
                // A fully enclosed cell has no open edge and so adds nothing to the collision
                // mesh.
                case 0b1111: GenSquare(x, y, texture); break;
                default: SmoothSquare(x, y, texture, 0, 0); break;  // 0000, 0011, 1011, 1100, 1101, 1110.
            }
        }
    }
}

// Appends the corners of one texture tile in the order top left, top right, bottom right, bottom
// left, and counts the piece. It must run once per four vertices, after the caller has taken its
// base index. With tUnit 0.25, tile (1, 0) covers u from 0.25 to 0.5 and v from 0 to 0.25.
void SmoothPolygonGeneratorTest::AddUv(Vec2 texture) {
    const float t = tUnit;
    newUV.emplace_back(t * texture.x, t * texture.y + t);
    newUV.emplace_back(t * texture.x + t, t * texture.y + t);
    newUV.emplace_back(t * texture.x + t, t * texture.y);
    newUV.emplace_back(t * texture.x, t * texture.y);
    ++squareCount;
}

// Cell (x, y) spans x to x + 1 and y - 1 to y, so y is its top edge; the other shapes use the same
// frame.
void SmoothPolygonGeneratorTest::GenSquare(int x, int y, Vec2 texture) {
    const float fx = float(x);
    const float fy = float(y);
    const int base = squareCount * 4;
    newVertices.insert(newVertices.end(), {{fx, fy, 0}, {fx + 1, fy, 0}, {fx + 1, fy - 1, 0}, {fx, fy - 1, 0}});
    newTriangles.insert(newTriangles.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    AddUv(texture);
}

// Lowers the top left corner by rate and the top right corner by brate, then adds a strip for each
// open side.
void SmoothPolygonGeneratorTest::SmoothSquare(int x, int y, Vec2 texture, float rate, float brate) {
    const float fx = float(x);
    const float fy = float(y);
    const int base = squareCount * 4;
    const Vec2 tl{fx, fy}, tr{fx + 1, fy}, br{fx + 1, fy - 1}, bl{fx, fy - 1};
    newVertices.insert(newVertices.end(), {{fx, fy - rate, 0}, {fx + 1, fy - brate, 0}, At(br, 0), At(bl, 0)});
    newTriangles.insert(newTriangles.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    AddUv(texture);
    if (Block(x, y + 1) == 0) {
        AddStrip({fx, fy - rate, 1}, {fx + 1, fy - brate, 1}, {fx + 1, fy - brate, 0}, {fx, fy - rate, 0});
    }
    if (Block(x, y - 1) == 0) AddStrip(At(bl, 0), At(br, 0), At(br, 1), At(bl, 1));
    // The side strips use the uncut top corners. They still match the face, because BuildMesh
    // lowers a corner only when both side neighbours are solid.
    if (Block(x - 1, y) == 0) AddStrip(At(bl, 1), At(tl, 1), At(tl, 0), At(bl, 0));
    if (Block(x + 1, y) == 0) AddStrip(At(tr, 1), At(tr, 0), At(br, 0), At(br, 1));
}

// Adds one triangle for the form numbered count, and adds nothing for a number outside 1 to 8.
// Only forms 1, 2, 4 and 5 use rate.
void SmoothPolygonGeneratorTest::SmoothTerrain(int x, int y, int count, Vec2 texture, float rate) {
    if (count < 1 || count > 8) return;
    const float fx = float(x);
    const float fy = float(y);
    const Vec2 tl{fx, fy}, tr{fx + 1, fy}, br{fx + 1, fy - 1}, bl{fx, fy - 1}, c{fx + 0.5f, fy - 0.5f};
    // Per form: the four vertices, the triangle as offsets, and the strips along its open edges.
    std::array<Vec2, 4> v{};
    std::array<int, 3> triangle{};
    switch (count) {
        case 1: {
            const Vec2 p{fx + 1, fy - rate};
            v = {tl, p, br, bl};
            triangle = {1, 2, 3};
            AddStrip(At(bl, 1), At(p, 1), At(p, 0), At(bl, 0));
            break;
        }
        case 2: {
            const Vec2 p{fx, fy - rate};
            v = {tl, p, br, bl};
            triangle = {3, 1, 2};
            AddStrip(At(p, 0), At(p, 1), At(br, 1), At(br, 0));
            break;
        }
        case 3:
            v = {tl, br, c, bl};
            triangle = {3, 2, 1};
            AddStrip(At(bl, 0), At(bl, 1), At(c, 1), At(c, 0));
            AddStrip(At(c, 0), At(c, 1), At(br, 1), At(br, 0));
            break;
        case 4: {
            // At rate 0 this is the bottom right corner, so the form is the upper right half of
            // the cell, an overhang.
            const Vec2 p{fx + 1, fy - (1 - rate)};
            v = {tl, tr, p, bl};
            triangle = {0, 1, 2};
            AddStrip(At(tl, 0), At(tl, 1), At(p, 1), At(p, 0));
            break;
        }
        case 5: {
            const Vec2 p{fx, fy - (1 - rate)};
            v = {tl, tr, br, p};
            triangle = {0, 1, 3};
            AddStrip(At(tr, 0), At(tr, 1), At(p, 1), At(p, 0));
            break;
        }
        case 6:
            v = {tl, tr, c, bl};
            triangle = {0, 1, 2};
            AddStrip(At(tl, 0), At(tl, 1), At(c, 1), At(c, 0));
            AddStrip(At(c, 0), At(c, 1), At(tr, 1), At(tr, 0));
            break;
        case 7:
            v = {tl, tr, c, br};
            triangle = {1, 3, 2};
            AddStrip(At(br, 0), At(br, 1), At(c, 1), At(c, 0));
            AddStrip(At(c, 0), At(c, 1), At(tr, 1), At(tr, 0));
            break;
        default:
            // The repeated top left corner is a filler that keeps the piece at four vertices; the
            // triangle uses offsets 1 to 3.
            v = {tl, tl, c, bl};
            triangle = {1, 2, 3};
            AddStrip(At(bl, 0), At(bl, 1), At(c, 1), At(c, 0));
            AddStrip(At(c, 0), At(c, 1), At(tl, 1), At(tl, 0));
            break;
    }
    // The base is taken before AddUv raises the count: with four pieces present it is 16. All four
    // vertices are stored although the triangle uses three, or later bases would be off.
    const int base = squareCount * 4;
    for (const Vec2 point : v) newVertices.push_back(At(point, 0));
    for (const int offset : triangle) newTriangles.push_back(base + offset);
    AddUv(texture);
}

// The corners must go around the strip in order, since ColliderTriangles splits it along the line
// from b to d. The order also sets which way the strip faces.
void SmoothPolygonGeneratorTest::AddStrip(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    colVertices.insert(colVertices.end(), {a, b, c, d});
    ColliderTriangles();
}

void SmoothPolygonGeneratorTest::ColliderTriangles() {
    const int c = colCount * 4;
    colTriangles.insert(colTriangles.end(), {c, c + 1, c + 3, c + 1, c + 2, c + 3});
    ++colCount;
}

void SmoothPolygonGeneratorTest::UpdateMesh() {
    mesh->Clear();
    mesh->SetPositions(newVertices);
    mesh->SetIndices(0, {newTriangles.begin(), newTriangles.end()});
    mesh->SetUv0(newUV);
    // Normals and bounds are worked out from the positions and indices, so those must be set
    // first.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    // Lists and counts are reset together; a leftover count would make the next build's indices
    // point past its vertices.
    newVertices.clear();
    newTriangles.clear();
    newUV.clear();
    squareCount = 0;

    const std::vector<std::uint32_t> indices(colTriangles.begin(), colTriangles.end());
    col->SetMesh(std::make_shared<engine::CollisionMesh>(colVertices, indices));
    colVertices.clear();
    colTriangles.clear();
    colCount = 0;
}

void SmoothPolygonGeneratorTest::Reflect(engine::TypeBuilder<SmoothPolygonGeneratorTest>& type) {
    type.Base<engine::Script>()
        .Field("tUnit", &SmoothPolygonGeneratorTest::tUnit)
        .Field("tStone", &SmoothPolygonGeneratorTest::tStone)
        .Field("tGrass", &SmoothPolygonGeneratorTest::tGrass)
        .Field("tRandom", &SmoothPolygonGeneratorTest::tRandom)
        .Field("update", &SmoothPolygonGeneratorTest::update);
}
