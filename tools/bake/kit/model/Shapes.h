#pragma once

#include <span>
#include <vector>

#include "bake/kit/model/MeshBuilder.h"

// Shape makers. Each adds closed, outward-facing surfaces to a builder under its current transform and
// style, and smooths only within itself. Sizes are in metres.
namespace bake {

/// A box centred on the origin whose twelve edges are cut at 45 degrees, `bevel` deep.
void Box(MeshBuilder& builder, Vec3 size, float bevel = 0);
/// The same between two corners.
void BoxBetween(MeshBuilder& builder, Vec3 min, Vec3 max, float bevel = 0);

struct LatheOptions {
    int sides = 12;
    bool capStart = true;
    bool capEnd = true;
    float startDegrees = 0;
    float sweepDegrees = 360;
};
/// Turns a profile of (radius, height) points, listed from bottom to top, about the y axis.
void Lathe(MeshBuilder& builder, std::span<const Vec2> profile, const LatheOptions& options = {});
/// From y = 0 up to `height`.
void Cylinder(MeshBuilder& builder, float radius, float height, int sides = 12);
void Frustum(MeshBuilder& builder, float bottomRadius, float topRadius, float height, int sides = 12);
/// Centred on the origin.
void Sphere(MeshBuilder& builder, float radius, int sides = 12, int rings = 8);
/// From y = 0 up to `height`, the two half spheres included.
void Capsule(MeshBuilder& builder, float radius, float height, int sides = 12, int rings = 6);

/// Extrudes a closed outline in the xy plane (either winding) along z, from -depth/2 to depth/2. A bevel
/// insets the two caps and slants the edges round them.
void Extrude(MeshBuilder& builder, std::span<const Vec2> outline, float depth, float bevel = 0);

/// One cross-section of a loft: an ellipse, or with `squareness` towards 1 a rounded rectangle, in the
/// xz plane of its own rotation.
struct Section {
    Vec3 center{};
    Vec2 radii{0.5f, 0.5f};
    float squareness = 0;
    Quat rotation = engine::kNoRotation;
    /// The joint that the faces from this section to the next follow; -1 for the builder's.
    int bone = -1;
};
std::vector<Vec3> SectionRing(const Section& section, int sides);
/// Skins a surface through the sections in order, closing either end with a flat cap.
void Loft(MeshBuilder& builder, std::span<const Section> sections, int sides = 12, bool capStart = true,
          bool capEnd = true);
/// The same through rings of points, all of one length. `bones`, when given, has one joint per ring.
void LoftRings(MeshBuilder& builder, std::span<const std::vector<Vec3>> rings, bool capStart = true, bool capEnd = true,
               std::span<const int> bones = {});

/// Adds a polygon turned so that its front faces along `outward`.
void OrientedPolygon(MeshBuilder& builder, std::span<const Vec3> points, Vec3 outward);

// Outlines for `Extrude`, anticlockwise in the xy plane.
std::vector<Vec2> CircleOutline(float radius, int segments);
std::vector<Vec2> RoundedRectOutline(Vec2 size, float radius, int segmentsPerCorner = 3);
/// Cuts a simple polygon (either winding) into triangles; three indices to a triangle.
std::vector<int> TriangulateOutline(std::span<const Vec2> outline);

}  // namespace bake
