#pragma once

// The render folder's own view of OpenGL ES. Only this folder's sources include it.
#include <GLES3/gl3.h>
// The extensions header needs the core types first.
#include <GLES2/gl2ext.h>

#include <cstdint>

namespace engine::gl {

/// What the current context can do, read once when it is made.
struct Capabilities {
    bool software = false;       // Mesa's rasteriser: no multisampling, every fragment counts
    bool reversedDepth = false;  // depth 1 at the near plane, 0 at the far one, in a float buffer
    int maxSamples = 0;
    int maxVertexUniformVectors = 256;
    int maxTextureSize = 2048;
};

/// Called by the window when its context is made or destroyed. Every GL name held by a resource
/// belongs to one context generation; a name from an older one is stale and is made again.
void BeginContext(const Capabilities& capabilities);
void EndContext();
bool HasContext();
uint32_t Generation();
const Capabilities& Caps();

using ClipControlFunction = void (*)(GLenum origin, GLenum depth);
ClipControlFunction ClipControl();
void SetClipControl(ClipControlFunction function);

}  // namespace engine::gl
