#pragma once

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bake/kit/model/Mesh.h"

// The city as the description tells it, worked out into streets, islands, buildings, props and points.
namespace city {

using bake::Color;
using bake::Mat4;
using bake::Quat;
using bake::Vec2;
using bake::Vec3;
using bake::Vec4;

/// A rectangle on the ground: x and z from `min` to `max`.
struct Rect {
    Vec2 min{}, max{};
    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

struct Palette {
    std::vector<Color> walls;
    Color trim;
    Color roof;
};

enum class BlockKind { Play, Filler, Skyline, Hills, Stadium, Range };

/// Whether a mission plays in the block: it has named points and a navigation mesh.
inline bool IsPlayable(BlockKind kind) {
    return kind == BlockKind::Play || kind == BlockKind::Stadium || kind == BlockKind::Range;
}
enum class Landmark { None, Market, Site, Park, Station, Dock };

/// Facade kinds: brick flats, plastered flats with shutters, offices, old stone shop houses.
inline constexpr int kStyleCount = 4;

struct Building {
    std::string name;
    Rect area;
    int floors = 3;
    /// Height of the roof surface; the parapet stands above it.
    float roof = 10;
    int style = 0;
    int wall = 0;
    bool shops = false;
    /// Which sides face a street and get doors and shop fronts: -x, +x, -z, +z.
    bool front[4] = {false, false, false, false};
    std::uint32_t seed = 1;
    /// Low-detail buildings (filler, skyline) skip roof clutter and balconies.
    bool simple = false;
    /// Height of the low wall round the roof.
    float parapet = 0.9f;
};

enum class PropKind {
    Lamp,
    Tree,
    Bench,
    Bin,
    Car,
    Stall,
    Crane,
    Container,
    Bollard,
    Kiosk,
    Shelter,
    Fountain,
    Hydrant,
    Boat,
    Floodlight,
    Target,
};

struct Prop {
    PropKind kind = PropKind::Lamp;
    Vec3 position{};
    /// Degrees about +y.
    float yaw = 0;
    std::uint32_t seed = 1;
};

struct Street {
    /// A street along z stands at x = `at`; one along x at z = `at`.
    bool alongZ = true;
    float at = 0;
    float from = 0, to = 0;
    /// Whether this block draws the centre line (a street shared at a block's edge is drawn half by each side).
    bool centreLine = true;
    /// Which halves this block draws: the side of lower coordinate, the side of higher.
    bool lowHalf = true, highHalf = true;
};

struct Island {
    Rect area;
    Landmark landmark = Landmark::None;
};

struct Point {
    std::string name;
    Vec3 position{};
    /// Which way a shooting position looks out, in degrees about +y.
    float yaw = 0;
};

struct Block {
    std::string name;
    BlockKind kind = BlockKind::Play;
    Palette palette;
    std::uint32_t seed = 1;
    std::vector<Rect> areas;
    std::vector<Street> streets;
    std::vector<Island> islands;
    std::vector<Building> buildings;
    std::vector<Prop> props;
    std::vector<Point> points;
    /// Lines of sight that must stay open, from a shooting position to where a target stands.
    std::vector<std::pair<Vec3, Vec3>> views;
    Landmark landmark = Landmark::None;
    Rect landmarkArea;
    Vec2 hillRadius{};
    Vec2 hillCentre{};
};

struct StreetSize {
    float road = 9;
    float walk = 3;
    float Half() const { return road / 2 + walk; }
};

struct City {
    StreetSize street;
    std::vector<Block> blocks;
};

/// Reads the description and lays out every block. Throws `std::runtime_error` for a malformed one.
City LoadCity(const std::filesystem::path& file);

}  // namespace city
