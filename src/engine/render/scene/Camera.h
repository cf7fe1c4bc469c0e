#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A view into the scene from its object's transform. Cameras draw in increasing `depth`, each over the
/// ones before, clearing as `clearFlags` says and drawing only the layers in `cullingMask`. Screen
/// positions are pixels with the origin at the bottom left of what the camera draws into.
class Camera final : public Component {
public:
    float depth = 0;
    ClearMode clearFlags = ClearMode::Skybox;
    Color backgroundColor = Color::Hex(0x314D79);
    uint32_t cullingMask = Layers::kAll;
    bool orthographic = false;
    /// Half the vertical extent, for orthographic cameras.
    float orthographicSize = 5;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// The part of the target drawn into, 0..1 from the bottom left: x, y, width, height.
    Vec4 rect{0, 0, 1, 1};
    /// Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    static void Reflect(TypeBuilder<Camera>& type);

    /// The first camera drawn onto the screen, or none.
    static Camera* Main();
    /// Active cameras in the order they draw.
    static std::vector<Camera*> AllCameras();

    /// What the camera sees this moment, for the renderer and the maths below.
    CameraView View() const;
    /// The size of what it draws into: its texture's, else the screen's.
    Vec2 TargetSize() const;
    /// `clearFlags` by name, as templates give it: "Skybox", "SolidColor", "Depth" or "Nothing".
    std::string GetClearFlagsName() const;
    void SetClearFlagsName(const std::string& name);
    /// The layers seen, by name; setting it replaces the mask.
    std::vector<std::string> GetCullingLayers() const;
    void SetCullingLayers(const std::vector<std::string>& names);

    Ray ScreenPointToRay(Vec2 screenPoint) const;
    Ray ViewportPointToRay(Vec2 viewportPoint) const;
    /// Pixels from the bottom left; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// The world point at screen `point.xy`, `point.z` in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    float Aspect() const;

    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class RenderWorld;
    uint64_t activation = 0;
};

}  // namespace engine
