#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Environment.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class StaticBatch;
class Light;
class RenderSettings;
struct RenderFrame;

/// The render components that are active and enabled, which add and remove themselves, and the size of
/// the screen they are drawn on. It needs no renderer: without a window cameras still aim and project,
/// and nothing is drawn.
class RenderWorld {
public:
    /// What baked light pictures a scene uses; the shaders read only the colour maps either way.
    enum class LightmapsMode { NonDirectional, CombinedDirectional };

    using Submitter = std::function<void(RenderFrame& frame)>;

    static RenderWorld& Get();

    /// Pixels; the window's drawable size while there is one, else 1280 x 720.
    Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2 size) { screenSize = size; }

    /// Cameras in the order they draw: by depth, then in the order they became active.
    std::vector<Camera*> Cameras() const;
    const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
    /// The directional light that lights the scene: the first active one.
    Light* MainLight() const { return lights.empty() ? nullptr : lights.front(); }
    /// The settings that hold: the last to become active.
    RenderSettings* Settings() const { return settings.empty() ? nullptr : settings.back(); }

    /// The scene's lightmap table, indexed by each renderer's `lightmapIndex`. Render settings that list
    /// lightmaps install theirs as they become active; code that puts blocks together installs its own.
    const std::vector<LightmapData>& Lightmaps() const { return lightmaps; }
    void SetLightmaps(std::vector<LightmapData> table) { lightmaps = std::move(table); }
    LightmapsMode GetLightmapsMode() const { return lightmapsMode; }
    void SetLightmapsMode(LightmapsMode mode) { lightmapsMode = mode; }

    /// Lets another system add its draws (particles, debug lines) to every frame. Returns a handle.
    int AddSubmitter(Submitter submitter);
    void RemoveSubmitter(int handle);

    /// Joins every active, unskinned mesh renderer below `root` into a few large meshes, split by
    /// material, lightmap, layer and ground cell, which then draw in their place: a district of
    /// thousands of objects costs a few dozen draws. Moving them no longer shows. Switching one off or
    /// destroying it breaks the batch up again, and the rest draw on their own.
    void CombineStatic(GameObject& root);

    /// Fills a frame from everything active: cameras, one draw per submesh seen, static batches,
    /// particle systems, the light, fog, sky and lightmaps, then what the submitters add. Clears the frame's lists
    /// first.
    void Fill(RenderFrame& frame, float time);

private:
    friend class Camera;
    friend class MeshRenderer;
    friend class Light;
    friend class RenderSettings;
    friend class ParticleSystem;

    struct StaticGroup {
        Ref<GameObject> root;
        std::vector<Ref<MeshRenderer>> members;
        std::vector<std::shared_ptr<Material>> materials;
        std::shared_ptr<StaticBatch> batch;
    };

    template <class T>
    static void Enlist(std::vector<T*>& list, T* item, bool on) {
        const auto it = std::find(list.begin(), list.end(), item);
        if (on && it == list.end()) list.push_back(item);
        if (!on && it != list.end()) list.erase(it);
    }

    Vec2 screenSize{1280, 720};
    std::vector<LightmapData> lightmaps;
    LightmapsMode lightmapsMode = LightmapsMode::CombinedDirectional;
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<RenderSettings*> settings;
    std::vector<std::pair<int, Submitter>> submitters;
    std::vector<StaticGroup> staticGroups;
    int nextHandle = 1;
};

}  // namespace engine
