#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/GpuName.h"
#include "engine/render/Image.h"

namespace engine {

/// Triangles built in code or by the importer: one vertex list shared by several submeshes (one per
/// material). Lists other than positions may be empty, or as long as the positions. Held on the CPU
/// and copied to the GPU when next drawn, so it works without a renderer. Winding is clockwise seen
/// from the front.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    /// Takes the other's lists and its buffers on the GPU.
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    std::string name;

    const std::vector<Vec3>& Positions() const { return positions; }
    const std::vector<Vec3>& Normals() const { return normals; }
    const std::vector<Vec2>& Uv0() const { return uv0; }
    /// Lightmap coordinates.
    const std::vector<Vec2>& Uv1() const { return uv1; }
    const std::vector<Color32>& Colors() const { return colors; }
    const std::vector<glm::u8vec4>& Joints() const { return joints; }
    const std::vector<Vec4>& Weights() const { return weights; }

    /// Also recomputes the bounds.
    void SetPositions(std::vector<Vec3> values);
    void SetNormals(std::vector<Vec3> values);
    void SetUv0(std::vector<Vec2> values);
    void SetUv1(std::vector<Vec2> values);
    void SetColors(std::vector<Color32> values);
    void SetColors(std::span<const Color> values);
    /// Four bone indices and weights a vertex; indices point into the bone matrices of a draw.
    void SetSkin(std::vector<glm::u8vec4> jointIndices, std::vector<Vec4> jointWeights);
    bool IsSkinned() const { return !joints.empty() || skinnedOnGpu; }
    /// For each joint, the inverse of its pose in the mesh's space when the mesh was bound to it.
    const std::vector<Mat4>& BindPoses() const { return bindPoses; }
    void SetBindPoses(std::vector<Mat4> values) { bindPoses = std::move(values); }

    int SubmeshCount() const { return int(submeshes.size()); }
    void SetSubmeshCount(int count);
    /// Three indices a triangle, clockwise from the front.
    void SetIndices(int submesh, std::vector<uint32_t> indices);
    const std::vector<uint32_t>& Indices(int submesh) const { return submeshes[size_t(submesh)]; }
    int VertexCount() const { return int(positions.size()); }
    /// Indices in a submesh, also once the lists have gone to the GPU alone.
    int IndexCount(int submesh) const;
    int TriangleCount(int submesh = -1) const;

    /// Smooth normals from the triangles of every submesh.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds; }
    /// Empties every list.
    void Clear();

    /// Meshes rewritten every frame (particles, interface batches) keep their buffers streaming.
    void MarkDynamic() { dynamic = true; }
    /// A mesh that is only ever drawn (a static batch, a dressed person's merged mesh) lets go of its lists once
    /// they are on the GPU, keeping its bounds, counts, bind poses and whether it is skinned. Until then, and
    /// without a renderer, it holds them as any mesh does.
    void KeepOnGpuOnly() { gpuOnly = true; }
    /// Let go to the GPU of a window that has since gone: it cannot be drawn again, and its owner builds it anew.
    bool Lost() const;

    /// One piece of `Combine`.
    struct Part {
        const Mesh* mesh = nullptr;
        int submesh = 0;
        Mat4 transform{1};
        /// Applied to the part's lightmap coordinates, as (scale x, scale y, offset x, offset y).
        Vec4 lightmapScaleOffset{1, 1, 0, 0};
    };
    /// Joins parts into one mesh: into a single submesh when `mergeSubmeshes`, else one submesh a part.
    /// Positions and normals are transformed unless `applyTransforms` is false.
    static Mesh Combine(std::span<const Part> parts, bool mergeSubmeshes, bool applyTransforms = true);

    /// A copy of only the vertices listed, in that order: every list that runs the length of the positions, the
    /// skin's when both of its lists do, and the bind poses. It has no triangles yet.
    Mesh WithVertices(std::span<const uint32_t> kept) const;

    /// A coarser copy for drawing far away, with the same outline: edges collapse, those that change the surface
    /// least first, until only `keepFraction` of the triangles are left or the next collapse would move the
    /// surface by more than `tolerance` (in the mesh's units). Open edges, such as where a sleeve ends, are
    /// held in place. The copy keeps the whole's bounds, so that culling and the choice of detail agree for both.
    Mesh Simplified(float keepFraction, float tolerance) const;
    /// The same at each of a rising list of tolerances in one pass, coarsest last: each copy strays from this mesh,
    /// not from the one before, by no more than its own tolerance.
    std::vector<Mesh> SimplifiedSteps(float keepFraction, std::span<const float> tolerances) const;

    /// For the renderer: binds the vertex array, uploading what changed. False without a context.
    bool BindForDrawing();
    /// Byte offset and count of a submesh's indices in the bound index buffer.
    size_t IndexOffset(int submesh) const;

private:
    void FreeGpu();
    void Upload();

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv0;
    std::vector<Vec2> uv1;
    std::vector<Color32> colors;
    std::vector<glm::u8vec4> joints;
    std::vector<Vec4> weights;
    std::vector<std::vector<uint32_t>> submeshes;
    std::vector<Mat4> bindPoses;
    Bounds bounds;
    bool dynamic = false;
    bool changed = true;
    bool gpuOnly = false;
    /// Its skin went to the GPU with the rest of its lists, which it no longer holds.
    bool skinnedOnGpu = false;
    /// The index counts of the submeshes, kept when the lists have gone.
    std::vector<int> uploadedCounts;

    GpuName vertexArray;
    GpuName vertexBuffer;
    GpuName indexBuffer;
    std::vector<size_t> indexOffsets;
};

}  // namespace engine
