/*
 * Gathers polygons under a current transform and style and turns them into an indexed triangle
 * mesh. Polygon places and cleans a face and puts it in a pending list; Flush gives the pending
 * faces normals, texture coordinates and shared vertices, then empties the list. Faces are
 * smoothed only against others of the same flush, so a shape that should look round has to be
 * drawn inside a ShapeScope. Scope objects bring back the earlier transform and style when they
 * end.
 */
#include "bake/kit/model/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

// Positions closer than this weld together when normals are smoothed.
constexpr float kWeldStep = 1e-5f;
// Faces smaller than this are dropped, since their normal would come from dividing by almost
// nothing.
constexpr float kDegenerateArea = 1e-12f;

std::array<std::int64_t, 3> WeldKey(Vec3 p) {
    return {std::llround(p.x / kWeldStep), std::llround(p.y / kWeldStep), std::llround(p.z / kWeldStep)};
}

Vec4 ToVec4(Color color) {
    return color.Rgba();
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) {
    mesh.name = std::move(name);
}

// Saves the state before changing it. The new transform acts on points first and the outer one
// after it, so nested scopes read from the outside in.
MeshBuilder::Scope::Scope(MeshBuilder& builder, const Mat4& by)
    : builder(builder), transform(builder.transform), style(builder.style) {
    builder.transform = builder.transform * by;
}

// Also undoes style changes made within the scope. Nested scopes must end in reverse order, or an
// older state would overwrite a newer one.
MeshBuilder::Scope::~Scope() {
    builder.transform = transform;
    builder.style = style;
}

MeshBuilder::Scope MeshBuilder::Push(const Mat4& by) {
    // The caller has to keep the result in a variable; a discarded Scope ends at once and takes
    // the transform with it.
    return Scope(*this, by);
}

MeshBuilder::Scope MeshBuilder::Push(Vec3 position, Quat rotation, Vec3 scale) {
    return Push(engine::Trs(position, rotation, scale));
}

// Style setters affect only polygons added later, because Polygon copies the style into each face.
MeshBuilder& MeshBuilder::Material(int material) {
    style.material = material;
    return *this;
}

MeshBuilder& MeshBuilder::Paint(Color color) {
    style.color = color;
    return *this;
}

MeshBuilder& MeshBuilder::Smooth(float creaseDegrees) {
    style.creaseDegrees = creaseDegrees;
    return *this;
}

MeshBuilder& MeshBuilder::Bone(int joint) {
    style.bone = joint;
    // Stays set once a joint has been named, even if a negative one later turns binding off for
    // the faces that follow.
    if (joint >= 0) mesh.skinned = true;
    return *this;
}

MeshBuilder& MeshBuilder::UvScale(Vec2 perMetre, Vec2 offset) {
    style.uvPerMetre = perMetre;
    style.uvOffset = offset;
    return *this;
}

// The points run clockwise seen from the front. If uvs or colors are given, they need one entry
// for each point.
void MeshBuilder::Polygon(std::span<const Vec3> points, std::span<const Vec2> uvs, std::span<const Color> colors) {
    if (points.size() < 3) return;
    PendingFace face;
    face.style = style;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A corner repeated, as where a lathe meets its axis, only makes a thinner polygon.
        const Vec3 point = engine::TransformPoint(transform, points[i]);
        if (!face.points.empty() && WeldKey(point) == WeldKey(face.points.back())) continue;
        face.points.push_back(point);
        if (!uvs.empty()) face.uvs.push_back(uvs[i]);
        if (!colors.empty()) face.colors.push_back(ToVec4(colors[i]));
    }
    // The last corner may also repeat the first, which the loop above cannot see. The uvs and
    // colours shrink along with the points to stay matched.
    while (face.points.size() > 1 && WeldKey(face.points.front()) == WeldKey(face.points.back())) {
        face.points.pop_back();
        if (!face.uvs.empty()) face.uvs.pop_back();
        if (!face.colors.empty()) face.colors.pop_back();
    }
    if (face.points.size() < 3) return;
    // A mirroring transform would turn the face inside out; reversing the corners brings its front
    // back.
    if (glm::determinant(glm::mat3(transform)) < 0) {
        std::reverse(face.points.begin(), face.points.end());
        std::reverse(face.uvs.begin(), face.uvs.end());
        std::reverse(face.colors.begin(), face.colors.end());
    }
    // Newell's sum is the polygon's area vector, robust for slightly bent polygons too.
    Vec3 sum{};
    for (std::size_t i = 0; i < face.points.size(); ++i) {
        sum += glm::cross(face.points[i], face.points[(i + 1) % face.points.size()]);
    }
    // For a unit square the cross products add up to a vector of length 2, so half of it is the
    // area 1.
    face.area = glm::length(sum) * 0.5f;
    if (face.area < kDegenerateArea) return;
    face.normal = sum / (2 * face.area);
    pending.push_back(std::move(face));
    // Outside a ShapeScope each face is finished alone and therefore has no neighbours to smooth
    // with.
    if (shapeDepth == 0) Flush();
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 points[] = {a, b, c};
    Polygon(points);
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 points[] = {a, b, c, d};
    Polygon(points);
}

MeshBuilder::ShapeScope::ShapeScope(MeshBuilder& builder) : builder(builder) {
    ++builder.shapeDepth;
}

MeshBuilder::ShapeScope::~ShapeScope() {
    // Only the outermost scope flushes, so a shape made of smaller shapes is smoothed as a whole.
    if (--builder.shapeDepth == 0) builder.Flush();
}

Mesh MeshBuilder::Build() {
    Flush();
    // Returns a copy, so the builder keeps its mesh and can go on adding to it.
    return mesh;
}

Vec2 MeshBuilder::ProjectUv(Vec3 p, Vec3 n, const Style& faceStyle) const {
    // Seen from outside each face reads left to right and top to bottom, like the picture.
    const Vec3 a = glm::abs(n);
    Vec2 uv;
    // Projects along the normal's largest axis, with x winning ties, then z. A face with normal
    // (0, 0, -1) takes (x, -y): the point (2, 1, 0) at 0.5 per metre and no offset lands on (1,
    // -0.5).
    if (a.x >= a.y && a.x >= a.z) {
        uv = {n.x > 0 ? p.z : -p.z, -p.y};
    } else if (a.z >= a.y) {
        uv = {n.z > 0 ? -p.x : p.x, -p.y};
    } else {
        uv = {p.x, n.y > 0 ? -p.z : p.z};
    }
    return uv * faceStyle.uvPerMetre + faceStyle.uvOffset;
}

Primitive& MeshBuilder::PrimitiveFor(int material) {
    for (Primitive& primitive : mesh.primitives) {
        if (primitive.material == material) return primitive;
    }
    // The reference holds only until another primitive is added, as the vector may then move.
    return mesh.primitives.emplace_back(Primitive{material, {}});
}

std::uint32_t MeshBuilder::Emit(const Vertex& v) {
    // Vertices merge only if all these values are equal, so hard edges and texture seams keep
    // separate vertices. The key leaves out uv1, which this builder does not set; a further field
    // that it did set would have to be added here.
    const std::array<float, 20> key{v.position.x,
                                    v.position.y,
                                    v.position.z,
                                    v.normal.x,
                                    v.normal.y,
                                    v.normal.z,
                                    v.uv0.x,
                                    v.uv0.y,
                                    v.color.r,
                                    v.color.g,
                                    v.color.b,
                                    v.color.a,
                                    float(v.joints[0]),
                                    float(v.joints[1]),
                                    float(v.joints[2]),
                                    float(v.joints[3]),
                                    v.weights.x,
                                    v.weights.y,
                                    v.weights.z,
                                    v.weights.w};
    const auto [at, added] = emitted.try_emplace(key, std::uint32_t(mesh.vertices.size()));
    if (added) mesh.vertices.push_back(v);
    return at->second;
}

void MeshBuilder::Flush() {
    if (pending.empty()) return;
    std::map<std::array<std::int64_t, 3>, std::vector<int>> facesAt;
    for (int f = 0; f < int(pending.size()); ++f) {
        for (Vec3 point : pending[f].points) {
            std::vector<int>& faces = facesAt[WeldKey(point)];
            // Faces come in ascending order, so looking at the last entry is enough to list a face
            // once per position, even if it touches that position twice.
            if (faces.empty() || faces.back() != f) faces.push_back(f);
        }
    }
    for (const PendingFace& face : pending) {
        // Compares cosines instead of angles: at 60 degrees the limit is 0.5, so the faces of a
        // box, whose dot product is 0, keep their hard edge.
        const float crease = std::cos(face.style.creaseDegrees * engine::kDegToRad);
        std::vector<std::uint32_t> corners;
        for (std::size_t k = 0; k < face.points.size(); ++k) {
            Vertex vertex;
            vertex.position = face.points[k];
            vertex.normal = face.normal;
            if (face.style.creaseDegrees > 0) {
                Vec3 sum{};
                for (int other : facesAt[WeldKey(vertex.position)]) {
                    const PendingFace& neighbour = pending[other];
                    // Weighting by area keeps slivers from tilting the normal. The face itself is
                    // among its neighbours.
                    if (glm::dot(neighbour.normal, face.normal) >= crease) sum += neighbour.normal * neighbour.area;
                }
                vertex.normal = engine::Normalized(sum);
                // Opposing neighbours can cancel out under a wide crease, which leaves no
                // direction to normalise.
                if (vertex.normal == Vec3(0)) vertex.normal = face.normal;
            }
            // Uses the flat normal, not the smoothed one, so that all corners of a face are
            // projected along the same axis.
            vertex.uv0 = face.uvs.empty() ? ProjectUv(vertex.position, face.normal, face.style) : face.uvs[k];
            vertex.color = face.colors.empty() ? ToVec4(face.style.color) : face.colors[k];
            if (face.style.bone >= 0) {
                vertex.joints = {std::uint16_t(face.style.bone), 0, 0, 0};
                vertex.weights = {1, 0, 0, 0};
            }
            corners.push_back(Emit(vertex));
        }
        Primitive& primitive = PrimitiveFor(face.style.material);
        // A fan around the first corner, which suits convex polygons and keeps the winding: 5
        // corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
            primitive.indices.insert(primitive.indices.end(), {corners[0], corners[k], corners[k + 1]});
        }
    }
    pending.clear();
}

}  // namespace bake
