#pragma once

#include "bake/city/Plan.h"
#include "bake/kit/model/MeshBuilder.h"
#include "bake/kit/paint/TextureAtlas.h"

namespace city {

/// The materials of every block, in this order.
enum MaterialSlot {
    kFacades,
    kRoad,
    kPaving,
    kCobbles,
    kGrass,
    kRoof,
    /// Vertex-coloured and lit at run time: street furniture, cars, trees.
    kProps,
    /// Tiling facades of the four styles, tinted by vertex colour, for blocks seen from afar.
    kTiles,
    /// The same lit at run time, for the distant skyline that has no lightmap.
    kTilesLit = kTiles + 4,
    /// The stadium's stands: rows of seats, boards and concrete from one picture.
    kSeats = kTilesLit + 4,
    /// The street lamps lit: the glass glowing, and the warm pool each throws on the ground. Only the dusk
    /// scene shows them.
    kLampGlow,
    kLampPool,
    kMaterialCount
};

/// A box standing on the ground that something collides with, and what the navigation steps round.
struct Solid {
    std::string name;
    Vec3 centre{};
    Vec3 size{};
    float yaw = 0;
    /// Cover (cars, stalls) lies on the layer that thermal sight sees through; buildings and ground do not.
    bool cover = false;
};

struct BlockMeshes {
    bake::Mesh ground;
    /// Buildings and props in pieces by where they stand, so that what is out of view is not drawn.
    std::vector<bake::Mesh> buildings;
    std::vector<bake::Mesh> props;
    /// The street lamps' lights, for the dusk scene to switch on.
    bake::Mesh lamps;
    std::vector<Solid> solids;
    /// Trigger volumes, such as the stadium's goals.
    std::vector<Solid> triggers;
    /// Walkable surfaces for the navigation mesh, front faces up.
    std::vector<Vec3> walkVertices;
    std::vector<std::uint32_t> walkIndices;
};

BlockMeshes BuildBlock(const Block& block, const StreetSize& street, const bake::TextureAtlas& atlas);

}  // namespace city
