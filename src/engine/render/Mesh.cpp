/*
 * Holds vertex and index lists and copies them into GL buffers when they are needed for drawing.
 * Setters only change the lists and raise `changed`; BindForDrawing then makes GL names if the old
 * ones are stale, binds the vertex array and calls Upload. A `gpuOnly` mesh empties its lists
 * after uploading and keeps only counts, so it cannot be rebuilt once its context is gone, which
 * Lost reports. Combine and WithVertices make new meshes from the lists, so they need those still
 * filled.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/VertexLayout.h"

namespace engine {
namespace {

// Each list besides positions is optional: it is either empty or has one entry per vertex.
template <typename T>
bool Fits(const std::vector<T>& values, size_t count) {
    return values.empty() || values.size() == count;
}

}  // namespace

Mesh::~Mesh() {
    FreeGpu();
}

// The GL names are left out: if two meshes held the same ones, both would delete them. The copy
// makes its own when first drawn.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      uv0(other.uv0),
      uv1(other.uv1),
      colors(other.colors),
      joints(other.joints),
      weights(other.weights),
      submeshes(other.submeshes),
      bindPoses(other.bindPoses),
      bounds(other.bounds),
      dynamic(other.dynamic) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    FreeGpu();
    name = other.name;
    positions = other.positions, normals = other.normals, uv0 = other.uv0, uv1 = other.uv1;
    colors = other.colors, joints = other.joints, weights = other.weights;
    submeshes = other.submeshes;
    bindPoses = other.bindPoses;
    bounds = other.bounds;
    dynamic = other.dynamic;
    changed = true;
    return *this;
}

// The names start at id 0, so the FreeGpu in the assignment finds nothing to delete.
Mesh::Mesh(Mesh&& other) noexcept {
    *this = std::move(other);
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this == &other) return *this;
    // Must come before the names are overwritten below, or this mesh's own buffers would leak.
    FreeGpu();
    name = std::move(other.name);
    positions = std::move(other.positions), normals = std::move(other.normals);
    uv0 = std::move(other.uv0), uv1 = std::move(other.uv1);
    colors = std::move(other.colors), joints = std::move(other.joints), weights = std::move(other.weights);
    submeshes = std::move(other.submeshes);
    bindPoses = std::move(other.bindPoses);
    bounds = other.bounds;
    dynamic = other.dynamic;
    // Taken after FreeGpu, which raised the flag: a mesh that was already uploaded moves with its
    // buffers and needs no second upload.
    changed = other.changed;
    gpuOnly = other.gpuOnly;
    skinnedOnGpu = other.skinnedOnGpu;
    uploadedCounts = std::move(other.uploadedCounts);
    vertexArray = other.vertexArray, vertexBuffer = other.vertexBuffer, indexBuffer = other.indexBuffer;
    indexOffsets = std::move(other.indexOffsets);
    // Without this the other mesh's destructor would delete the buffers that now belong here.
    other.vertexArray.Reset(), other.vertexBuffer.Reset(), other.indexBuffer.Reset();
    other.Clear();
    return *this;
}

void Mesh::SetPositions(std::vector<Vec3> values) {
    positions = std::move(values);
    // Bounds follow from positions alone, so this is the setter that refreshes them.
    RecalculateBounds();
    changed = true;
}

void Mesh::SetNormals(std::vector<Vec3> values) {
    normals = std::move(values);
    changed = true;
}

void Mesh::SetUv0(std::vector<Vec2> values) {
    uv0 = std::move(values);
    changed = true;
}

void Mesh::SetUv1(std::vector<Vec2> values) {
    uv1 = std::move(values);
    changed = true;
}

void Mesh::SetColors(std::vector<Color32> values) {
    colors = std::move(values);
    changed = true;
}

void Mesh::SetColors(std::span<const Color> values) {
    colors.clear();
    for (const Color& color : values) colors.push_back(ToColor32(color));
    changed = true;
}

void Mesh::SetSkin(std::vector<glm::u8vec4> jointIndices, std::vector<Vec4> jointWeights) {
    joints = std::move(jointIndices);
    weights = std::move(jointWeights);
    // Upload sets this flag when it drops the lists of a `gpuOnly` mesh; new lists make it
    // outdated.
    skinnedOnGpu = false;
    changed = true;
}

void Mesh::SetSubmeshCount(int count) {
    submeshes.resize(size_t(std::max(count, 0)));
    changed = true;
}

void Mesh::SetIndices(int submesh, std::vector<uint32_t> indices) {
    // Submeshes in between stay empty: setting submesh 3 on a mesh with one makes four, with 1 and
    // 2 having no indices.
    if (submesh >= SubmeshCount()) SetSubmeshCount(submesh + 1);
    submeshes[size_t(submesh)] = std::move(indices);
    changed = true;
}

int Mesh::IndexCount(int submesh) const {
    if (submesh < 0 || submesh >= SubmeshCount()) return 0;
    // After a `gpuOnly` upload the lists are empty, so the counts recorded then are the ones to
    // trust.
    return submesh < int(uploadedCounts.size()) ? uploadedCounts[size_t(submesh)]
                                                : int(submeshes[size_t(submesh)].size());
}

// A negative submesh asks for the whole mesh. Each submesh is divided on its own, so leftovers are
// not pooled: 4 and 5 indices make 1 + 1 = 2 triangles, not 3.
int Mesh::TriangleCount(int submesh) const {
    if (submesh >= 0) return IndexCount(submesh) / 3;
    int total = 0;
    for (int s = 0; s < SubmeshCount(); ++s) total += IndexCount(s) / 3;
    return total;
}

bool Mesh::Lost() const {
    // Counts remain but the positions are gone and the GL copy is stale, so nothing is left to
    // upload from.
    return !uploadedCounts.empty() && positions.empty() && !vertexArray.IsCurrent();
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(positions.size(), Vec3(0));
    for (const auto& indices : submeshes) {
        // Writing the test as i + 2 < size skips an incomplete last triangle and also holds for an
        // empty list, where size - 2 would wrap round.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            // Clockwise from the front in a left-handed space: (b - a) x (c - a) points to the viewer.
            const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            // The cross product's length is twice the triangle's area, so large faces pull a
            // shared normal further than small ones.
            sums[a] += face, sums[b] += face, sums[c] += face;
        }
    }
    for (Vec3& normal : sums) normal = Normalized(normal);
    SetNormals(std::move(sums));
}

void Mesh::RecalculateBounds() {
    bounds = {};
    for (const Vec3& position : positions) bounds.Encapsulate(position);
}

// Keeps the number of submeshes, the name and the GL names; the next upload refills the same
// buffers. Dropping the uploaded counts also means the mesh no longer counts as lost.
void Mesh::Clear() {
    positions.clear(), normals.clear(), uv0.clear(), uv1.clear();
    colors.clear(), joints.clear(), weights.clear(), bindPoses.clear();
    for (auto& indices : submeshes) indices.clear();
    uploadedCounts.clear();
    skinnedOnGpu = false;
    bounds = {};
    changed = true;
}

// Entry i of `kept` becomes vertex i, so {5, 2} puts old vertex 5 first, and a repeated entry
// repeats the vertex. Each entry must be below the vertex count. No submeshes are copied, as the
// old indices would no longer match; the caller sets new ones.
Mesh Mesh::WithVertices(std::span<const uint32_t> kept) const {
    const auto pick = [&](const auto& values) {
        std::remove_cvref_t<decltype(values)> out;
        // An absent list, or one of the wrong length, comes out empty, so every read below stays
        // within the list.
        if (values.size() != positions.size()) return out;
        out.reserve(kept.size());
        for (const uint32_t v : kept) out.push_back(values[v]);
        return out;
    };
    Mesh subset;
    subset.name = name;
    subset.SetPositions(pick(positions));
    subset.normals = pick(normals);
    subset.uv0 = pick(uv0);
    subset.uv1 = pick(uv1);
    subset.colors = pick(colors);
    // Joints and weights mean something only as a pair, so both are taken or neither.
    if (joints.size() == positions.size() && weights.size() == positions.size()) {
        subset.joints = pick(joints);
        subset.weights = pick(weights);
    }
    subset.bindPoses = bindPoses;
    return subset;
}

// Joins parts into one mesh in two passes: the first finds which lists are needed and how long
// they get, the second fills them. Each part brings all its mesh's vertices, even those its
// submesh does not use, so a mesh named by two parts is copied twice. The result takes no name or
// bind poses from the parts.
Mesh Mesh::Combine(std::span<const Part> parts, bool mergeSubmeshes, bool applyTransforms) {
    Mesh result;
    bool anyNormals = false, anyUv0 = false, anyUv1 = false, anyColors = false, anySkin = false;
    size_t vertexTotal = 0;
    for (const Part& part : parts) {
        if (part.mesh == nullptr) continue;
        // One part with a list is enough to give the whole result that list; the other parts then
        // add defaults, which keeps it as long as the positions.
        anyNormals |= !part.mesh->normals.empty();
        anyUv0 |= !part.mesh->uv0.empty();
        anyUv1 |= !part.mesh->uv1.empty();
        anyColors |= !part.mesh->colors.empty();
        anySkin |= part.mesh->IsSkinned();
        vertexTotal += part.mesh->positions.size();
    }
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uv0, uv1;
    std::vector<Color32> colors;
    std::vector<glm::u8vec4> joints;
    std::vector<Vec4> weights;
    // Exactly as long as they will be: a batch of a whole district is large, and growing lists would hold up
    // to twice that while it is built.
    positions.reserve(vertexTotal);
    if (anyNormals) normals.reserve(vertexTotal);
    if (anyUv0) uv0.reserve(vertexTotal);
    if (anyUv1) uv1.reserve(vertexTotal);
    if (anyColors) colors.reserve(vertexTotal);
    if (anySkin) joints.reserve(vertexTotal), weights.reserve(vertexTotal);
    // Without merging, submesh i belongs to part i, and a skipped part leaves its submesh empty so
    // that the numbering holds.
    result.SetSubmeshCount(mergeSubmeshes ? 1 : int(parts.size()));
    if (mergeSubmeshes) {
        size_t indexTotal = 0;
        for (const Part& part : parts) {
            if (part.mesh != nullptr && part.submesh < part.mesh->SubmeshCount())
                indexTotal += part.mesh->submeshes[size_t(part.submesh)].size();
        }
        result.submeshes[0].reserve(indexTotal);
    }
    for (size_t index = 0; index < parts.size(); ++index) {
        const Part& part = parts[index];
        if (part.mesh == nullptr || part.submesh >= part.mesh->SubmeshCount()) continue;
        const Mesh& mesh = *part.mesh;
        // Shifts this part's indices past the vertices already added: after 100 of them, its index
        // 3 becomes 103.
        const auto base = uint32_t(positions.size());
        const size_t count = mesh.positions.size();
        // The inverse transpose keeps normals at right angles to a surface that is scaled
        // unevenly: scaling x by 2 turns (1, 1, 0) into (0.5, 1, 0) before normalising.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (size_t v = 0; v < count; ++v) {
            positions.push_back(applyTransforms ? TransformPoint(part.transform, mesh.positions[v])
                                                : mesh.positions[v]);
            if (anyNormals) {
                const Vec3 normal = v < mesh.normals.size() ? mesh.normals[v] : kUp;
                normals.push_back(applyTransforms ? Normalized(normalMatrix * normal) : normal);
            }
            if (anyUv0) uv0.push_back(v < mesh.uv0.size() ? mesh.uv0[v] : Vec2(0));
            if (anyUv1) {
                const Vec2 uv = v < mesh.uv1.size() ? mesh.uv1[v] : Vec2(0);
                const Vec4 st = part.lightmapScaleOffset;
                // Moves the part into its own area of the lightmap: uv (0.5, 0.5) with (0.25,
                // 0.25, 0.5, 0) gives (0.625, 0.125).
                uv1.push_back(uv * Vec2(st.x, st.y) + Vec2(st.z, st.w));
            }
            if (anyColors) colors.push_back(v < mesh.colors.size() ? mesh.colors[v] : Color32(255));
            if (anySkin) {
                joints.push_back(v < mesh.joints.size() ? mesh.joints[v] : glm::u8vec4(0));
                // An unskinned part follows joint 0 with its full weight.
                weights.push_back(v < mesh.weights.size() ? mesh.weights[v] : Vec4(1, 0, 0, 0));
            }
        }
        // A mirroring transform turns the winding round, which would show the back faces.
        const bool mirrored = applyTransforms && glm::determinant(glm::mat3(part.transform)) < 0;
        auto& target = result.submeshes[mergeSubmeshes ? 0 : index];
        const auto& indices = mesh.submeshes[size_t(part.submesh)];
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            target.push_back(base + indices[i]);
            target.push_back(base + indices[mirrored ? i + 2 : i + 1]);
            target.push_back(base + indices[mirrored ? i + 1 : i + 2]);
        }
    }
    // Going through the setters computes the bounds and marks the result for upload.
    result.SetPositions(std::move(positions));
    result.SetNormals(std::move(normals));
    result.SetUv0(std::move(uv0));
    result.SetUv1(std::move(uv1));
    result.SetColors(std::move(colors));
    result.SetSkin(std::move(joints), std::move(weights));
    return result;
}

void Mesh::FreeGpu() {
    // Only names of the live context may be deleted, since a stale number could by now belong to
    // another object. Stale names are just forgotten.
    if (vertexArray.IsCurrent()) glDeleteVertexArrays(1, &vertexArray.id);
    if (vertexBuffer.IsCurrent()) glDeleteBuffers(1, &vertexBuffer.id);
    if (indexBuffer.IsCurrent()) glDeleteBuffers(1, &indexBuffer.id);
    vertexArray.Reset(), vertexBuffer.Reset(), indexBuffer.Reset();
    changed = true;
}

// In bytes, as Upload laid the submeshes out, so ask after BindForDrawing. A submesh beyond the
// known ones gives 0.
size_t Mesh::IndexOffset(int submesh) const {
    return submesh < int(indexOffsets.size()) ? indexOffsets[size_t(submesh)] : 0;
}

bool Mesh::BindForDrawing() {
    if (!gl::HasContext() || Lost()) return false;
    // The three names are made together, so the vertex array's state speaks for the buffers too.
    if (!vertexArray.IsCurrent()) {
        // Clears the stale names and raises `changed`, which makes the upload below fill the new
        // buffers.
        FreeGpu();
        GLuint ids[2] = {};
        GLuint array = 0;
        glGenVertexArrays(1, &array);
        glGenBuffers(2, ids);
        vertexArray.Set(array), vertexBuffer.Set(ids[0]), indexBuffer.Set(ids[1]);
    }
    // Must be bound before Upload, because the attribute settings and the index buffer binding are
    // recorded in the bound vertex array.
    glBindVertexArray(vertexArray.id);
    if (changed) Upload();
    return true;
}

void Mesh::Upload() {
    changed = false;
    // Cleared before TriangleCount is used below, which would otherwise count from the previous
    // upload.
    uploadedCounts.clear();
    const size_t count = positions.size();
    if (!Fits(normals, count) || !Fits(uv0, count) || !Fits(uv1, count) || !Fits(colors, count) ||
        !Fits(joints, count) || !Fits(weights, count)) {
        LogError("Mesh " + name + " has vertex lists of different lengths; drawing its positions only");
    }
    struct Stream {
        GLuint location;
        const void* data;
        size_t bytes;
        GLint components;
        GLenum type;
        bool normalised;
        bool integer;
    };
    const auto bytesOf = [&](const auto& values) {
        // A list of the wrong length counts as 0 bytes, so its attribute is switched off below.
        // The sizeof does not evaluate values[0], so an empty list is fine here.
        return Fits(values, count) ? values.size() * sizeof(values[0]) : 0;
    };
    // The streams lie one after another in a single buffer. Colours are normalised, so 255 reaches
    // the shader as 1; joints stay integers. A misfit in either joints or weights drops both.
    const Stream streams[] = {
        {kPositionLocation, positions.data(), positions.size() * sizeof(Vec3), 3, GL_FLOAT, false, false},
        {kNormalLocation, normals.data(), bytesOf(normals), 3, GL_FLOAT, false, false},
        {kUv0Location, uv0.data(), bytesOf(uv0), 2, GL_FLOAT, false, false},
        {kUv1Location, uv1.data(), bytesOf(uv1), 2, GL_FLOAT, false, false},
        {kColorLocation, colors.data(), bytesOf(colors), 4, GL_UNSIGNED_BYTE, true, false},
        {kJointsLocation, joints.data(), Fits(weights, count) ? bytesOf(joints) : 0, 4, GL_UNSIGNED_BYTE, false, true},
        {kWeightsLocation, weights.data(), Fits(joints, count) ? bytesOf(weights) : 0, 4, GL_FLOAT, false, false},
    };
    size_t total = 0;
    // Rounds each stream up to a multiple of 16: 60 bytes take 64. The offset below must step by
    // the same rule, or the streams would not fit the size reserved here.
    for (const Stream& stream : streams) total += (stream.bytes + 15) / 16 * 16;

    const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id);
    // A fresh store every time lets the driver keep drawing from the old one without waiting.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::max<size_t>(total, 16)), nullptr, usage);
    size_t offset = 0;
    for (const Stream& stream : streams) {
        if (stream.bytes == 0) {
            // The attribute state outlives an upload, so a list that has since been emptied must
            // be switched off. The shader then reads one constant value for all vertices.
            glDisableVertexAttribArray(stream.location);
            continue;
        }
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(stream.bytes), stream.data);
        glEnableVertexAttribArray(stream.location);
        // GL takes a buffer offset in a pointer argument.
        const auto* pointer = reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
        if (stream.integer) {
            glVertexAttribIPointer(stream.location, stream.components, stream.type, 0, pointer);
        } else {
            glVertexAttribPointer(stream.location, stream.components, stream.type, stream.normalised, 0, pointer);
        }
        offset += (stream.bytes + 15) / 16 * 16;
    }

    std::vector<uint32_t> allIndices;
    allIndices.reserve(size_t(TriangleCount()) * 3);
    indexOffsets.clear();
    for (const auto& indices : submeshes) {
        // Offsets are in bytes: after a first submesh of 6 indices, the second starts at 24.
        indexOffsets.push_back(allIndices.size() * sizeof(uint32_t));
        // An index past the last vertex is replaced by 0, which keeps the counts and offsets right
        // without reading beyond the vertex data.
        for (const uint32_t index : indices) allIndices.push_back(index < count ? index : 0);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.id);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(std::max<size_t>(allIndices.size() * 4, 4)),
                 allIndices.empty() ? nullptr : allIndices.data(), usage);
    if (gpuOnly) {
        // The counts and the skinned flag must be taken before the lists are emptied, as they are
        // derived from them.
        for (const auto& indices : submeshes) uploadedCounts.push_back(int(indices.size()));
        skinnedOnGpu = IsSkinned();
        positions = {}, normals = {}, uv0 = {}, uv1 = {}, colors = {}, joints = {}, weights = {};
        for (auto& indices : submeshes) indices = {};
    }
}

}  // namespace engine
