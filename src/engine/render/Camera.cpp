/*
 * Turns a camera's plain values into matrices and carries points between world, viewport and
 * screen space. Screen pixels go through PixelRect, which applies the target's size and the
 * viewport, then through viewport coordinates to a camera-space point that rotation and position
 * place in the world; the World functions go the other way. Nothing is cached or changed, so each
 * call works from the fields as they stand and no order of calls is needed.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// In camera space: the point on the plane `distance` ahead that a viewport point covers.
Vec3 CameraSpacePoint(const CameraView& camera, Vec2 viewportPoint, float aspect, float distance) {
    // Maps 0..1 to -1..1 around the centre. With a 60 degree field of view, aspect 2 and distance
    // 10, viewport point (1, 0.5) becomes (1, 0); half the height is tan(30°) * 10 = 5.77, so the
    // result is about (11.55, 0, 10).
    const Vec2 ndc = viewportPoint * 2.0f - 1.0f;
    if (camera.orthographic) {
        return {ndc.x * camera.orthographicSize * aspect, ndc.y * camera.orthographicSize, distance};
    }
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f * kDegToRad) * distance;
    return {ndc.x * halfHeight * aspect, ndc.y * halfHeight, distance};
}

}  // namespace

Vec2 CameraView::TargetSize(Vec2 screenSize) const {
    return target ? Vec2(float(target->Width()), float(target->Height())) : screenSize;
}

Rect CameraView::PixelRect(Vec2 screenSize) const {
    const Vec2 size = TargetSize(screenSize);
    return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

float CameraView::Aspect(Vec2 screenSize) const {
    const Rect pixels = PixelRect(screenSize);
    // A rectangle without height would divide by zero, so it counts as square.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Mat4 CameraView::ViewMatrix() const {
    // The inverse of the camera's placement: the translation applies first, then the rotation is
    // undone. The conjugate equals the inverse only while `rotation` has unit length.
    return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(Mat4(1), -position);
}

Mat4 CameraView::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect, nearPlane, farPlane);
}

Mat4 CameraView::GpuProjectionMatrix(float aspect, bool reversedDepth) const {
    if (!reversedDepth) return ProjectionMatrix(aspect);
    const float n = nearPlane, f = farPlane;
    Mat4 m(0);
    if (orthographic) {
        m[0][0] = 1 / (orthographicSize * aspect);
        m[1][1] = 1 / orthographicSize;
        // At z = n this gives (f - n) / (f - n) = 1, at z = f it gives 0; w stays 1, so depth is
        // linear in between.
        m[2][2] = -1 / (f - n);
        m[3][2] = f / (f - n);
        m[3][3] = 1;
    } else {
        const float focal = 1 / std::tan(fieldOfView * 0.5f * kDegToRad);
        m[0][0] = focal / aspect;
        m[1][1] = focal;
        // Depth n / z scaled to reach 1 at the near plane and 0 at the far one: floats are densest
        // near 0, which balances the 1/z falloff, so precision is even from the near plane outward.
        m[2][2] = -n / (f - n);
        m[3][2] = n * f / (f - n);
        m[2][3] = 1;
    }
    return m;
}

Ray CameraView::ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint, screenSize), screenSize);
}

Ray CameraView::ViewportPointToRay(Vec2 viewportPoint, Vec2 screenSize) const {
    const float aspect = Aspect(screenSize);
    const Vec3 onNear = CameraSpacePoint(*this, viewportPoint, aspect, nearPlane);
    // Orthographic rays all run parallel. Perspective rays fan out from the camera's position, the
    // origin of camera space, so the near-plane point is its own direction.
    const Vec3 direction = orthographic ? kForward : Normalized(onNear);
    return {position + rotation * onNear, rotation * direction};
}

Vec3 CameraView::WorldToViewportPoint(Vec3 world, Vec2 screenSize) const {
    const Vec3 local = glm::conjugate(rotation) * (world - position);
    const float aspect = Aspect(screenSize);
    Vec2 ndc{};
    if (orthographic) {
        ndc = {local.x / (orthographicSize * aspect), local.y / orthographicSize};
    } else {
        // Negative behind the camera, which mirrors x and y; the negative z in the result tells
        // such points apart. At exactly 0 the viewport's centre is returned.
        const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad) * local.z;
        ndc = halfHeight != 0 ? Vec2(local.x / (halfHeight * aspect), local.y / halfHeight) : Vec2(0);
    }
    return {ndc * 0.5f + 0.5f, local.z};
}

Vec3 CameraView::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    const Vec3 point = WorldToViewportPoint(world, screenSize);
    const Rect pixels = PixelRect(screenSize);
    return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Vec3 CameraView::ScreenToWorldPoint(Vec3 point, Vec2 screenSize) const {
    const Vec2 viewportPoint = ScreenToViewportPoint(Vec2(point), screenSize);
    // `point.z` is depth along the forward axis, not length along the ray, which matches the z
    // that WorldToScreenPoint returns.
    return position + rotation * CameraSpacePoint(*this, viewportPoint, Aspect(screenSize), point.z);
}

Vec2 CameraView::ScreenToViewportPoint(Vec2 screenPoint, Vec2 screenSize) const {
    const Rect pixels = PixelRect(screenSize);
    // Not clamped: a point outside the rectangle gives values outside 0..1.
    return {pixels.width > 0 ? (screenPoint.x - pixels.x) / pixels.width : 0,
            pixels.height > 0 ? (screenPoint.y - pixels.y) / pixels.height : 0};
}

}  // namespace engine
