#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Math.h"

namespace engine {

class RenderTexture;

enum class ClearMode { Skybox, Color, Depth, Nothing };

/// What one camera looks at and how, as plain values: the scene's camera component fills one each
/// frame. Screen positions are in pixels with the origin at the bottom left of the target (the screen,
/// or `target` when set); viewport positions run 0..1 over the camera's own rectangle. The maths needs
/// no renderer, so aiming works in tests and without a window.
struct CameraView {
    Vec3 position{};
    Quat rotation = kNoRotation;
    bool orthographic = false;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// Half the vertical extent, for orthographic cameras.
    float orthographicSize = 5;
    float nearPlane = 0.3f;
    float farPlane = 1000;
    /// The part of the target drawn into, 0..1 from the bottom left.
    Rect viewport{0, 0, 1, 1};
    /// Cameras draw in increasing depth, later ones over earlier ones.
    float depth = 0;
    ClearMode clear = ClearMode::Skybox;
    Color background = Color::Hex(0x314D79);
    uint32_t layerMask = ~0u;
    /// Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> target;

    Vec3 Forward() const { return rotation * kForward; }
    Vec3 Up() const { return rotation * kUp; }
    Vec3 Right() const { return rotation * kRight; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (layerMask >> layer & 1u) != 0; }

    /// The size drawn into: the target's, else `screenSize`.
    Vec2 TargetSize(Vec2 screenSize) const;
    /// The viewport in pixels of the target.
    Rect PixelRect(Vec2 screenSize) const;
    float Aspect(Vec2 screenSize) const;

    Mat4 ViewMatrix() const;
    /// Projection with clip depth from -w (near) to w (far), as used for culling.
    Mat4 ProjectionMatrix(float aspect) const;
    /// The projection the GPU draws with: with `reversedDepth` near maps to 1 and far to 0, in 0..1.
    Mat4 GpuProjectionMatrix(float aspect, bool reversedDepth) const;

    /// A ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
    Ray ViewportPointToRay(Vec2 viewportPoint, Vec2 screenSize) const;
    /// Pixels from the bottom left, and in z the distance in front of the camera along its forward axis.
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
    Vec3 WorldToViewportPoint(Vec3 world, Vec2 screenSize) const;
    /// The world point at screen `point.xy`, `point.z` in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 point, Vec2 screenSize) const;
    Vec2 ScreenToViewportPoint(Vec2 screenPoint, Vec2 screenSize) const;
};

}  // namespace engine
