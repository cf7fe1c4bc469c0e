#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {

class Renderer;
class SceneRuntime;

/// Draws the scene's active cameras and renderers in the Draw phase of every frame. The host makes one
/// beside its window; without one the scene runs the same and nothing is drawn.
class SceneDrawer {
public:
    SceneDrawer(SceneRuntime& runtime, Renderer& renderer);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    /// What the last frame submitted.
    const RenderFrame& LastFrame() const { return frame; }

private:
    void Draw();

    SceneRuntime& runtime;
    Renderer& renderer;
    RenderFrame frame;
    int handle = 0;
};

}  // namespace engine
