#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"

namespace engine {

class Mesh;
class Material;
class ParticleBuffer;

/// How many pixels a coarser copy may stray by on screen (`DrawItem::copies`).
inline constexpr float kCopyStrayPixels = 2;

/// A static mesh's first submesh ordered by the way its triangles face, so that a camera can leave out of the draw
/// the triangles at either end of that order that turn their backs on it: GPU culling would drop them anyway.
struct SideRuns {
    /// Which way a run's triangles face.
    enum class Facing { kPlusX, kPlusZ, kDown, kOther, kMinusX, kMinusZ };
    static constexpr int kRunCount = 6;
    /// The run in the middle, of triangles facing any other way, which every camera draws.
    static constexpr int kMiddle = 3;
    /// What each run holds, in order: three of the ways before the middle, two after it.
    std::array<Facing, kRunCount> facings{};
    /// Where each run begins in the submesh's indices, and where the last one ends.
    std::array<int, kRunCount + 1> starts{};
    /// For each triangle of a run but the middle one, in order, where its plane lies across the run's axis (x, z
    /// or y). The runs before the middle begin with those seen from the fewest places, the runs after it end with
    /// them, so that what a camera sees the backs of lies at the ends.
    std::array<std::vector<float>, kRunCount> planes;
};

/// A coarser copy of a draw's mesh, and the most its surface strays from the whole's, in metres.
struct CoarserCopy {
    Mesh* mesh = nullptr;
    float strays = 0;
    /// How its triangles lie by side, for a draw whose world is the identity; none when unordered.
    const SideRuns* sides = nullptr;
};

/// One submesh to draw with one material. Pointers and spans must stay valid until the frame is drawn.
struct DrawItem {
    Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    Mat4 world{1};
    /// 0..31, matched against each camera's layer mask.
    int layer = 0;
    /// Into the environment's lightmaps; -1 for none.
    int lightmapIndex = -1;
    /// Applied to the mesh's lightmap coordinates: (scale x, scale y, offset x, offset y).
    Vec4 lightmapScaleOffset{1, 1, 0, 0};
    /// Skinning matrices in the mesh's own space (bone pose times inverse bind pose), indexed by
    /// the mesh's joints; `world` applies after them.
    std::span<const Mat4> bones;
    /// Drawn instead of `mesh` (with the same submesh) where the item's bounds cover less than `coarseBelow`
    /// of the camera's view height: the far detail of something that also comes close.
    Mesh* coarse = nullptr;
    float coarseBelow = 0;
    /// The step between the two: drawn where the bounds cover less than `middleBelow` of the view height but not
    /// less than `coarseBelow`, so that something near but not filling the view sheds the triangles finer than
    /// its pixels while the far copy still waits for it to be small.
    Mesh* middle = nullptr;
    float middleBelow = 0;
    /// Coarser copies of `mesh` (with the same submesh), finest first, chosen by pixels rather than by a share of
    /// the view: the coarsest one drawn is the one that strays by at most `kCopyStrayPixels` pixels where the
    /// nearest part of the bounds in view stands, so that a narrow view (the scope) sees what a pixel could show.
    std::span<const CoarserCopy> copies;
    /// How the triangles of `mesh` lie by side, for a draw whose world is the identity; none when unordered.
    const SideRuns* sides = nullptr;
    /// Where the pieces of a draw that spreads thinly lie, in the world: its copy is chosen by the nearest of them in
    /// view rather than by its bounds, which hold the gaps between them too.
    std::span<const Bounds> parts;
    /// World-space box for culling; the mesh's bounds moved by `world` when unset. Skinned draws
    /// should give one that holds the pose.
    std::optional<Bounds> bounds;
    /// For choosing between `mesh`, `middle` and `coarse` alone: a box about the size of what is drawn, where the
    /// culling box must hold more (a posed person's holds the whole body swept by every bone). The culling box
    /// when unset.
    std::optional<Bounds> sizeBounds;
};

/// A particle buffer drawn as billboards facing each camera.
struct ParticleDraw {
    ParticleBuffer* buffer = nullptr;
    const Material* material = nullptr;
    /// Where a buffer simulated in its own space sits; identity for one simulated in world space.
    Mat4 world{1};
    int layer = 0;
};

/// A part of the screen that an opaque picture of the interface hides, in pixels from the bottom left.
struct ScreenCover {
    /// The depth of the camera that draws the cover; cameras drawn to the screen before it are hidden there.
    float depth = 0;
    Rect pixels;
};

struct DebugLine {
    Vec3 from{};
    Vec3 to{};
    Color color;
    int layer = 0;
};

/// Everything one frame draws, as plain submissions: the scene fills it each frame (keeping the
/// vectors' storage) and hands it to `Renderer::Render`.
struct RenderFrame {
    std::vector<CameraView> cameras;
    std::vector<DrawItem> items;
    std::vector<ParticleDraw> particles;
    std::vector<DebugLine> lines;
    Environment environment;
    /// Seconds, for shaders that move.
    float time = 0;
    /// Cameras drawing to the screen below this depth are skipped: something opaque drawn later (a loading
    /// screen) covers the whole of it.
    float coveredBelowDepth = -1e30f;
    /// Opaque parts of the interface: a camera drawn to the screen before one draws only the rectangle that the
    /// covers spanning it leave open (the lens of a scope between black sides), and culls to that rectangle.
    std::vector<ScreenCover> covers;

    /// Empties the per-frame lists, keeping the environment.
    void Clear() {
        cameras.clear();
        items.clear();
        particles.clear();
        lines.clear();
        covers.clear();
        coveredBelowDepth = -1e30f;
    }
};

}  // namespace engine
