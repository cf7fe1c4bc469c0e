#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "bake/kit/model/Mesh.h"

namespace bake {

/// How the faces that follow look: material, vertex colour, smoothing, texture projection and bone.
struct Style {
    int material = 0;
    Color color{};
    /// Corners of faces that meet at less than this angle share a normal; 0 keeps every face flat.
    float creaseDegrees = 0;
    /// Faces without their own texture coordinates are projected along their main axis, this many per metre.
    Vec2 uvPerMetre{1, 1};
    Vec2 uvOffset{};
    /// The joint that the faces follow rigidly, or -1 for none.
    int bone = -1;
};

/// Collects faces under a current transform and style and welds them into a `Mesh`. Shapes (see Shapes.h)
/// and hand-written faces go through it. Faces are given clockwise seen from the front; a mirroring
/// transform is allowed and keeps the front outward.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = "mesh");

    /// Puts back the transform and style it saved when it goes.
    class Scope {
    public:
        /// Saves, then multiplies `by` onto the current transform.
        explicit Scope(MeshBuilder& builder, const Mat4& by = Mat4(1));
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MeshBuilder& builder;
        Mat4 transform;
        Style style;
    };

    /// Saves the transform and style, then multiplies `transform` onto the current one.
    [[nodiscard]] Scope Push(const Mat4& by);
    [[nodiscard]] Scope Push(Vec3 position, Quat rotation = engine::kNoRotation, Vec3 scale = Vec3(1));
    /// Saves the transform and style only.
    [[nodiscard]] Scope Save() { return Scope(*this); }
    const Mat4& Transform() const { return transform; }

    Style& CurrentStyle() { return style; }
    MeshBuilder& Material(int material);
    MeshBuilder& Paint(Color color);
    MeshBuilder& Smooth(float creaseDegrees = 60);
    MeshBuilder& Flat() { return Smooth(0); }
    MeshBuilder& Bone(int joint);
    MeshBuilder& UvScale(Vec2 perMetre, Vec2 offset = {});

    /// A convex polygon under the current transform. `uvs` and `colors`, when given, have one entry per point.
    void Polygon(std::span<const Vec3> points, std::span<const Vec2> uvs = {}, std::span<const Color> colors = {});
    void Triangle(Vec3 a, Vec3 b, Vec3 c);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);

    /// Faces added while it lives are smoothed among themselves only. Every shape opens one.
    class ShapeScope {
    public:
        explicit ShapeScope(MeshBuilder& builder);
        ~ShapeScope();
        ShapeScope(const ShapeScope&) = delete;
        ShapeScope& operator=(const ShapeScope&) = delete;

    private:
        MeshBuilder& builder;
    };
    [[nodiscard]] ShapeScope Shape() { return ShapeScope(*this); }

    /// The mesh so far. The builder can go on adding.
    Mesh Build();

private:
    struct PendingFace {
        std::vector<Vec3> points;
        std::vector<Vec2> uvs;
        std::vector<Vec4> colors;
        Style style;
        Vec3 normal{};
        float area = 0;
    };

    void Flush();
    Vec2 ProjectUv(Vec3 point, Vec3 normal, const Style& faceStyle) const;
    std::uint32_t Emit(const Vertex& vertex);
    Primitive& PrimitiveFor(int material);

    Mesh mesh;
    Mat4 transform{1};
    Style style;
    int shapeDepth = 0;
    std::vector<PendingFace> pending;
    std::map<std::array<float, 20>, std::uint32_t> emitted;
};

}  // namespace bake
