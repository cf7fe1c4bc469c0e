/*
 * Works out vector, angle and rotation helpers on top of glm. Normalized gives an exact zero
 * vector for input too short to have a direction, and the rotation builders test for that zero and
 * fall back to no rotation. Angles go in and out as degrees and become radians only around the
 * trigonometric calls.
 */
#include "engine/base/Math.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

Vec3 AnyPerpendicular(Vec3 unit) {
    return Normalized(glm::cross(std::abs(unit.y) < 0.99f ? kUp : kForward, unit));
}

}  // namespace

bool Bounds::Contains(Vec3 point) const {
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

void Bounds::Encapsulate(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

// Adding up the absolute columns, each times its half size, gives the box round the turned box
// without visiting its corners. Half sizes (1, 2, 3) turned 90 degrees about z reach (2, 1, 3).
Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) return {};
    const Vec3 center = TransformPoint(matrix, Center());
    const Vec3 half = Size() * 0.5f;
    Vec3 reach{};
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * half[axis];
    return {center - reach, center + reach};
}

Color Lerp(Color from, Color to, float t) {
    const Vec4 mixed = Lerp(from.Rgba(), to.Rgba(), t);
    return {mixed.r, mixed.g, mixed.b, mixed.a};
}

float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Repeat(float value, float length) {
    if (length <= 0) return 0;
    // Rounding down makes negatives wrap upward: -30 in 360 gives 330. The test after it catches a
    // tiny negative that rounds up to `length` itself, and NaN; both give 0.
    const float wrapped = value - std::floor(value / length) * length;
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + std::copysign(maxStep, target - current);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    return glm::distance(current, target) <= maxStep ? target : current + Normalized(target - current) * maxStep;
}

Vec2 Normalized(Vec2 v) {
    return Vec2(Normalized(Vec3(v, 0)));
}

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > kTiny ? v / length : Vec3(0);
}

// Adding 0.0f turns a dot product of -0 into 0, because atan2(0, -0) would read as 180 degrees for
// a zero vector.
float Angle(Vec3 a, Vec3 b) {
    // Unlike acos, this form stays accurate for the tiny angles seen through a scope.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b) + 0.0f) * kRadToDeg;
}

float Angle(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // A quaternion and its negative are the same rotation, so the sign of w is dropped and the
    // result stays within 0 to 180.
    return 2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Quat Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

// Pitch comes out within 90 degrees of level, so the angles may differ from those given to Euler
// for the same rotation: (100, 0, 0) reads back as (80, 180, 180).
Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    const Vec3 right = axes[0], up = axes[1], forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    Vec3 radians{std::atan2(-forward.y, level), 0, 0};
    if (level > 1e-4f) {
        radians.y = std::atan2(forward.x, forward.z);
        radians.z = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down, yaw and roll are the same turn.
        radians.y = std::atan2(-right.z, right.x);
    }
    // Rounding noise just below zero must not read back as nearly a full turn.
    const auto wrap = [](float angle) { return std::abs(angle) < kTiny ? 0 : Repeat(angle * kRadToDeg, 360); };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? kNoRotation : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return kNoRotation;
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0)) x = AnyPerpendicular(z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    const Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) > kTiny) return AngleAxis(Angle(a, b), axis);
    // Parallel or zero vectors need no turn; opposite ones have no single axis, so a half turn
    // about any perpendicular is used.
    return glm::dot(a, b) < 0 ? AngleAxis(180, AnyPerpendicular(a)) : kNoRotation;
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With a limit of 0 or more, equal rotations return `to` before the division could meet a zero
    // angle.
    return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace engine
