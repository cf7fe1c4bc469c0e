#pragma once

namespace engine {

/// Registers the render components (cameras, mesh renderers, the light, render settings) for templates.
void RegisterRenderTypes();

}  // namespace engine
