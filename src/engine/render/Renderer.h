#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Window;
class Mesh;
class Texture;
class TextureBase;
class RenderTexture;
class Shader;
class Material;
struct RenderState;

/// One draw of a frame, kept when the renderer is asked to list them.
struct DrawRecord {
    std::string mesh;
    std::string material;
    int layer = 0;
    int triangles = 0;
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    /// Draws dropped by frustum culling.
    int culled = 0;
    /// Every draw of the frame, in order, while `Renderer::ListDraws` is on.
    std::vector<DrawRecord> draws;
};

/// Draws frames from plain submissions (`RenderFrame`) with OpenGL ES 3.0: each camera in depth order, opaque draws
/// queue by queue and front to back in each (the ground in a queue of its own after the rest), the sky, then
/// transparent draws and particles back to front, then debug lines. Owned by the host beside its window; the game
/// never needs one.
class Renderer {
public:
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws every camera of the frame and copies the screen's picture to the window, ready to swap.
    void Render(const RenderFrame& frame);
    /// The picture of the last frame as shown on screen, bottom row first.
    Image ReadScreen();
    /// Waits until the GPU has drawn everything submitted, for timing.
    void Finish();
    const RenderStats& LastStats() const { return stats; }
    /// Whether the stats list each draw, to find what a view spends its budget on.
    void ListDraws(bool on) { listDraws = on; }
    /// The window's drawable size.
    Vec2 ScreenSize() const;
    /// Whether depth runs reversed in a float buffer (else conventionally, with tighter ranges needed).
    bool ReversedDepth() const;

private:
    struct Queued;
    struct Pass;

    void DrawCamera(const CameraView& camera, const RenderFrame& frame);
    /// Copies up the pictures that the queued draws will sample and that are not on the GPU yet, decoded together
    /// in the background and each let go on the CPU once it is up, before any draw waits on one.
    void UploadPictures(const Environment& environment);
    void Clear(const CameraView& camera, const Environment& environment);
    void Collect(const Pass& pass, const RenderFrame& frame);
    void Draw(const Pass& pass, const Queued& entry, const Environment& environment);
    /// Draws the queued entries from `first` to `last`, joining each run of small meshes with one material.
    void DrawRuns(const Pass& pass, std::vector<Queued>::iterator first, std::vector<Queued>::iterator last,
                  const Environment& environment);
    void DrawSky(const Pass& pass, const Environment& environment);
    void DrawLines(const Pass& pass, const RenderFrame& frame);
    Mesh* BuildParticles(const Pass& pass, const ParticleDraw& draw);
    bool UseProgram(const Pass& pass, Shader& shader, bool skinned, const Environment& environment,
                    bool untextured = false);
    void ApplyState(const RenderState& state);
    void BindMaterial(const Material& material);
    unsigned DefaultTexture(const std::string& kind);

    Window& window;
    std::unique_ptr<RenderTexture> screen;
    std::shared_ptr<Texture> white, black, grey, bump;
    std::shared_ptr<Shader> skyShader, lineShader;
    std::unique_ptr<Mesh> skyTriangle;
    std::unique_ptr<Mesh> lineMesh;
    std::vector<std::unique_ptr<Mesh>> particleMeshes;
    size_t particleMeshesUsed = 0;
    std::vector<std::unique_ptr<Mesh>> joinedMeshes;
    size_t joinedMeshesUsed = 0;
    std::vector<Queued> queue;
    std::vector<TextureBase*> uploads;
    std::vector<Vec4> bonePalette;
    RenderStats stats;
    uint64_t passStamp = 0;
    bool listDraws = false;
    float frameTime = 0;

    // What the context was last set to, to skip repeated calls.
    struct StateCache;
    std::unique_ptr<StateCache> cache;
};

}  // namespace engine
