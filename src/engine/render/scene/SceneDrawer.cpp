/*
 * Fills and renders one frame each time the runtime reaches its Draw phase, refreshing the screen
 * size first so cameras project for the current window.
 */
#include "engine/render/scene/SceneDrawer.h"

#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"

namespace engine {

SceneDrawer::SceneDrawer(SceneRuntime& runtime, Renderer& renderer) : runtime(runtime), renderer(renderer) {
    RenderWorld::Get().SetScreenSize(renderer.ScreenSize());
    handle = runtime.AddPhaseHandler(SceneRuntime::Phase::Draw, [this] { Draw(); });
}

SceneDrawer::~SceneDrawer() {
    // The handler holds `this`, so it must go before the drawer does.
    runtime.RemovePhaseHandler(handle);
}

void SceneDrawer::Draw() {
    RenderWorld& world = RenderWorld::Get();
    world.SetScreenSize(renderer.ScreenSize());
    world.Fill(frame, Time::Now());
    renderer.Render(frame);
}

}  // namespace engine
