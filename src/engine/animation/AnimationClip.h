#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/KeyTrack.h"
#include "engine/animation/WrapMode.h"
#include "engine/base/Curve.h"

namespace engine {

/// The moves of one object of a clip, which is found by its path of names from the animated root ("" for the
/// root itself, "Hips/Spine/Head" further down), or by a bare name anywhere below it ("Head"), as a model
/// names its nodes. Empty tracks leave that part of the pose alone.
struct TransformCurves {
    std::string path;
    KeyTrack<Vec3> position;
    KeyTrack<Quat> rotation;
    KeyTrack<Vec3> scale;
};

/// A float field of a component that a clip drives, named by the component's registered type and the field.
struct PropertyCurve {
    std::string path;
    std::string component;
    std::string field;
    AnimationCurve curve;
};

/// A piece of key-framed motion for a tree of objects: local positions, rotations and scales of objects
/// found by path, and float fields of their components. An asset, shared by every `Animation` that plays
/// it; each of them keeps its own time, speed and weight in an `AnimationState`.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : name(std::move(name)) {}

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The wrap mode that new states of this clip start with.
    WrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(WrapMode value) { wrapMode = value; }
    /// Seconds; by default the time of the last key of any curve.
    float GetLength() const { return length; }
    void SetLength(float seconds);

    void SetPositionCurve(std::string_view path, KeyTrack<Vec3> track);
    void SetRotationCurve(std::string_view path, KeyTrack<Quat> track);
    void SetScaleCurve(std::string_view path, KeyTrack<Vec3> track);
    void SetPropertyCurve(std::string_view path, std::string component, std::string field, AnimationCurve curve);

    const std::vector<TransformCurves>& GetTransformCurves() const { return transforms; }
    const std::vector<PropertyCurve>& GetPropertyCurves() const { return properties; }
    /// Grows with every change, so that players of the clip know to bind it again.
    std::uint64_t GetRevision() const { return revision; }

private:
    TransformCurves& CurvesOf(std::string_view path);
    void Changed();

    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    float length = 0;
    bool lengthSet = false;
    std::vector<TransformCurves> transforms;
    std::vector<PropertyCurve> properties;
    std::uint64_t revision = 1;
};

}  // namespace engine
