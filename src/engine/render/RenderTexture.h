#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { Rgba32, Rgb565 };

/// A picture that cameras draw into and materials sample. Its GL objects are made on first use, so a
/// game without a renderer can create one and hand it around.
class RenderTexture : public TextureBase {
public:
    /// `depthBits` 0 gives no depth buffer; any other value gives the renderer's full-precision one.
    /// `samples` above 1 draws multisampled and resolves when sampled or read.
    RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::Rgba32,
                  int samples = 1);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    bool HasDepth() const { return depthBits > 0; }
    RenderTextureFormat Format() const { return format; }
    int Samples() const { return samples; }
    /// Changes the size; the contents are lost.
    void SetSize(int newWidth, int newHeight);
    /// Frees the GPU side; it is made again when drawn into.
    void Release();

    /// What was drawn, resolved; empty without a context.
    Image ReadPixels();

    unsigned GpuTexture() override;
    /// For the renderer: binds the framebuffer to draw into, made first if needed.
    bool BindForDrawing();
    /// For the renderer: makes the colour texture hold what was drawn (after multisampling).
    void Resolve();
    /// For the renderer: the framebuffer that holds the resolved colour.
    unsigned ResolvedFramebuffer();

private:
    void Create();

    int depthBits;
    RenderTextureFormat format;
    int samples;
    bool needsResolve = false;
    GpuName colour;         // the sampled texture
    GpuName framebuffer;    // drawn into; with multisampling it holds renderbuffers
    GpuName resolveBuffer;  // with multisampling: the framebuffer around `colour`
    GpuName colourSamples;  // with multisampling
    GpuName depth;
};

}  // namespace engine
