/*
 * Turns shape descriptions into polygons for a MeshBuilder. Round shapes become a profile that
 * Lathe spins, lofts become rings that LoftRings joins, and boxes and extrusions place their faces
 * directly. Winding decides which side is the front: OrientedPolygon settles it from a given
 * outward direction, while Lathe's walls rely on the order of the profile and LoftRings takes one
 * vote for its whole wall. The makers that add faces hold a shape scope until they return, so that
 * their faces are smoothed together and apart from other shapes.
 */
#include "bake/kit/model/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bake {
namespace {

// The mean of the corners, not weighted by area. The divisor is at least 1, so an empty list gives
// the origin.
Vec3 Centroid(std::span<const Vec3> points) {
    Vec3 sum{};
    for (Vec3 p : points) sum += p;
    return sum / float(std::max<std::size_t>(points.size(), 1));
}

// Sums the cross products round the polygon. The result points along the face normal and is twice
// the area long, so its sign against a direction tells the winding, and large faces weigh more
// when several are added up.
Vec3 AreaVector(std::span<const Vec3> points) {
    Vec3 sum{};
    for (std::size_t i = 0; i < points.size(); ++i) sum += glm::cross(points[i], points[(i + 1) % points.size()]);
    return sum;
}

// The shoelace sum, positive for an anticlockwise outline. The unit square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 1 + 1 + 0, which halves to 1; listed backwards it gives -1.
float SignedArea(std::span<const Vec2> outline) {
    float sum = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5f;
}

std::vector<Vec2> Anticlockwise(std::span<const Vec2> outline) {
    std::vector<Vec2> result(outline.begin(), outline.end());
    if (SignedArea(result) < 0) std::reverse(result.begin(), result.end());
    return result;
}

/// Moves each corner of an anticlockwise outline inwards by `distance`, mitring the corners.
std::vector<Vec2> Inset(std::span<const Vec2> outline, float distance) {
    const std::size_t n = outline.size();
    std::vector<Vec2> result;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
        const Vec2 e1 = engine::Normalized(here - prev), e2 = engine::Normalized(next - here);
        // Each edge direction turned a quarter to the left, which points inwards only because the
        // outline is anticlockwise.
        const Vec2 in1{-e1.y, e1.x}, in2{-e2.y, e2.x};
        const Vec2 miter = engine::Normalized(in1 + in2);
        // Sharp corners would shoot far out; a limit keeps the cap inside the outline.
        const float along = std::max(0.35f, glm::dot(miter, in1));
        // At a square corner `along` is about 0.71, so the corner moves 1.41 times `distance` and
        // both edges move by exactly `distance`. The floor of 0.35 holds the move to about 2.86
        // times `distance`.
        result.push_back(here + miter * (distance / along));
    }
    return result;
}

// Needs a, b, c anticlockwise. A point on an edge counts as inside, so a corner that just touches
// a candidate ear blocks it.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const auto side = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    return side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0;
}

}  // namespace

void OrientedPolygon(MeshBuilder& builder, std::span<const Vec3> points, Vec3 outward) {
    // Reversing the points flips the area vector, so either winding may come in. A polygon edge-on
    // to `outward` gives zero and keeps its order.
    if (glm::dot(AreaVector(points), outward) >= 0) {
        builder.Polygon(points);
    } else {
        std::vector<Vec3> reversed(points.rbegin(), points.rend());
        builder.Polygon(reversed);
    }
}

void Box(MeshBuilder& builder, Vec3 size, float bevel) {
    const auto shape = builder.Shape();
    const Vec3 half = size * 0.5f;
    // A bevel deeper than half the shortest side would push the faces' corners past each other.
    const float r = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
    // The corner of signs `s` cut by the face across `axis`.
    const auto corner = [&](int axis, glm::ivec3 s) {
        Vec3 p;
        // The coordinate across the face stays at full size and the other two draw back by the
        // bevel. A box of size 2 with bevel 0.25 has (1, 0.75, 0.75) as the corner of its +x face
        // for signs (1, 1, 1).
        for (int i = 0; i < 3; ++i) p[i] = float(s[i]) * (i == axis ? half[i] : half[i] - r);
        return p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int sign : {-1, 1}) {
            std::vector<Vec3> face;
            // The signs go round the rim; taking them in plain counting order would cross the quad
            // over itself.
            for (glm::ivec2 q : {glm::ivec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                glm::ivec3 s{};
                s[axis] = sign, s[u] = q.x, s[v] = q.y;
                face.push_back(corner(axis, s));
            }
            Vec3 outward{};
            outward[axis] = float(sign);
            OrientedPolygon(builder, face, outward);
        }
    }
    // Without a bevel neighbouring faces already meet, and the strips and tips below would have no
    // area.
    if (r <= 0) return;
    // Each of the twelve edges runs along one axis and has fixed signs on the other two. Its strip
    // joins the rims of the two faces that meet there, and its outward direction is the diagonal
    // between them.
    for (int along = 0; along < 3; ++along) {
        const int a = (along + 1) % 3, b = (along + 2) % 3;
        for (glm::ivec2 q : {glm::ivec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            glm::ivec3 low{}, high{};
            low[a] = high[a] = q.x, low[b] = high[b] = q.y, low[along] = -1, high[along] = 1;
            const Vec3 strip[] = {corner(a, low), corner(b, low), corner(b, high), corner(a, high)};
            Vec3 outward{};
            outward[a] = float(q.x), outward[b] = float(q.y);
            OrientedPolygon(builder, strip, outward);
        }
    }
    for (int i = 0; i < 8; ++i) {
        // The three low bits of `i` pick the signs of x, y and z: 5 gives (1, -1, 1). The tip
        // joins the points where three faces were cut back at that corner.
        const glm::ivec3 s{i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1};
        const Vec3 tip[] = {corner(0, s), corner(1, s), corner(2, s)};
        OrientedPolygon(builder, tip, Vec3(s));
    }
}

void BoxBetween(MeshBuilder& builder, Vec3 min, Vec3 max, float bevel) {
    // The named scope keeps the shift to the centre in force until Box has returned. The absolute
    // size below lets the two corners come in any order.
    const auto at = builder.Push((min + max) * 0.5f);
    Box(builder, glm::abs(max - min), bevel);
}

void Lathe(MeshBuilder& builder, std::span<const Vec2> profile, const LatheOptions& options) {
    if (profile.size() < 2 || options.sides < 3) return;
    const auto shape = builder.Shape();
    const bool full = options.sweepDegrees >= 360;
    // A full turn shares its first column with its last; a partial one needs a column more. A
    // sweep of 90 degrees with 3 sides has columns at 0, 30, 60 and 90 degrees.
    const int columns = full ? options.sides : options.sides + 1;
    std::vector<std::vector<Vec3>> rings;
    for (Vec2 point : profile) {
        std::vector<Vec3>& ring = rings.emplace_back();
        for (int k = 0; k < columns; ++k) {
            const float angle =
                (options.startDegrees + options.sweepDegrees * float(k) / float(options.sides)) * engine::kDegToRad;
            ring.emplace_back(point.x * std::cos(angle), point.y, point.x * std::sin(angle));
        }
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int k = 0; k < options.sides; ++k) {
            // Wraps to column 0 on a full turn; on a partial one the remainder changes nothing, as
            // the extra column is there to be reached.
            const int next = (k + 1) % columns;
            // Going up the profile first and then round makes the front face away from the axis,
            // which is why the profile has to run from bottom to top.
            builder.Quad(rings[i][k], rings[i + 1][k], rings[i + 1][next], rings[i][next]);
        }
    }
    // A partial sweep gets no caps, whatever the options say. On a full turn an end at radius 0
    // has already closed to a point and needs none.
    if (!full) return;
    if (options.capStart && profile.front().x > 0) OrientedPolygon(builder, rings.front(), {0, -1, 0});
    if (options.capEnd && profile.back().x > 0) OrientedPolygon(builder, rings.back(), {0, 1, 0});
}

void Cylinder(MeshBuilder& builder, float radius, float height, int sides) {
    Frustum(builder, radius, radius, height, sides);
}

// The two-point profile gives a single band of quads. A radius of 0 at one end makes a cone, which
// Lathe leaves uncapped there.
void Frustum(MeshBuilder& builder, float bottomRadius, float topRadius, float height, int sides) {
    const Vec2 profile[] = {{bottomRadius, 0}, {topRadius, height}};
    Lathe(builder, profile, {.sides = sides});
}

void Sphere(MeshBuilder& builder, float radius, int sides, int rings) {
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        // Goes from the south pole to the north: 4 rings give latitudes -90, -45, 0, 45 and 90
        // degrees. `rings` has to be at least 2 to enclose any volume.
        const float angle = engine::kPi * (float(i) / float(rings) - 0.5f);
        profile.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    // The cosine of a rounded quarter turn is not exactly 0. Setting the poles to 0 brings their
    // points together and keeps Lathe from adding tiny caps.
    profile.front().x = profile.back().x = 0;
    Lathe(builder, profile, {.sides = sides});
}

void Capsule(MeshBuilder& builder, float radius, float height, int sides, int rings) {
    // Limits the radius so that the two domes fit into the height; a low, wide capsule becomes a
    // sphere of diameter `height`.
    const float r = std::min(radius, height * 0.5f);
    const int half = std::max(1, rings / 2);
    std::vector<Vec2> profile;
    for (int i = 0; i <= half; ++i) {
        const float angle = engine::kPi * 0.5f * (float(i) / float(half) - 1);
        profile.emplace_back(r * std::cos(angle), r + r * std::sin(angle));
    }
    // The upper dome starts at its own equator, and the band between the two equators forms the
    // straight wall. Height 2 and radius 0.5 put the wall between y = 0.5 and y = 1.5.
    for (int i = 0; i <= half; ++i) {
        const float angle = engine::kPi * 0.5f * float(i) / float(half);
        profile.emplace_back(r * std::cos(angle), height - r + r * std::sin(angle));
    }
    profile.front().x = profile.back().x = 0;
    Lathe(builder, profile, {.sides = sides});
}

void Extrude(MeshBuilder& builder, std::span<const Vec2> outlineIn, float depth, float bevel) {
    if (outlineIn.size() < 3) return;
    const auto shape = builder.Shape();
    // Both Inset and the outward directions of the walls depend on this winding.
    const std::vector<Vec2> outline = Anticlockwise(outlineIn);
    const float half = depth * 0.5f;
    const float b = std::clamp(bevel, 0.0f, half);
    const std::vector<Vec2> inset = b > 0 ? Inset(outline, b) : outline;
    // Layers from the back cap to the front cap.
    struct Layer {
        const std::vector<Vec2>* outline;
        float z;
    };
    std::vector<Layer> layers;
    // Depth 1 with bevel 0.1 gives layers at -0.5, -0.4, 0.4 and 0.5. A bevel of half the depth
    // makes the two middle layers coincide, so one is left out; no bevel leaves just the two outer
    // ones.
    if (b > 0) layers.push_back({&inset, -half});
    layers.push_back({&outline, -half + b});
    if (b < half) layers.push_back({&outline, half - b});
    if (b > 0) layers.push_back({&inset, half});
    const std::size_t n = outline.size();
    for (std::size_t l = 0; l + 1 < layers.size(); ++l) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vec2 edge = outline[j] - outline[i];
            const Vec3 quad[] = {{(*layers[l].outline)[i], layers[l].z},
                                 {(*layers[l].outline)[j], layers[l].z},
                                 {(*layers[l + 1].outline)[j], layers[l + 1].z},
                                 {(*layers[l + 1].outline)[i], layers[l + 1].z}};
            // The edge turned a quarter to the right points out of an anticlockwise outline. It
            // also serves the slanted bevel quads, which still lean that way.
            OrientedPolygon(builder, quad, {edge.y, -edge.x, 0});
        }
    }
    // One triangulation serves both caps, since they differ only in z; OrientedPolygon turns the
    // triangles to suit each side.
    const std::vector<int> triangles = TriangulateOutline(inset);
    for (float side : {-1.0f, 1.0f}) {
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const Vec3 tri[] = {{inset[triangles[t]], side * half},
                                {inset[triangles[t + 1]], side * half},
                                {inset[triangles[t + 2]], side * half}};
            OrientedPolygon(builder, tri, {0, 0, side});
        }
    }
}

std::vector<Vec3> SectionRing(const Section& section, int sides) {
    // Squareness 0 gives exponent 1, a plain ellipse; squareness 1 gives 0.25, which lifts the
    // 0.71 of a 45 degree point to about 0.92 and so fills out the corners.
    const float exponent = 2 / (2 + 6 * std::clamp(section.squareness, 0.0f, 1.0f));
    std::vector<Vec3> ring;
    for (int k = 0; k < sides; ++k) {
        const float angle = 2 * engine::kPi * float(k) / float(sides);
        const float c = std::cos(angle), s = std::sin(angle);
        // The power is taken of the absolute value, because a negative base with a fractional
        // exponent gives no real number; copysign then puts the point back in its quadrant.
        const Vec3 local{std::copysign(std::pow(std::abs(c), exponent), c) * section.radii.x, 0,
                         std::copysign(std::pow(std::abs(s), exponent), s) * section.radii.y};
        ring.push_back(section.center + section.rotation * local);
    }
    return ring;
}

void Loft(MeshBuilder& builder, std::span<const Section> sections, int sides, bool capStart, bool capEnd) {
    std::vector<std::vector<Vec3>> rings;
    std::vector<int> bones;
    for (const Section& section : sections) {
        rings.push_back(SectionRing(section, sides));
        // The builder's bone is read here, before LoftRings starts to change it from ring to ring.
        bones.push_back(section.bone >= 0 ? section.bone : builder.CurrentStyle().bone);
    }
    LoftRings(builder, rings, capStart, capEnd, bones);
}

void LoftRings(MeshBuilder& builder, std::span<const std::vector<Vec3>> rings, bool capStart, bool capEnd,
               std::span<const int> bones) {
    if (rings.size() < 2 || rings.front().size() < 3) return;
    const auto shape = builder.Shape();
    // Puts the builder's bone back on return, after the changes made through `boneOf`.
    const auto style = builder.Save();
    const auto boneOf = [&](std::size_t ring) {
        if (ring < bones.size()) builder.Bone(bones[ring]);
    };
    // The first ring sets the count for all, so a shorter ring later on would be read past its
    // end.
    const std::size_t n = rings.front().size();
    // One decision for the whole surface: the side on which most of it faces away from its axis.
    float outwardness = 0;
    for (std::size_t j = 0; j + 1 < rings.size(); ++j) {
        const Vec3 axis = (Centroid(rings[j]) + Centroid(rings[j + 1])) * 0.5f;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t m = (k + 1) % n;
            const Vec3 quad[] = {rings[j][k], rings[j + 1][k], rings[j + 1][m], rings[j][m]};
            // Adds each quad's area vector measured against the direction from the axis to the
            // quad. A positive total means the winding used here faces outwards. The vote lets
            // sections run either way along the axis, and a few quads that lean inwards do not
            // flip on their own.
            outwardness += glm::dot(AreaVector(quad), Centroid(quad) - axis);
        }
    }
    for (std::size_t j = 0; j + 1 < rings.size(); ++j) {
        boneOf(j);
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t m = (k + 1) % n;
            if (outwardness >= 0) {
                builder.Quad(rings[j][k], rings[j + 1][k], rings[j + 1][m], rings[j][m]);
            } else {
                builder.Quad(rings[j][k], rings[j][m], rings[j + 1][m], rings[j + 1][k]);
            }
        }
    }
    boneOf(0);
    if (capStart) OrientedPolygon(builder, rings.front(), Centroid(rings.front()) - Centroid(rings[1]));
    // The end cap follows the same joint as the last strip, which belongs to the ring before it;
    // the last ring's own entry in `bones` is not used.
    boneOf(rings.size() - 2);
    if (capEnd) OrientedPolygon(builder, rings.back(), Centroid(rings.back()) - Centroid(rings[rings.size() - 2]));
}

std::vector<Vec2> CircleOutline(float radius, int segments) {
    std::vector<Vec2> outline;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * engine::kPi * float(i) / float(segments);
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return outline;
}

std::vector<Vec2> RoundedRectOutline(Vec2 size, float radius, int segmentsPerCorner) {
    const Vec2 half = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // Centres of the corner arcs, anticlockwise from the lower right. Arc `c` starts at (c - 1)
    // times 90 degrees, so the first turns from straight down to +x and each next one carries on
    // from there.
    const Vec2 centers[] = {
        {half.x - r, -half.y + r}, {half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r}};
    std::vector<Vec2> outline;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            // With no radius the points of an arc would all coincide, so each corner gives a
            // single point.
            if (r <= 0 && i > 0) break;
            const float angle = engine::kPi * 0.5f * (float(c) - 1 + float(i) / float(segmentsPerCorner));
            outline.push_back(centers[c] + r * Vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return outline;
}

// Returns indices into the outline as it was passed in. A simple outline of n corners gives n - 2
// triangles, and fewer than three corners give none. The square (0,0), (1,0), (1,1), (0,1) loses
// corner 0 first, as triangle 3, 0, 1, and ends with 1, 2, 3.
std::vector<int> TriangulateOutline(std::span<const Vec2> outline) {
    std::vector<int> order(outline.size());
    std::iota(order.begin(), order.end(), 0);
    // Reverses the indices and not the points, so the tests below can count on anticlockwise order
    // while the result still fits the caller's list.
    if (SignedArea(outline) < 0) std::reverse(order.begin(), order.end());
    std::vector<int> triangles;
    // Ear clipping: cut off a convex corner with no other corner inside, until a triangle is left.
    while (order.size() > 3) {
        const std::size_t n = order.size();
        bool cut = false;
        for (std::size_t i = 0; i < n && !cut; ++i) {
            const int ia = order[(i + n - 1) % n], ib = order[i], ic = order[(i + 1) % n];
            const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            // Zero or less means a straight or inward corner, which cannot be an ear.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;
            bool empty = true;
            for (int other : order) {
                if (other != ia && other != ib && other != ic && InsideTriangle(outline[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            // Its neighbours become adjacent, which may turn them into ears, so the search starts
            // again from the front.
            order.erase(order.begin() + std::ptrdiff_t(i));
            cut = true;
        }
        // A self-touching outline has no ear left; fan out what remains rather than loop forever.
        if (!cut) {
            for (std::size_t i = 1; i + 1 < order.size(); ++i)
                triangles.insert(triangles.end(), {order[0], order[i], order[i + 1]});
            return triangles;
        }
    }
    if (order.size() == 3) triangles.insert(triangles.end(), {order[0], order[1], order[2]});
    return triangles;
}

}  // namespace bake
