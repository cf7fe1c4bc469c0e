/*
 * Manages the GL objects behind a drawable texture, building them when a bind, sample or read
 * first finds them absent. Without multisampling, drawing lands straight in the colour texture.
 * With it, drawing goes to renderbuffers, and binding raises a flag that makes the next sample or
 * read copy the colour across. Resizing only drops the objects, so the next use rebuilds them at
 * the new size.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

void DeleteRenderbuffer(GpuName& name) {
    if (name.IsCurrent()) glDeleteRenderbuffers(1, &name.id);
    name.Reset();
}

void DeleteFramebuffer(GpuName& name) {
    if (name.IsCurrent()) glDeleteFramebuffers(1, &name.id);
    name.Reset();
}

/// Puts the framebuffer bindings back as they were, so that making or resolving a texture in the
/// middle of a camera's pass leaves the pass drawing where it was.
class FramebufferKeeper {
public:
    FramebufferKeeper() {
        // Draw and read are saved apart because they may differ, while binding GL_FRAMEBUFFER
        // replaces both.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    }
    ~FramebufferKeeper() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    }
    FramebufferKeeper(const FramebufferKeeper&) = delete;
    FramebufferKeeper& operator=(const FramebufferKeeper&) = delete;

private:
    GLint draw = 0, read = 0;
};

GLenum DepthFormat() {
    // The reversed range keeps its precision only in a float buffer.
    return gl::Caps().reversedDepth ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT24;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format, int samples)
    : depthBits(depthBits), format(format), samples(std::max(samples, 1)) {
    this->width = std::max(width, 1);
    this->height = std::max(height, 1);
    wrap = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::SetSize(int newWidth, int newHeight) {
    // Clamping comes before the comparison, so asking for 0x0 on a 1x1 texture changes nothing and
    // keeps its contents.
    newWidth = std::max(newWidth, 1), newHeight = std::max(newHeight, 1);
    if (newWidth == width && newHeight == height) return;
    // Storage from glTexStorage2D cannot be resized, so the objects have to go.
    Release();
    width = newWidth, height = newHeight;
}

void RenderTexture::Release() {
    if (colour.IsCurrent()) glDeleteTextures(1, &colour.id);
    colour.Reset();
    DeleteFramebuffer(framebuffer);
    DeleteFramebuffer(resolveBuffer);
    DeleteRenderbuffer(colourSamples);
    DeleteRenderbuffer(depth);
}

void RenderTexture::Create() {
    const FramebufferKeeper keeper;
    Release();
    const GLenum internal = format == RenderTextureFormat::Rgb565 ? GL_RGB565 : GL_RGBA8;
    GLuint id = 0;
    glGenTextures(1, &id);
    colour.Set(id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexStorage2D(GL_TEXTURE_2D, 1, internal, width, height);
    // A new texture object starts with GL's default sampling, whatever was applied to an earlier
    // one.
    samplingChanged = true;
    ApplySampling(false);

    glGenFramebuffers(1, &id);
    framebuffer.Set(id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    if (samples > 1) {
        glGenRenderbuffers(1, &id);
        colourSamples.Set(id);
        glBindRenderbuffer(GL_RENDERBUFFER, id);
        // The samples use the texture's own internal format, as OpenGL ES demands for a
        // multisample resolve.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internal, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, id);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id, 0);
    }
    if (depthBits > 0) {
        glGenRenderbuffers(1, &id);
        depth.Set(id);
        glBindRenderbuffer(GL_RENDERBUFFER, id);
        // Depth must have as many samples as colour or the framebuffer is incomplete: 4 gives 4
        // here, while 1 becomes 0, meaning plain storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, DepthFormat(), width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, id);
    }
    // Checked while the drawing framebuffer is still bound, before the resolve one takes its
    // place.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogError("Render texture " + name + " of " + std::to_string(width) + "x" + std::to_string(height) +
                 " is incomplete");
    }
    if (samples > 1) {
        glGenFramebuffers(1, &id);
        resolveBuffer.Set(id);
        glBindFramebuffer(GL_FRAMEBUFFER, id);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id, 0);
    }
}

bool RenderTexture::BindForDrawing() {
    if (!gl::HasContext()) return false;
    if (!framebuffer.IsCurrent()) Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id);
    // Set on binding, not on drawing, so each bind makes one later resolve copy again.
    needsResolve = samples > 1;
    return true;
}

void RenderTexture::Resolve() {
    if (!needsResolve || !framebuffer.IsCurrent()) return;
    needsResolve = false;
    const FramebufferKeeper keeper;
    // The scissor of a camera's pass would cut the copy short.
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.id);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveBuffer.id);
    // Source and destination rectangles are identical because a multisampled source cannot be
    // scaled or shifted in OpenGL ES. Only colour is copied; depth stays with the samples.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

unsigned RenderTexture::ResolvedFramebuffer() {
    if (!gl::HasContext()) return 0;
    if (!framebuffer.IsCurrent()) Create();
    Resolve();
    // Without multisampling there is no resolve buffer, and the drawing framebuffer already wraps
    // the colour texture.
    return samples > 1 ? resolveBuffer.id : framebuffer.id;
}

unsigned RenderTexture::GpuTexture() {
    if (!gl::HasContext()) return 0;
    if (!colour.IsCurrent()) Create();
    // Resolving precedes the bind and sampling update, which act on the active texture unit; the
    // texture stays bound there for the caller.
    Resolve();
    glBindTexture(GL_TEXTURE_2D, colour.id);
    ApplySampling(false);
    return colour.id;
}

Image RenderTexture::ReadPixels() {
    // glReadPixels cannot read a multisampled framebuffer, hence the resolved one. Zero here means
    // no context, not the window's framebuffer.
    const unsigned source = ResolvedFramebuffer();
    if (source == 0) return {};
    Image image(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // RGBA rows are multiples of 4 bytes, so this alignment adds no padding: a width of 3 takes 12
    // bytes. Rows arrive bottom first.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

}  // namespace engine
